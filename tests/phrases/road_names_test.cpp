// Road names, signposts, compass suffixes and destination texts.
#include <string>
#include <vector>

#include "guidance/road_names.h"
#include "support/expect_items.h"

namespace {

using namespace testsupport;

// Three units, written before and after a phonetic text. A text that is cut to length loses the
// closing one.
const std::u16string M = u"\x1b/+";  // phonetic marker

// With -1 in both number fields, addRoadNames() adds no road items and leaves the direction
// unspoken.
const finnish::RoadNumber kNoRoad{-1, -1, 0, 0};

class RoadNamesTest : public ModuleTest {
  protected:
    // Blank at the start of each test, because the framework makes a new fixture for each. Loops
    // that reuse it have to blank it themselves.
    GuideInstruction record = blankInstruction();
};

// One set of record texts and the items they should add. An empty string stands for a field that
// is not filled.
struct NamesCase {
    const char* what;
    bool leadingSeparator;
    std::u16string street, streetPhonetic, signpost, signpostPhonetic;
    int result;
    Items items;
};

// A phonetic form replaces the written name, but only where there is a written name: alone it adds
// nothing and the result is 0. The street opens with a separator only when asked to, whereas the
// signpost has one even as the first item.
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
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Items pile up in the list from call to call, so without this a row would also be
        // compared with those of the rows before it.
        clear();
        record = blankInstruction();
        setText(record.streetName, c.street);
        setText(record.streetNamePhonetic, c.streetPhonetic);
        setText(record.signpostText, c.signpost);
        setText(record.signpostTextPhonetic, c.signpostPhonetic);
        setText(record.roadDirection, u"N");  // ignored without a road number
        EXPECT_EQ(finnish::addRoadNames(list, &record, &kNoRoad, 0, c.leadingSeparator), c.result);
        EXPECT_ITEMS(list, (c.items));
    }
}

TEST_F(RoadNamesTest, RoadNumberComesFirstAndOpensTheSeparator) {
    // E18 with the road word, then north, then the names.
    const finnish::RoadNumber e18{18, -1, u'E', 0};
    setText(record.roadDirection, u"n");
    setText(record.streetName, u"Turuntie");
    setText(record.signpostText, u"Turku");
    // No leading separator is asked for, yet the street gets one, because the road number has
    // already put items before it.
    EXPECT_EQ(finnish::addRoadNames(list, &record, &e18, 0, false), 1);
    EXPECT_ITEMS(list, ({tok(316) /* tielle */, tok(232) /* E */, tok(18) /* kahdeksantoista */,
                         tok(199) /* pohjoiseen */, txt(u", Turuntie"), txt(u", Turku")}));

    // The road word already said; a road number alone is still a result.
    clear();
    record = blankInstruction();
    EXPECT_EQ(finnish::addRoadNames(list, &record, &e18, 1, false), 1);
    EXPECT_ITEMS(list, ({tok(232) /* E */, tok(18) /* kahdeksantoista */}));
}

TEST_F(RoadNamesTest, CompassSuffixReadsOnlyTheFirstOfAtMostTwoCharacters) {
    struct Row {
        std::u16string suffix;
        int token;  // -1: none
    };
    // "NE" is read as north and "Sx" as south, since the second character is not looked at. "Nth"
    // has a valid first letter but is one character too long, and "1N" is short enough but begins
    // with no direction.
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
            // A result of 0 must also leave the list untouched.
            EXPECT_ITEMS(list, {});
        }
    }
}

TEST_F(RoadNamesTest, StreetNameReplacesWhatTheBufferHeld) {
    // Starts with other text, so that a street name merely added at the end would show as
    // "xyzHämeentie".
    LanglibChar buffer[finnish::kWorkBufferCapacity] = {u'x', u'y', u'z', 0};
    setText(record.streetName, u"Hämeentie");
    finnish::appendStreetName(buffer, &record);
    EXPECT_EQ(std::u16string(buffer), u"Hämeentie");

    // The signpost text is appended to what is there.
    setText(record.signpostText, u"Keskusta");
    setText(record.signpostTextPhonetic, u"kes");
    finnish::appendSignpostText(buffer, &record);
    // No comma stands between the two names: the separator comes from addRoadNames(), not from
    // these helpers.
    EXPECT_EQ(std::u16string(buffer), u"Hämeentie" + M + u"kes" + M);
}

// The destination fields of one record, the result and the text that the buffer should then hold.
struct DestinationCase {
    const char* what;
    uint32_t type;
    uint32_t number;
    std::u16string name, phonetic;
    int result;
    std::u16string text;
};

// Number 0 means no number is said; any other goes before the name, up to the largest 32-bit
// value. The name is required: a phonetic form or a number without it gives 0, and so does a type
// outside the arrivals.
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
        // Filled beforehand, so the rows with result 0 show that the buffer is emptied and does
        // not keep the old text.
        LanglibChar text[finnish::kWorkBufferCapacity] = {u'o', u'l', u'd', 0};
        EXPECT_EQ(finnish::composeDestinationText(text, &record), c.result);
        EXPECT_EQ(std::u16string(text), c.text);
    }
    EXPECT_ITEMS(list, {});
}

// ---- Records whose texts fill their fields to the last character ----

template <size_t N>
std::u16string fillField(LanglibChar (&field)[N], char16_t letter) {
    // Leaves one unit for the terminator: a field of 472 units takes 471 letters.
    const std::u16string text(N - 1, letter);
    setText(field, text);
    return text;
}

