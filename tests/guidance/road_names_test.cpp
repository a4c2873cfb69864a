// Road names, signposts, compass suffixes and destination texts.
#include <algorithm>
#include <string>
#include <vector>

#include "guidance/records.h"
#include "guidance/road_names.h"
#include "support/expect_items.h"

namespace {

using namespace testsupport;
using finnish::RoadWord;
using finnish::StreetComma;
using guidancetest::utteranceOf;

// Three units long, and it stands both before and after a phonetic form, so marking a form of n
// characters adds six.
const std::u16string M = u"\x1b/+";  // phonetic marker

// The -1 in the first field stands for no number; compare the E18 value below, which has 18 there.
const finnish::RoadNumber kNoRoad{-1, -1, 0, 0};

// Each test starts with a blank record of its own. A test that runs several cases on it must blank
// it again or overwrite the fields it uses, or texts from one case leak into the next.
class RoadNamesTest : public ModuleTest {
  protected:
    GuideInstruction record = blankInstruction();
};

struct NamesCase {
    const char* what;
    bool leadingSeparator;
    std::u16string street, streetPhonetic, signpost, signpostPhonetic;
    // What addRoadNames returns: 1 when the row expects items, 0 when it expects none.
    int result;
    Items items;
};

// The two names treat the separator differently: the signpost brings its own ", " even when it
// stands alone, while the street has it only on request here. A phonetic form replaces the plain
// name but cannot stand in for a missing one, so a row with "kes" and no signpost text yields
// nothing.
TEST_F(RoadNamesTest, StreetAndSignpostItemsWithoutRoadNumber) {
    const std::vector<NamesCase> cases = {
        {"street alone", false, u"Hämeentie", u"", u"", u"", 1, {txt(u"Hämeentie")}},
        {"street after other items", true, u"Hämeentie", u"", u"", u"", 1, {txt(u", Hämeentie")}},
        {"phonetic street", false, u"Hämeentie", u"hæmeːntie", u"", u"", 1, {txt(M + u"hæmeːntie" + M)}},
        {"phonetic street, separator", true, u"Hämeentie", u"hæmeːntie", u"", u"", 1,
         {txt(u", " + M + u"hæmeːntie" + M)}},
        {"phonetic form of no street", true, u"", u"hæmeːntie", u"", u"", 0, {}},
        {"signpost alone opens with separator", false, u"", u"", u"Keskusta", u"", 1, {txt(u", Keskusta")}},
        {"street then signpost", false, u"Hämeentie", u"", u"Keskusta", u"", 1,
         {txt(u"Hämeentie"), txt(u", Keskusta")}},
        {"both phonetic", true, u"Hämeentie", u"hæ", u"Keskusta", u"kes", 1,
         {txt(u", " + M + u"hæ" + M), txt(u", " + M + u"kes" + M)}},
        {"phonetic form of no signpost", false, u"", u"", u"", u"kes", 0, {}},
        {"nothing at all", true, u"", u"", u"", u"", 0, {}},
    };
    // Names are free text for every voice, recorded or synthetic.
    for (bool tts : {false, true}) {
        useTtsVoice(tts);
        for (const NamesCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (tts ? ", synthetic voice" : ", recorded voice"));
            clear();
            record = blankInstruction();
            setText(record.streetName, c.street);
            setText(record.streetNamePhonetic, c.streetPhonetic);
            setText(record.signpostText, c.signpost);
            setText(record.signpostTextPhonetic, c.signpostPhonetic);
            setText(record.roadDirection, u"N");  // ignored without a road number
            // Begun after the fields are filled, because beginning the record parses its numbers.
            const finnish::Utterance u = utteranceOf(list, &record);
            // No road number is spoken in these rows, so AfterRoadNumber gives a street without a
            // comma.
            const StreetComma comma = c.leadingSeparator ? StreetComma::Always : StreetComma::AfterRoadNumber;
            EXPECT_EQ(finnish::addRoadNames(&u, &kNoRoad, RoadWord::Say, comma), c.result);
            EXPECT_ITEMS(list, (c.items));
        }
    }
}

TEST_F(RoadNamesTest, RoadNumberComesFirstAndOpensTheSeparator) {
    // E18 with the road word, then north, then the names.
    const finnish::RoadNumber e18{18, -1, u'E', 0};
    // Lower case is deliberate: "n" must give the same token 199 as "N".
    setText(record.roadDirection, u"n");
    setText(record.streetName, u"Turuntie");
    setText(record.signpostText, u"Turku");
    finnish::Utterance u = utteranceOf(list, &record);
    // The same AfterRoadNumber that left the street bare without a number now yields ", Turuntie",
    // since E18 was spoken before it.
    EXPECT_EQ(finnish::addRoadNames(&u, &e18, RoadWord::Say, StreetComma::AfterRoadNumber), 1);
    EXPECT_ITEMS(list, ({tok(316) /* tielle */, tok(232) /* E */, tok(18) /* kahdeksantoista */,
                         tok(199) /* pohjoiseen */, txt(u", Turuntie"), txt(u", Turku")}));

    // The road word already said; a road number alone is still a result.
    clear();
    record = blankInstruction();
    u = utteranceOf(list, &record);
    // The number is passed apart from the record, so it is still spoken from a blank one. Omit
    // drops just the road word 316; the letter and the number stay.
    EXPECT_EQ(finnish::addRoadNames(&u, &e18, RoadWord::Omit, StreetComma::AfterRoadNumber), 1);
    EXPECT_ITEMS(list, ({tok(232) /* E */, tok(18) /* kahdeksantoista */}));
}

