// Every display export stays within the caller's capacity: for every capacity from 1 up
// to past the whole text, nothing is written beyond it, the text is terminated inside it
// and is the start of the whole text.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/expect_items.h"
#include "text/phrases.h"
#include "text_support.h"

namespace {

using namespace testsupport;
using texttest::rec;

// Not zero, so a unit that was never written cannot be mistaken for a terminator.
constexpr LanglibChar kGuard = 0xBEEF;
// Guard units kept behind the stated capacity; a write that runs over by up to this many lands in
// the vector and is detected.
constexpr unsigned kSlack = 16;

using Writer = std::function<int(LanglibChar* text, unsigned capacity)>;

// Gets the uncut text by offering far more room than it should need. A length of 2047 would fill
// the buffer up to the terminator and could mean a cut text, so it must stay below that. The check
// is not fatal because gtest's fatal ones cannot be used in a function that returns a value.
std::u16string wholeText(const Writer& write) {
    std::vector<LanglibChar> text(2048, kGuard);
    write(text.data(), 2048);
    const std::u16string whole = text.data();
    EXPECT_LT(whole.size(), 2047u) << "the whole text needs a larger buffer";
    return whole;
}

void sweepCapacities(const char* what, const Writer& write) {
    SCOPED_TRACE(what);
    const std::u16string whole = wholeText(write);
    // Goes two units past the text's length. For a text of 4 units the capacities are 1 to 6: up
    // to 4 the text is cut, 5 is the first that holds it with its terminator, and 6 has a unit to
    // spare.
    for (unsigned capacity = 1; capacity <= whole.size() + 2; ++capacity) {
        SCOPED_TRACE(capacity);
        std::vector<LanglibChar> text(capacity + kSlack, kGuard);
        write(text.data(), capacity);
        unsigned length = 0;
        while (length < capacity && text[length] != 0) ++length;
        // Fatal, because without a terminator in range the length means nothing to the checks
        // below.
        ASSERT_LT(length, capacity) << "not terminated within the capacity";
        for (unsigned i = capacity; i < text.size(); ++i) ASSERT_EQ(text[i], kGuard) << "written at " << i;
        // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
        EXPECT_EQ(subhost::toUtf8(std::u16string(text.data(), length)), subhost::toUtf8(whole.substr(0, length)));
        // The cut must also be as late as possible: capacity 3 gives exactly 2 units of a longer
        // text. Without this an export that wrote nothing but a terminator would pass.
        EXPECT_EQ(length, std::min<size_t>(whole.size(), capacity - 1));
    }
}

// Every text field shown filled to its last unit: lines of some hundreds of characters.
GuideInstruction fullRecord(uint32_t type, int16_t ordinal) {
    GuideInstruction instruction = rec(type).ord(ordinal).destNumber(19999).instruction;
    // The field comes in by reference, so sizeof sees the whole array and the letter is repeated
    // once for each of its units. A different letter for each field tells in a failed line which
    // one a piece came from.
    const auto fill = [](auto& field, char16_t letter) {
        testsupport::setText(field, std::u16string(sizeof field / sizeof field[0], letter));
    };
    fill(instruction.roadDirection, u'd');
    fill(instruction.destinationName, u'n');
    fill(instruction.destinationNamePhonetic, u'p');
    fill(instruction.signpostText, u't');
    if (type != INSTRUCTION_ARRIVE_INTERMEDIATE) {  // an arrival shows its destination only without these
        fill(instruction.exitNumber, u'e');
        fill(instruction.roadNumber, u'r');
    }
    return instruction;
}

class CapacityTest : public ModuleTest {};

TEST_F(CapacityTest, GuidanceLines) {
    // The rows differ in the pieces that make up the line, so that a cut falls at some capacity
    // inside each kind of piece and at the joins between them.
    const std::vector<std::pair<const char*, GuideInstruction>> records = {
        {"every piece", rec(4).ord(3).exit(u"E12").road(u"E18").roadDir(u"itä").sign(u"Helsinki").instruction},
        {"destination", rec(8).destNumber(1234).destName(u"Mannerheimintie").sign(u"Keskusta").instruction},
        {"turn", rec(3).turn(3).dir(1).street(u"Hämeentie").instruction},
        {"announcement", rec(7).sub(1).instruction},
        {"heading", rec(1).dir(DIRECTION_SOUTH_WEST).street(u"Itäväylä").instruction},
        {"road feature", rec(12).flags(FLAG_UNPAVED_ROAD).sign(u"Kirkonkylä").instruction},
        {"phonetic destination", rec(10).destNumber(7).destName(u"Oulu").destPhonetic(u"oulu").instruction},
        {"every field full", fullRecord(4, 3)},
        {"every field full, arrival", fullRecord(9, 0)},
    };
    for (const auto& r : records) {
        const GuideInstruction& instruction = r.second;
        sweepCapacities(r.first, [&](LanglibChar* text, unsigned capacity) {
            return langlib_guideInstructionsAsText(&instruction, 1, text, capacity);
        });
    }
}

// The header gives the longest texts the module writes: a display line of at most 702
// units from fields within their sizes, a country name of at most 22.
TEST_F(CapacityTest, TheLongestTextsAreTheDocumentedOnes) {
    size_t longestLine = 0;
    // Runs one past the last named type, so that a number without a name of its own is measured
    // too.
    for (uint32_t type = 0; type <= INSTRUCTION_VOLUME_CHANGED + 1; ++type) {
        // An ordinal can change the maneuver text, and -1 selects the wording for the next exit,
        // so the longest line has to be searched for over several values.
        for (int16_t ordinal : {-1, 0, 1, 10, 11}) {
            for (uint32_t flags : {0u, 0xFFFFFFFFu}) {
                GuideInstruction instruction = fullRecord(type, ordinal);
                // Set after fullRecord, which leaves these two empty for an intermediate arrival.
                // This test wants the longest line whatever the type, so here they are filled for
                // all of them.
                testsupport::setText(instruction.exitNumber, std::u16string(271, u'e'));
                testsupport::setText(instruction.roadNumber, std::u16string(271, u'r'));
                testsupport::setText(instruction.streetName, std::u16string(71, u's'));
                instruction.flags = flags;
                longestLine = std::max(longestLine, wholeText([&](LanglibChar* text, unsigned capacity) {
                                                        return langlib_guideInstructionsAsText(&instruction, 1, text,
                                                                                               capacity);
                                                    }).size());
            }
        }
    }
    // An exact match, not an upper bound: a wording that makes the longest line shorter fails as
    // well, and the figure in the header has to change with this one.
    EXPECT_EQ(longestLine, 702u);
    size_t longestCountry = 0;
    for (const finnish::CountryName& row : finnish::countryNames) {
        longestCountry = std::max(longestCountry, wholeText([&](LanglibChar* text, unsigned capacity) {
                                                      return langlib_countryNameAsText(row.code, text, capacity);
                                                  }).size());
    }
    EXPECT_EQ(longestCountry, 22u);
}

TEST_F(CapacityTest, PhrasesAndCountries) {
    const LanglibChar* name = u"Lappeenranta";
    // Relies on the phrase constants being consecutive, with PHRASE_AT the lowest and
    // PHRASE_SEPARATOR the highest.
    for (uint32_t type = PHRASE_AT; type <= PHRASE_SEPARATOR; ++type) {
        // Holds the address of the local pointer `name`, which outlives the sweep.
        const Phrase phrase{type, 0, &name};
        sweepCapacities("phrase", [&](LanglibChar* text, unsigned capacity) {
            return langlib_phraseAsText(&phrase, text, capacity);
        });
    }
    for (const finnish::CountryName& row : finnish::countryNames) {
        const int code = row.code;
        sweepCapacities("country", [&](LanglibChar* text, unsigned capacity) {
            return langlib_countryNameAsText(code, text, capacity);
        });
    }
}

// A capacity of 0 leaves no room even for the terminator: nothing is written.
TEST_F(CapacityTest, ZeroCapacityWritesNothing) {
    LanglibChar text[4] = {kGuard, kGuard, kGuard, kGuard};
    const GuideInstruction instruction = rec(0).instruction;
    const LanglibChar* name = u"Kotka";
    const Phrase phrase{PHRASE_NEAR, 0, &name};
    EXPECT_EQ(langlib_guideInstructionsAsText(&instruction, 1, text, 0), 0);
    EXPECT_EQ(langlib_phraseAsText(&phrase, text, 0), 0);
    EXPECT_EQ(langlib_countryNameAsText(246, text, 0), 0);
    // Checked once after the three calls; a write by any of them would still show, since nothing
    // restores the guards in between.
    for (LanglibChar c : text) EXPECT_EQ(c, kGuard);
}

}  // namespace
