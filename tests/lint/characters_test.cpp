// Every text the module shows, checked for stray spaces and for characters a Finnish line
// has no use for (invisible ones, no-break spaces, typographic look-alikes). The spaces that
// belong to a text are the ones its pieces are joined with.
#include <string>

#include "shown_texts.h"
#include "support/expect_items.h"

namespace {

using namespace testsupport;

bool isLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'ä' || c == u'ö' || c == u'Ä' ||
           c == u'Ö' || c == u'é' || c == u'š';
}

// Letters, digits, the one space and the punctuation the texts are joined with.
bool isPlainCharacter(char16_t c) {
    return isLetter(c) || (c >= u'0' && c <= u'9') || c == u' ' || c == u',' || c == u':' || c == u'(' ||
           c == u')' || c == u'-';
}

bool endsWith(const std::u16string& text, const std::u16string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

::testing::AssertionResult hasPlainCharacters(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isPlainCharacter(text[i])) {
            return ::testing::AssertionFailure() << "unit " << i << " is U+" << std::hex << unsigned(text[i]);
        }
    }
    return ::testing::AssertionSuccess();
}

class CharacterTest : public ModuleTest {};

// A line may end in a space only where its last piece does: "matkaa " without a heading,
// and the junction suffix.
TEST_F(CharacterTest, DisplayLines) {
    const linttest::Texts& lines = linttest::displayLines();
    ASSERT_GT(lines.size(), 50u);
    for (const std::u16string& line : lines) {
        SCOPED_TRACE(subhost::toUtf8(line));
        EXPECT_TRUE(hasPlainCharacters(line));
        EXPECT_EQ(line.find(u"  "), std::u16string::npos);
        if (line.empty()) continue;
        EXPECT_NE(line.front(), u' ');
        if (line.back() == u' ') {
            EXPECT_TRUE(line == u"Matkaa " || endsWith(line, u": Liittymässä 12 "));
        }
    }
}

// Every prefix ends in the one space before the place name; the separator is a comma alone.
TEST_F(CharacterTest, Phrases) {
    const linttest::Texts texts = linttest::phraseTexts();
    ASSERT_EQ(texts.size(), 8u);
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(subhost::toUtf8(text));
        EXPECT_TRUE(hasPlainCharacters(text));
        EXPECT_EQ(text.find(u"  "), std::u16string::npos);
        EXPECT_NE(text.front(), u' ');
        if (text != u",") {
            EXPECT_EQ(text.back(), u' ');
        }
    }
}

TEST_F(CharacterTest, CountryNames) {
    const linttest::Texts names = linttest::countryTexts();
    ASSERT_EQ(names.size(), 77u);
    for (const std::u16string& name : names) {
        SCOPED_TRACE(subhost::toUtf8(name));
        EXPECT_TRUE(hasPlainCharacters(name));
        EXPECT_EQ(name.find(u"  "), std::u16string::npos);
        EXPECT_NE(name.front(), u' ');
        EXPECT_NE(name.back(), u' ');
    }
}

TEST_F(CharacterTest, AlertTexts) {
    EXPECT_EQ(linttest::alertTexts(), (linttest::Texts{u" ", u"edessä", u"päässä"}));
}

}  // namespace
