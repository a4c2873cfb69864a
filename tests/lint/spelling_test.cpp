// Every word the module can show or speak, through the Finnish spell checker: display
// lines, compass headings, phrase prefixes and the alert words must all pass. Country
// names and the vocabulary texts are fixed (by the country table and by the speech files),
// so the few of their words the checker rejects are listed below; each list must match
// exactly, so that a new misspelling makes it grow and a mended one makes it shrink.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/expect_items.h"
#include "vocabulary/vocabulary.h"

#ifdef FINNISH_HAVE_VOIKKO
#include <libvoikko/voikko.h>
#endif

namespace {

using namespace testsupport;
using Words = std::set<std::string>;

// Vocabulary words the checker rejects. The texts name the recordings of the speech files
// and stay as they are recorded.
const Words kRejectedVocabularyWords = {
    "ensimmäisessa",  // recorded spelling of "ensimmäisessä"
    "keski",          // compound-only form: the first half of "keskikaista", spoken before 317 "kaista"
    "parkkipaikaa",   // recorded spelling of "parkkipaikkaa"
    "synagoogaa",     // recorded spelling of "synagogaa" (partitive)
    "synagoogan",     // recorded spelling of "synagogan" (genitive)
};

// Words of country names that the Finnish dictionary lacks: names kept in their own
// spelling and an acronym. Every other word of a country name must pass.
const Words kRejectedCountryWords = {
    "FYROM",   // acronym, shown for code 807
    "Puerto",  // "Puerto Rico", the country's own spelling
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
        handle_ = voikkoInit(&error, "fi", nullptr);
        if (handle_ == nullptr) {
            GTEST_SKIP() << "Finnish dictionary not available (install voikko-fi): " << (error ? error : "?");
        }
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

// Display lines for every instruction type with every choice of the fields that select
// a text; the junction number is digits so that it adds no word of its own.
Words displayWords() {
    Words words;
    LanglibChar text[512];
    GuideInstruction record = blankInstruction();
    std::vector<uint32_t> flagChoices = {0};
    for (uint32_t bit = 1; bit <= 0x10000; bit <<= 1) flagChoices.push_back(bit);
    for (uint32_t type = 0; type <= 27; ++type) {
        const std::vector<uint32_t> subTypes =
            type == INSTRUCTION_ANNOUNCEMENT ? std::vector<uint32_t>{0, 1} : std::vector<uint32_t>{0};
        for (uint32_t subType : subTypes) {
            for (int32_t turnKind = -1; turnKind <= 6; ++turnKind) {
                for (int32_t direction = -1; direction <= 13; ++direction) {
                    for (int16_t ordinal = -2; ordinal <= 11; ++ordinal) {
                        for (uint32_t flags : flagChoices) {
                            for (const char16_t* exit : {u"", u"12"}) {
                                record.instructionType = type;
                                record.subType = subType;
                                record.turnKind = turnKind;
                                record.direction = direction;
                                record.ordinal = ordinal;
                                record.flags = flags;
                                setText(record.exitNumber, exit);
                                langlib_guideInstructionsAsText(&record, 1, text, 512);
                                addWords(text, words);
                            }
                        }
                    }
                }
            }
        }
    }
    return words;
}

TEST_F(SpellingTest, DisplayLinesHaveNoRejectedWord) {
    const Words words = displayWords();
    ASSERT_FALSE(words.empty());
    ADD_FAILURE() << joined(words);
}

TEST_F(SpellingTest, PhraseAndAlertWordsHaveNoRejectedWord) {
    Words words = {"edessä", "päässä"};  // safety alerts
    LanglibChar text[128];
    const LanglibChar* empty = u"";
    for (uint32_t type = PHRASE_AT; type <= PHRASE_SEPARATOR; ++type) {
        const Phrase phrase{type, 0, &empty};
        langlib_phraseAsText(&phrase, text, 128);
        addWords(text, words);
    }
    EXPECT_EQ(joined(rejected(words)), joined({})) << "words checked:" << joined(words);
}

TEST_F(SpellingTest, CountryNamesRejectOnlyTheListedWords) {
    Words words;
    LanglibChar text[128];
    for (int code = 0; code < 1000; ++code) {
        if (langlib_countryNameAsText(code, text, 128)) addWords(text, words);
    }
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(joined(rejected(words)), joined(kRejectedCountryWords)) << "words checked:" << joined(words);
}

TEST_F(SpellingTest, VocabularyRejectsExactlyTheListedWords) {
    Words words;
    for (const LanglibChar* text : finnish::kVocabulary) addWords(text, words);
    EXPECT_EQ(joined(rejected(words)), joined(kRejectedVocabularyWords));
}

}  // namespace