// A record with each text at full length, and copies of the texts that the tests compare with.
// Each field has its own letter, so a wrong result shows which field it came from.
struct FullRecord {
    GuideInstruction record = blankInstruction();
    std::u16string label = std::u16string(600, u'L');
    std::u16string street, streetPhonetic, signpost, signpostPhonetic, destination, destinationPhonetic;

    FullRecord() {
        fillField(record.roadNumber, u'9');
        fillField(record.roadDirection, u'N');
        fillField(record.exitNumber, u'7');
        street = fillField(record.streetName, u's');
        streetPhonetic = fillField(record.streetNamePhonetic, u'p');
        destination = fillField(record.destinationName, u'd');
        destinationPhonetic = fillField(record.destinationNamePhonetic, u'q');
        signpost = fillField(record.signpostText, u't');
        signpostPhonetic = fillField(record.signpostTextPhonetic, u'u');
        record.destinationNumber = 4294967295u;
        // These pointers lead into this object's own label, so a copy of the record can be used
        // only while the FullRecord it came from exists.
        record.landmark.name = label.c_str();
        record.landmark.label = label.c_str();
        record.landmark.category = 18;
    }
};

// A work buffer with guard units behind it that must stay untouched.
struct GuardedBuffer {
    // None of the test texts contain this value, so any unit written behind the buffer shows, a
    // terminator included.
    static constexpr LanglibChar kGuard = 0xA5A5;
    LanglibChar units[finnish::kWorkBufferCapacity + 16];
    GuardedBuffer() {
        for (LanglibChar& u : units) u = kGuard;
        // Makes the buffer an empty string, so that the appending helpers begin at its front and
        // do not run through the guard value in search of an end.
        units[0] = 0;
    }
    bool guardIntact() const {
        // Checks only the 16 units behind the capacity; the ones before it belong to the function
        // under test.
        for (unsigned i = finnish::kWorkBufferCapacity; i < sizeof units / sizeof units[0]; ++i) {
            if (units[i] != kGuard) return false;
        }
        return true;
    }
};

TEST_F(RoadNamesTest, FullFieldsWithPhoneticFormsStayWithinTheWorkBuffer) {
    const FullRecord full;
    EXPECT_EQ(full.signpostPhonetic.size(), 471u);

    EXPECT_EQ(finnish::addRoadNames(list, &full.record, &kNoRoad, 0, true), 1);
    // The separator and the opening marker take 5 of the 239 units, so 234 of the 471 letters
    // remain and the closing marker is lost. The street before it fits whole, with both markers.
    const std::u16string signpostItem = (u", " + M + full.signpostPhonetic).substr(0, 239);
    EXPECT_ITEMS(list, ({txt(u", " + M + full.streetPhonetic + M), txt(signpostItem)}));

    GuardedBuffer street;
    finnish::appendStreetName(street.units, &full.record);
    EXPECT_EQ(std::u16string(street.units), M + full.streetPhonetic + M);
    EXPECT_TRUE(street.guardIntact());

    GuardedBuffer signpost;
    finnish::appendSignpostText(signpost.units, &full.record);
    // Without the separator only the 3 units of the marker come first, so two more letters fit
    // than in the list item: 236.
    EXPECT_EQ(std::u16string(signpost.units), (M + full.signpostPhonetic).substr(0, 239));
    EXPECT_TRUE(signpost.guardIntact());

    GuardedBuffer destination;
    // The original is const and no arrival, so the type is changed in a copy. Its landmark
    // pointers still lead to the label in full.
    GuideInstruction arrival = full.record;
    arrival.instructionType = INSTRUCTION_ARRIVE;
    EXPECT_EQ(finnish::composeDestinationText(destination.units, &arrival), 1);
    // The colon, the spaces and ten digits take 13 units, and the longest phonetic name still fits
    // behind them with both markers.
    EXPECT_EQ(std::u16string(destination.units), u": 4294967295 " + M + full.destinationPhonetic + M);
    EXPECT_TRUE(destination.guardIntact());
}

TEST_F(RoadNamesTest, FullFieldsThroughTheSpokenExportNeverGiveAnOverlongItem) {
    useTtsVoice();
    FullRecord full;
    // Sets all flag bits, so each optional part that a flag can switch on is tried with full
    // fields.
    full.record.flags = 0xFFFFFFFFu;
    full.record.laneSide = LANE_SIDE_LEFT;
    full.record.laneCount = 2;
    GuideInstruction pair[2] = {full.record, full.record};
    long longestItem = 0;
    // Goes through 28 types with 3 landmark positions each, 84 calls in all, with the same full
    // record twice so that the handling of a second record runs too.
    for (uint32_t type = 0; type <= 27; ++type) {
        for (uint32_t position = 0; position <= 2; ++position) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", landmark position " << position);
            clear();
            pair[0].instructionType = pair[1].instructionType = type;
            pair[0].landmark.position = pair[1].landmark.position = position;
            // The result is not looked at, because a type may well give no speech; what counts is
            // the length of the items that do come out.
            langlib_guideInstructionsAsTokens(list, pair, 2);
            for (int i = 0; i < list->count; ++i) {
                if (list->items[i].kind != subhost::ItemKind::Text) continue;
                EXPECT_LE(list->items[i].textLength, 239u) << "item " << i;
                if (list->items[i].textLength > longestItem) longestItem = list->items[i].textLength;
            }
        }
    }
    // The cut signpost item was among them.
    EXPECT_EQ(longestItem, 239);
}

}  // namespace
