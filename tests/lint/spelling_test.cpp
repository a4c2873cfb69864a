// Every word the module can show or speak, through the Finnish spell checker: display
// lines, compass headings, phrase prefixes and the alert words must all pass. Country
// names and the vocabulary texts are fixed (by the country table and by the speech files),
// so the few of their words the checker rejects are listed below; each list must match
// exactly, so that a new misspelling makes it grow and a mended one makes it shrink.
// Built without the checker (cross builds), every test skips; built with it, a dictionary
// that does not load is a failure.
#include <set>
#include <string>

#include "shown_texts.h"
#include "support/expect_items.h"
#include "vocabulary/vocabulary.h"

#ifdef FINNISH_HAVE_VOIKKO
#include <libvoikko/voikko.h>
#endif

namespace {

using namespace testsupport;
using Words = std::set<std::string>;

// Vocabulary words the checker rejects. The texts name the recordings of the speech files
// and stay exactly as they are recorded, so these words are kept, not mended.
const Words kRejectedVocabularyWords = {
    "ensimmäisessa",  // 321, recorded spelling of "ensimmäisessä"
    "keski",          // 140, compound-only form: the first half of "keskikaista", said before 317 "kaista"
    "parkkipaikaa",   // 326, recorded spelling of "parkkipaikkaa"
    "synagoogaa",     // 367, recorded spelling of "synagogaa" (partitive)
    "synagoogan",     // 386 and 405, recorded spelling of "synagogan" (genitive)
};

// Words of country names that the Finnish dictionary lacks. The names are those the
// country table gives; every other word of a country name must pass.
const Words kRejectedCountryWords = {
    "FYROM",   // 807, an acronym
    "Puerto",  // 630 "Puerto Rico", written in Finnish as the country writes it
    "Rico",
};

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 0xC0; }

// Splits a text at spaces and strips the punctuation around each word; pieces without a
// letter (numbers, a lone dash) are not words.
void addWords(const std::u16string& text, Words& words) {
    static const std::u16string kPunctuation = u",;:()";
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(u' ', start);
        if (end == std::u16string::npos) end = text.size();
        std::u16string word = text.substr(start, end - start);
        while (!word.empty() && kPunctuation.find(word.front()) != std::u16string::npos) word.erase(0, 1);
        while (!word.empty() && kPunctuation.find(word.back()) != std::u16string::npos) word.pop_back();
        bool hasLetter = false;
        for (char16_t c : word) hasLetter = hasLetter || isLetter(c);
        if (hasLetter) words.insert(subhost::toUtf8(word));
        start = end + 1;
    }
}

class SpellingTest : public ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
#ifdef FINNISH_HAVE_VOIKKO
        const char* error = nullptr;
        handle_ = voikkoInit(&error, "fi", FINNISH_VOIKKO_DICTIONARY);
        ASSERT_NE(handle_, nullptr) << "the Finnish dictionary did not load from " FINNISH_VOIKKO_DICTIONARY
                                       " (install voikko-fi): "
                                    << (error ? error : "no reason given");
#else
        GTEST_SKIP() << "Finnish spell checker (libvoikko) not available in this build";
#endif
    }
    void TearDown() override {
#ifdef FINNISH_HAVE_VOIKKO
        if (handle_ != nullptr) voikkoTerminate(handle_);
#endif
        ModuleTest::TearDown();
    }

    Words rejected(const Words& words) {
        Words out;
#ifdef FINNISH_HAVE_VOIKKO
        for (const std::string& word : words) {
            if (voikkoSpellCstr(handle_, word.c_str()) != VOIKKO_SPELL_OK) out.insert(word);
        }
#else
        (void)words;
#endif
        return out;
    }

  private:
#ifdef FINNISH_HAVE_VOIKKO
    VoikkoHandle* handle_ = nullptr;
#endif
};

std::string joined(const Words& words) {
    std::string out;
    for (const std::string& w : words) out += " \"" + w + "\"";
    return out.empty() ? " (none)" : out;
}

Words wordsOf(const linttest::Texts& texts) {
    Words words;
    for (const std::u16string& text : texts) addWords(text, words);
    return words;
}

TEST_F(SpellingTest, DisplayLinesHaveNoRejectedWord) {
    const Words words = wordsOf(linttest::displayLines());
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(joined(rejected(words)), joined({})) << "words checked:" << joined(words);
}

TEST_F(SpellingTest, PhraseAndAlertWordsHaveNoRejectedWord) {
    const Words alert = wordsOf(linttest::alertTexts());
    ASSERT_EQ(alert, (Words{"edessä", "päässä"}));
    Words words = wordsOf(linttest::phraseTexts());
    words.insert(alert.begin(), alert.end());
    EXPECT_EQ(joined(rejected(words)), joined({})) << "words checked:" << joined(words);
}

TEST_F(SpellingTest, CountryNamesRejectOnlyTheListedWords) {
    const Words words = wordsOf(linttest::countryTexts());
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(joined(rejected(words)), joined(kRejectedCountryWords)) << "words checked:" << joined(words);
}

TEST_F(SpellingTest, VocabularyRejectsExactlyTheListedWords) {
    Words words;
    for (const LanglibChar* text : finnish::kVocabulary) addWords(text, words);
    EXPECT_EQ(joined(rejected(words)), joined(kRejectedVocabularyWords));
}

}  // namespace
