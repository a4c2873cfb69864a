// A record whose every text field is filled to its last character, with phonetic forms,
// through every phrase builder of names, lanes and landmarks: each item is cut to the work
// buffer and nothing is written past a buffer (the sanitizer build watches the module's
// own frames, the guard units watch the buffers handed in).
#include <string>

#include "guidance/landmarks.h"
#include "guidance/lanes.h"
#include "guidance/records.h"
#include "guidance/road_names.h"
#include "support/expect_items.h"

namespace {

using namespace testsupport;
using finnish::RoadWord;
using finnish::StreetComma;
using guidancetest::utteranceOf;

// Three units long, since the hex escape ends at the slash, which is no hex digit. The cut lengths
// below count on that.
const std::u16string M = u"\x1b/+";  // phonetic marker

// Takes N from the array itself, so the fill follows the field's size, and leaves the last unit
// for the terminating zero: a field of 472 units takes 471 letters. The text is returned so that
// expectations are built from the same letters.
template <size_t N>
std::u16string fillField(LanglibChar (&field)[N], char16_t letter) {
    const std::u16string text(N - 1, letter);
    setText(field, text);
    return text;
}

// The landmark in the record points into name and label, so this object must outlive every use of
// the record. A copied FullRecord would still point at the strings of the one it was copied from.
struct FullRecord {
    GuideInstruction record = blankInstruction();
    // The landmark texts are pointers with no field size to fill, so their length is simply set
    // well above the 239 units an item may hold.
    std::u16string name = std::u16string(600, u'n');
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
        record.flags = FLAG_LANDMARK | FLAG_LANE_GUIDANCE;
        record.laneSide = LANE_SIDE_LEFT;
        record.laneCount = 2;
        record.landmark.name = name.c_str();
        record.landmark.label = label.c_str();
        record.landmark.category = 18;
    }
};

// A work buffer with guard units behind it that must stay untouched.
struct GuardedBuffer {
    static constexpr LanglibChar kGuard = 0xA5A5;
    // The sixteen units behind the capacity show an overrun of up to that length; a write landing
    // further out is not seen by this check.
    LanglibChar units[finnish::kWorkBufferCapacity + 16];
    GuardedBuffer() {
        for (LanglibChar& u : units) u = kGuard;
        // The append functions add behind the text already there, so the buffer has to start as an
        // empty string. Filled with guard units alone it would hold no terminator.
        units[0] = 0;
    }
    bool guardIntact() const {
        for (unsigned i = finnish::kWorkBufferCapacity; i < sizeof units / sizeof units[0]; ++i) {
            if (units[i] != kGuard) return false;
        }
        return true;
    }
};

// GoogleTest builds a new fixture object for each test, so a test may change the full record
// without affecting the next one.
class FullRecordTest : public ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        useTtsVoice();
    }
    FullRecord full;
};

// Pins the sizes the other expectations rest on: a street name with both markers is 3 + 199 + 3 =
// 205 units and fits, while the signpost's 471 letters cannot.
TEST_F(FullRecordTest, FieldsAreFilledToTheirLastCharacter) {
    EXPECT_EQ(full.streetPhonetic.size(), 199u);
    EXPECT_EQ(full.destinationPhonetic.size(), 199u);
    EXPECT_EQ(full.signpostPhonetic.size(), 471u);
    EXPECT_EQ(full.record.signpostTextPhonetic[471], 0);
}

TEST_F(FullRecordTest, RoadNamesCutOnlyTheSignpostItem) {
    const std::u16string streetItem = M + full.streetPhonetic + M;
    // Two units of separator and three of marker leave room for 234 of the 471 letters; the
    // closing marker is lost with the rest.
    const std::u16string signpostItem = (u", " + M + full.signpostPhonetic).substr(0, 239);

    // The road number opens the separator; 71 direction letters name no compass point.
    const finnish::RoadNumber e18{18, -1, u'E', 0};
    const finnish::Utterance u = utteranceOf(list, &full.record);
    EXPECT_EQ(finnish::addRoadNames(&u, &e18, RoadWord::Say, StreetComma::AfterRoadNumber), 1);
    EXPECT_ITEMS(list, ({tok(316) /* tielle */, tok(232) /* E */, tok(18) /* kahdeksantoista */,
                         txt(u", " + streetItem), txt(signpostItem)}));

    clear();
    // With no road number spoken, the street item comes without its leading separator, while the
    // signpost item keeps its own.
    const finnish::RoadNumber none{-1, -1, 0, 0};
    EXPECT_EQ(finnish::addRoadNames(&u, &none, RoadWord::Say, StreetComma::AfterRoadNumber), 1);
    EXPECT_ITEMS(list, ({txt(streetItem), txt(signpostItem)}));

    clear();
    EXPECT_EQ(finnish::addCompassSuffix(list, full.record.roadDirection), 0);
    EXPECT_ITEMS(list, {});
}