// Length is tested as well as the letter: "Sx" gives 200 from its S, "Nth" gives nothing although
// it starts with N, and "1N" gives nothing because the second character is not consulted.
TEST_F(RoadNamesTest, CompassSuffixReadsOnlyTheFirstOfAtMostTwoCharacters) {
    struct Row {
        std::u16string suffix;
        int token;  // -1: none
    };
    const std::vector<Row> rows = {
        {u"N", 199 /* pohjoiseen */}, {u"n", 199},  {u"s", 200 /* etelään */}, {u"E", 201 /* itään */},
        {u"W", 202 /* länteen */},    {u"NE", 199}, {u"Sx", 200},              {u"Nth", -1},
        {u"X", -1},                   {u"", -1},    {u"1N", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(subhost::toUtf8(row.suffix));
        clear();
        setText(record.roadDirection, row.suffix);
        EXPECT_EQ(finnish::addCompassSuffix(list, record.roadDirection), row.token >= 0 ? 1 : 0);
        if (row.token >= 0) {
            EXPECT_ITEMS(list, ({tok(row.token)}));
        } else {
            EXPECT_ITEMS(list, {});
        }
    }
}

TEST_F(RoadNamesTest, StreetNameReplacesWhatTheBufferHeld) {
    // Filled beforehand so that appending instead of replacing would show as "xyzHämeentie".
    LanglibChar buffer[finnish::kWorkBufferCapacity] = {u'x', u'y', u'z', 0};
    setText(record.streetName, u"Hämeentie");
    finnish::appendStreetName(buffer, &record);
    EXPECT_EQ(std::u16string(buffer), u"Hämeentie");

    // The signpost text is appended to what is there.
    setText(record.signpostText, u"Keskusta");
    setText(record.signpostTextPhonetic, u"kes");
    // The buffer is carried over from the street name on purpose. The phonetic "kes" goes in place
    // of "Keskusta", and no separator is put between the two parts.
    finnish::appendSignpostText(buffer, &record);
    EXPECT_EQ(std::u16string(buffer), u"Hämeentie" + M + u"kes" + M);
}

// A number of 0 means none, so it is not written. The text is the whole buffer after the call,
// empty where the result is 0.
struct DestinationCase {
    const char* what;
    uint32_t type;
    uint32_t number;
    std::u16string name, phonetic;
    int result;
    std::u16string text;
};

// Both the type and the plain name decide: an announcement with number and name gives nothing, and
// neither does an arrival that has a number and a phonetic form but no name.
TEST_F(RoadNamesTest, DestinationText) {
    const std::vector<DestinationCase> cases = {
        {"name", INSTRUCTION_ARRIVE, 0, u"Kamppi", u"", 1, u": Kamppi"},
        {"number and name", INSTRUCTION_ARRIVE, 12, u"Kamppi", u"", 1, u": 12 Kamppi"},
        {"phonetic name", INSTRUCTION_ARRIVE_INTERMEDIATE, 0, u"Kamppi", u"kamp", 1, u": " + M + u"kamp" + M},
        {"largest number", INSTRUCTION_ARRIVE_FINAL, 4294967295u, u"Kamppi", u"kamp", 1,
         u": 4294967295 " + M + u"kamp" + M},
        {"not an arrival", INSTRUCTION_ANNOUNCEMENT, 12, u"Kamppi", u"", 0, u""},
        {"after the arrivals", INSTRUCTION_NAMES_ONLY_11, 0, u"Kamppi", u"", 0, u""},
        {"phonetic form of no name", INSTRUCTION_ARRIVE, 12, u"", u"kamp", 0, u""},
    };
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE(c.what);
        record = blankInstruction();
        record.instructionType = c.type;
        record.destinationNumber = c.number;
        setText(record.destinationName, c.name);
        setText(record.destinationNamePhonetic, c.phonetic);
        // The old content shows that the buffer is emptied even when the result is 0.
        LanglibChar text[finnish::kWorkBufferCapacity] = {u'o', u'l', u'd', 0};
        EXPECT_EQ(finnish::composeDestinationText(text, &record), c.result);
        EXPECT_EQ(std::u16string(text), c.text);
    }
    // Composing writes to the buffer alone; after all the rows the list is still empty.
    EXPECT_ITEMS(list, {});
}

// The separator takes 2 units and the markers 3 each, so a form of n characters makes n + 8: 231
// gives exactly 239, 232 gives 240 and loses the last unit of the closing marker, 234 loses that
// marker whole, and 235 also loses a letter of the name.
TEST_F(RoadNamesTest, LongPhoneticSignpostKeepsWhatFitsInTheItem) {
    // ", " + marker + phonetic form + marker, cut to 239 characters and the terminator:
    // 231 characters just fit whole, from 232 on the closing marker is cut first.
    for (size_t length : {230u, 231u, 232u, 233u, 234u, 235u, 300u, 471u}) {
        SCOPED_TRACE(testing::Message() << "phonetic signpost of " << length);
        clear();
        record = blankInstruction();
        const std::u16string phonetic(length, u'u');
        setText(record.signpostText, u"Keskusta");
        setText(record.signpostTextPhonetic, phonetic);
        const finnish::Utterance u = utteranceOf(list, &record);
        // Cutting the text is not a failure: the result stays 1.
        EXPECT_EQ(finnish::addRoadNames(&u, &kNoRoad, RoadWord::Say, StreetComma::AfterRoadNumber), 1);
        const std::u16string whole = u", " + M + phonetic + M;
        // For a shorter text substr returns it whole, so one expectation serves both sides of the
        // limit: length 230 gives 238 units, 300 gives 239.
        EXPECT_ITEMS(list, ({txt(whole.substr(0, 239))}));
        EXPECT_EQ(subhost::itemText(list, 0).size(), std::min<size_t>(whole.size(), 239));
    }
}

}  // namespace