TEST_F(FullRecordTest, TextsIntoBuffersStayWithinThem) {
    GuardedBuffer street;
    finnish::appendStreetName(street.units, &full.record);
    EXPECT_EQ(std::u16string(street.units), M + full.streetPhonetic + M);
    EXPECT_TRUE(street.guardIntact());

    GuardedBuffer signpost;
    finnish::appendSignpostText(signpost.units, &full.record);
    EXPECT_EQ(std::u16string(signpost.units), (M + full.signpostPhonetic).substr(0, 239));
    EXPECT_TRUE(signpost.guardIntact());

    // Appended behind what the buffer already holds, still within it.
    GuardedBuffer behindStreet;
    finnish::appendStreetName(behindStreet.units, &full.record);
    finnish::appendSignpostText(behindStreet.units, &full.record);
    // The street takes 205 units, which leaves 34 for the signpost: its opening marker and 31
    // letters.
    EXPECT_EQ(std::u16string(behindStreet.units), (M + full.streetPhonetic + M + M + full.signpostPhonetic).substr(0, 239));
    EXPECT_TRUE(behindStreet.guardIntact());

    GuardedBuffer destination;
    full.record.instructionType = INSTRUCTION_ARRIVE;
    EXPECT_EQ(finnish::composeDestinationText(destination.units, &full.record), 1);
    // The number is the largest 32-bit value, ten digits. With its punctuation it takes 13 units
    // and the marked name 205, so the 218 units fit uncut.
    EXPECT_EQ(std::u16string(destination.units), u": 4294967295 " + M + full.destinationPhonetic + M);
    EXPECT_TRUE(destination.guardIntact());
    EXPECT_ITEMS(list, {});
}

TEST_F(FullRecordTest, LanesAndLandmarkAreUnaffectedByTheTexts) {
    finnish::Utterance lanes = utteranceOf(list, &full.record);
    EXPECT_EQ(finnish::addLaneGuidance(&lanes), 1);
    EXPECT_ITEMS(list, ({tok(51) /* kahdella */, tok(220) /* vasemmalla */, tok(340) /* kaistalla */}));

    const std::u16string labelItem = (u" " + full.label).substr(0, 239);
    struct Row {
        uint32_t position;
        Items items;
    };
    // Only the item holding the label is cut; the words after it are separate items and survive. A
    // leading space leaves room for 238 letters, the seven units of " ennen " for 232.
    const Row rows[] = {
        {LANDMARK_AFTER, {txt(labelItem), tok(387) /* pankin */, txt(u" jälkeen")}},
        {LANDMARK_BEFORE, {txt((u" ennen " + full.label).substr(0, 239)), tok(349) /* pankkia */}},
        {LANDMARK_AT, {txt(labelItem), tok(368) /* pankin */, txt(u" kohdalla")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "position " << row.position);
        clear();
        full.record.landmark.position = row.position;
        // A new utterance for each row, so that landmarkSaid is seen to be set by this call and
        // not left over from the row before.
        finnish::Utterance u = utteranceOf(list, &full.record);
        finnish::addLandmarkPhrase(&u);
        EXPECT_ITEMS(list, (row.items));
        EXPECT_TRUE(u.landmarkSaid);
    }
    EXPECT_EQ(finnish::landmarkCategory(&full.record.landmark), 18u);
}

TEST_F(FullRecordTest, ThroughTheSpokenExportNoItemIsLongerThanTheWorkBuffer) {
    full.record.flags = 0xFFFFFFFFu;
    // Two records, so that each type also runs as the second of a chain. Both copies share the
    // landmark strings owned by the fixture.
    GuideInstruction pair[2] = {full.record, full.record};
    // Kept over all 2 x 28 x 3 = 168 runs. The upper bound alone would also hold if no text item
    // were produced; the closing check for exactly 239 rules that out.
    uint32_t longestItem = 0;
    for (bool tts : {false, true}) {
        useTtsVoice(tts);
        for (uint32_t type = 0; type <= 27; ++type) {
            for (uint32_t position = 0; position <= 2; ++position) {
                SCOPED_TRACE(testing::Message() << "type " << type << ", landmark position " << position
                                                << (tts ? ", synthetic voice" : ", recorded voice"));
                clear();
                pair[0].instructionType = pair[1].instructionType = type;
                pair[0].landmark.position = pair[1].landmark.position = position;
                langlib_guideInstructionsAsTokens(list, pair, 2);
                for (int i = 0; i < list->count; ++i) {
                    if (list->items[i].kind != subhost::ItemKind::Text) continue;
                    EXPECT_LE(list->items[i].textLength, 239u) << "item " << i;
                    if (list->items[i].textLength > longestItem) longestItem = list->items[i].textLength;
                }
            }
        }
    }
    // The cut signpost item was among them.
    EXPECT_EQ(longestItem, 239u);
}

}  // namespace
