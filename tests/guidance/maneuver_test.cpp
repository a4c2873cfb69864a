// The maneuver phrase: the maneuver words of every type, the names part after them, the
// turn phrase, the arrival phrase and the road type of follow-the-signs records.
#include "guidance/maneuver.h"

#include "guidance/records.h"

namespace {

using namespace testsupport;
using guidancetest::record;
using guidancetest::utteranceOf;
using finnish::Arrival;
using finnish::Heading;
using finnish::Names;
using finnish::TokenId;

// Adds nothing to ModuleTest; it only gives the tests below a suite name of their own.
class Maneuver : public ModuleTest {};

// One record and the list it should produce. The fields from type to exitNumber are copied into
// the record; the two roundabout flags belong to the utterance instead, one set before the call
// and one checked after it.
struct WordsRow {
    const char* what;
    uint32_t type;
    // Read according to the type. For most types 1 is left, 2 straight on or the middle, 3 right.
    // For type 1 it is a compass value: 5 is north, 10 north-west, 12 south-west, while 3 and 13
    // name no compass point and leave only "matkaa".
    int direction;
    // -1 means the next one and 0 means no ordinal. The highest with a word is 10; 11 and -2 are
    // treated as if no ordinal were given, so an exit to the right falls back to token 123.
    int ordinal;
    // Which roundabout is meant, apart from which exit. 3 gives "kolmannella" and
    // "liikenneympyrään"; 0 and 11 give the plain "liikenneympyrässä".
    int featureOrdinal;
    // Several rows set two flags to fix which one wins: the ferry over the motorway, the motorway
    // over the tunnel, the lights over parking, and the roundabout over parking.
    uint32_t flags;
    // Empty in each row, because a road number would bring names into the maneuver words of types
    // such as 12 and 16.
    const char16_t* roadNumber;
    const char16_t* exitNumber;
    // When true, the roundabout has been mentioned already and must not be named twice. An exit
    // then simply drops those words, while an entry moves on to its next flag, here parking.
    bool roundaboutBefore;
    Items expected;
    // True once the roundabout has been named, and it stays true if it was true before the call; a
    // phrase never resets it.
    bool roundaboutAfter;
};

// Without names only the maneuver words are said, and the result is 0.
TEST_F(Maneuver, WordsOfEveryType) {
    // Worked example, "second exit right, third roundabout": ordinal 2 gives 130, the exit words
    // 257 and 126 follow, direction 3 gives 139, and featureOrdinal 3 gives 188 and 163. Type 3
    // has no row here because its words depend on the turn kind and are covered by TurnPhrase.
    const WordsRow rows[] = {
        {"continue", 0, 0, 0, 0, 0, u"", u"", false, {tok(179 /* jatka */)}, false},
        {"heading north-west", 1, 10, 0, 0, 0, u"", u"", false, {tok(333 /* matkaa */), tok(335 /* luoteeseen */)}, false},
        {"heading north", 1, 5, 0, 0, 0, u"", u"", false, {tok(333), tok(199 /* pohjoiseen */)}, false},
        {"heading south-west", 1, 12, 0, 0, 0, u"", u"", false, {tok(333), tok(337 /* lounaaseen */)}, false},
        {"heading, no compass", 1, 3, 0, 0, 0, u"", u"", false, {tok(333)}, false},
        {"heading, 13", 1, 13, 0, 0, 0, u"", u"", false, {tok(333)}, false},
        {"second exit right, roundabout", 4, 3, 2, 0, FLAG_ROUNDABOUT, u"", u"", false,
         {tok(130 /* valitse toinen */), tok(257 /* ulos */), tok(126 /* liittymä */), tok(139 /* oikealle */),
          tok(141 /* liikenneympyrässä */)},
         true},
        {"second exit right, third roundabout", 4, 3, 2, 3, FLAG_ROUNDABOUT, u"", u"", false,
         {tok(130), tok(257), tok(126), tok(139), tok(188 /* kolmannella */), tok(163 /* liikenneympyrään */)}, true},
        {"second exit right, roundabout said", 4, 3, 2, 3, FLAG_ROUNDABOUT, u"", u"", true,
         {tok(130), tok(257), tok(126), tok(139)}, true},
        {"exit straight on", 4, 2, 0, 0, 0, u"", u"", false, {tok(124 /* poistu */), tok(180 /* suoraan */)}, false},
        {"exit right", 5, 3, 0, 0, 0, u"", u"", false, {tok(123 /* poistu oikealle */)}, false},
        {"exit left", 4, 1, 0, 0, 0, u"", u"", false, {tok(122 /* poistu vasemmalle */)}, false},
        {"next exit left", 5, 1, -1, 0, 0, u"", u"", false,
         {tok(127 /* valitse seuraava */), tok(257), tok(126), tok(219 /* vasemmalle */)}, false},
        {"tenth exit, no side", 4, 2, 10, 0, 0, u"", u"", false, {tok(138 /* valitse kymmenes */), tok(257), tok(126)},
         false},
        {"exit ordinal 11 is none", 4, 3, 11, 0, 0, u"", u"", false, {tok(123)}, false},
        {"exit ordinal -2 is none", 4, 1, -2, 0, 0, u"", u"", false, {tok(122)}, false},
        {"roundabout ordinal 11 is none", 4, 3, 2, 11, FLAG_ROUNDABOUT, u"", u"", false,
         {tok(130), tok(257), tok(126), tok(139), tok(141)}, true},
        {"u-turn", 6, 0, 0, 0, 0, u"", u"", false, {tok(178 /* tee u-käännös */)}, false},
        {"arrive, right", 8, 3, 0, 0, 0, u"", u"", false, {tok(145 /* määränpää */), tok(320 /* oikealla */)}, false},
        {"arrive at a waypoint", 9, 0, 0, 0, 0, u"", u"", false, {tok(146 /* väliaikainen */), tok(145)}, false},
        {"arrive at last, left", 10, 1, 0, 0, 0, u"", u"", false,
         {tok(147 /* lopullinen */), tok(145), tok(220 /* vasemmalla */)}, false},
        {"enter exit 12", 12, 0, 0, 0, FLAG_TRAFFIC_LIGHTS, u"", u"12", false,
         {tok(257), tok(196 /* poistu liittymästä */), tok(12 /* kaksitoista */)}, false},
        {"enter ferry", 12, 0, 0, 0, FLAG_FERRY | FLAG_MOTORWAY, u"", u"", false,
         {tok(148 /* aja */), tok(152 /* lautalle */)}, false},
        {"enter motorway", 12, 0, 0, 0, FLAG_MOTORWAY | FLAG_TUNNEL, u"", u"", false,
         {tok(149 /* siirry */), tok(151 /* moottoritielle */)}, false},
        {"enter at lights", 12, 0, 0, 0, FLAG_TRAFFIC_LIGHTS | FLAG_PARKING, u"", u"", false,
         {tok(168 /* liikennevaloissa */)}, false},
        {"enter roundabout", 12, 0, 0, 0, FLAG_ROUNDABOUT | FLAG_PARKING, u"", u"", false,
         {tok(148), tok(163 /* liikenneympyrään */)}, true},
        {"enter parking, roundabout said", 12, 0, 0, 0, FLAG_ROUNDABOUT | FLAG_PARKING, u"", u"", true,
         {tok(148), tok(161 /* parkkipaikalle */)}, true},
        {"enter motorway entrance", 12, 0, 0, 0, FLAG_MOTORWAY_ENTRANCE, u"", u"", false,
         {tok(149), tok(169 /* moottoritien tuloliittymässä */)}, false},
        {"enter nothing", 12, 0, 0, 0, FLAG_END_OF_ROAD | FLAG_LANDMARK, u"", u"", false, {}, false},
        {"merge right", 13, 3, 0, 0, 0, u"", u"", false, {tok(116 /* liity oikealle */)}, false},
        {"merge, no side", 13, 0, 0, 0, 0, u"", u"", false, {tok(117 /* liity vasemmalle */)}, false},
        {"bear right", 14, 3, 0, 0, 0, u"", u"", false, {tok(114 /* kaarra oikealle */)}, false},
        {"bear left", 14, 1, 0, 0, 0, u"", u"", false, {tok(115 /* kaarra vasemmalle */)}, false},
        {"second lane left", 15, 1, 2, 0, 0, u"", u"", false, {tok(130), tok(143 /* vasen */), tok(317 /* kaista */)},
         false},
        {"right lane", 15, 3, 0, 0, 0, u"", u"", false, {tok(128 /* valitse */), tok(318 /* oikea */), tok(317)}, false},
        {"middle lane", 15, 2, 4, 0, 0, u"", u"", false, {tok(128), tok(140 /* keski */), tok(317)}, false},
        {"lane ordinal 11 is none", 15, 3, 11, 0, 0, u"", u"", false, {tok(128), tok(318), tok(317)}, false},
        {"follow signs to parking", 16, 0, 0, 0, FLAG_PARKING, u"", u"", false,
         {tok(183 /* seuraa viittoja */), tok(161)}, false},
        {"approaching a roundabout", 17, 0, 0, 0, FLAG_ROUNDABOUT, u"", u"", false,
         {tok(184 /* lähestytään */), tok(324 /* liikenneympyrää */)}, true},
        {"route joins", 19, 0, 0, 0, 0, u"", u"", false, {tok(185 /* reitti liittyy */), tok(151)}, false},
    };
    for (const WordsRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one list, so without this the tokens of earlier rows would be compared
        // too.
        clear();
        GuideInstruction r = record(row.type, row.direction, row.flags);
        // The table holds plain ints and the record int16_t. The values run from -2 to 11, so the
        // cast loses nothing and -1 keeps its meaning.
        r.ordinal = static_cast<int16_t>(row.ordinal);
        r.featureOrdinal = static_cast<int16_t>(row.featureOrdinal);
        setText(r.roadNumber, row.roadNumber);
        setText(r.exitNumber, row.exitNumber);
        finnish::Utterance u = utteranceOf(list, &r);
        // Has to stand between making the utterance and the call, since the phrase both reads and
        // updates this flag.
        u.roundaboutSaid = row.roundaboutBefore;
        EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::Without), 0);
        EXPECT_ITEMS(list, (row.expected));
        EXPECT_EQ(u.roundaboutSaid, row.roundaboutAfter);
    }
}

// A type that has no words must not fall back to those of another type, nor speak its flags: the
// roundabout and the motorway are set here and neither is heard. 0x80000000 covers a type that
// would turn negative if it were handled as a signed int.
TEST_F(Maneuver, TypesWithoutWordsOfTheirOwn) {
    for (uint32_t type : {2u, 7u, 11u, 18u, 20u, 26u, 27u, 0x80000000u}) {
        SCOPED_TRACE(type);
        clear();
        GuideInstruction r = record(type, 3, FLAG_ROUNDABOUT | FLAG_MOTORWAY);
        setText(r.streetName, u"Hämeentie");
        finnish::Utterance u = utteranceOf(list, &r);
        // The names part doesn't depend on the maneuver words: it is said even when nothing stands
        // before it, and the result 1 reports it.
        EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::With), 1);
        // The separator is an item of its own, so the street comes without a comma. The extra
        // parentheses keep the commas of the braced list within one macro argument.
        EXPECT_ITEMS(list, ({txt(u", "), txt(u"Hämeentie")}));
    }
}

// Like WordsRow, but with the three texts a name can come from, and with the expected result,
// since these rows ask for the names part.
struct NamesRow {
    const char* what;
    uint32_t type;
    int direction;
    uint32_t flags;
    // Spoken as words, not as text: "4" becomes "valtatielle" and "neljä", and "E18" becomes the
    // letter token 232 and the number 18.
    const char16_t* roadNumber;
    const char16_t* streetName;
    const char16_t* signpostText;
    Items expected;
    // 1 when the names part said something. 0 when there was no name at all, or when the maneuver
    // words had already used the names, as in the last three rows.
    int result;
};

// Fixes where the pauses go. A road number is preceded by two 254 tokens, a street by the text ",
// ". Continuing, arriving, staying on the current road and FLAG_NO_NAME_COMMA leave the separator
// out.
TEST_F(Maneuver, NamesPartShapes) {
    // A street said right after the separator has no comma of its own: ", " then "Hämeentie".
    // Where the separator is left out, an empty text stands in its place and the street brings the
    // comma: "" then ", Hämeentie". A signpost text brings its own comma in each row that has one.
    const NamesRow rows[] = {
        {"turn onto road 4", 3, 3, 0, u"4", u"", u"",
         {tok(112 /* käänny oikealle */), tok(254 /* , */), tok(254), tok(316 /* tielle */), tok(153 /* valtatielle */),
          tok(4 /* neljä */)},
         1},
        {"turn onto road 4 and a street", 3, 3, 0, u"4", u"Hämeentie", u"",
         {tok(112), tok(254), tok(254), tok(316), tok(153), tok(4), txt(u", Hämeentie")}, 1},
        {"continue on road 4: no commas", 0, 0, 0, u"4", u"", u"", {tok(179 /* jatka */), tok(316), tok(153), tok(4)}, 1},
        {"arrival on road 4: no commas", 9, 0, 0, u"4", u"", u"",
         {tok(146 /* väliaikainen */), tok(145 /* määränpää */), tok(316), tok(153), tok(4)}, 1},
        {"no commas asked", 3, 3, FLAG_NO_NAME_COMMA, u"4", u"", u"", {tok(112), tok(316), tok(153), tok(4)}, 1},
        {"merge onto a street", 13, 1, 0, u"", u"Hämeentie", u"",
         {tok(117 /* liity vasemmalle */), txt(u", "), txt(u"Hämeentie")}, 1},
        {"along the current road", 3, 4, 0, u"", u"Hämeentie", u"",
         {tok(179), tok(177 /* nykyistä tietä */), txt(u""), txt(u", Hämeentie")}, 1},
        {"continue onto a street", 0, 0, 0, u"", u"Hämeentie", u"", {tok(179), txt(u""), txt(u", Hämeentie")}, 1},
        {"arrival on a street", 8, 3, 0, u"", u"Hämeentie", u"",
         {tok(145), tok(320 /* oikealla */), txt(u""), txt(u", Hämeentie")}, 1},
        {"street without commas", 14, 3, FLAG_NO_NAME_COMMA, u"", u"Hämeentie", u"",
         {tok(114 /* kaarra oikealle */), txt(u""), txt(u", Hämeentie")}, 1},
        {"signpost only", 3, 1, 0, u"", u"", u"Lahti", {tok(113 /* käänny vasemmalle */), txt(u", Lahti")}, 1},
        {"street and signpost", 13, 3, 0, u"", u"Hämeentie", u"Lahti",
         {tok(116 /* liity oikealle */), txt(u", "), txt(u"Hämeentie"), txt(u", Lahti")}, 1},
        {"no names", 3, 3, 0, u"", u"", u"", {tok(112)}, 0},
        // Entries and follow-the-signs records name the road in their maneuver words.
        {"enter road E18", 12, 0, 0, u"E18", u"Hämeentie", u"",
         {tok(150 /* siirry tielle */), tok(232 /* E */), tok(18 /* kahdeksantoista */), txt(u", Hämeentie")}, 0},
        {"follow the signs to road 4", 16, 0, FLAG_PARKING, u"4", u"", u"",
         {tok(183 /* seuraa viittoja */), tok(316), tok(153), tok(4)}, 0},
        {"approaching a signposted place", 17, 0, FLAG_PARKING, u"", u"", u"Lahti",
         {tok(184 /* lähestytään */), txt(u", Lahti")}, 0},
    };
    for (const NamesRow& row : rows) {
        SCOPED_TRACE(row.what);
        clear();
        GuideInstruction r = record(row.type, row.direction, row.flags);
        // Needed by the type 3 rows: with no kind and no ordinal a turn says nothing, as the last
        // row of TurnPhrase shows, and their opening token would be missing. The other types
        // expect no words from it.
        r.turnKind = TURN_TURN;
        setText(r.roadNumber, row.roadNumber);
        setText(r.streetName, row.streetName);
        setText(r.signpostText, row.signpostText);
        finnish::Utterance u = utteranceOf(list, &r);
        EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::With), row.result);
        EXPECT_ITEMS(list, (row.expected));
    }
}

// An entry by its exit number has not named the road: the names part follows, with its
// own separator.
TEST_F(Maneuver, EntryByExitNumberKeepsTheNamesPart) {
    // The motorway flag is set but not heard, because the exit number comes first. Compare "enter
    // road E18" in NamesPartShapes: there the entry words say the street themselves and the result
    // is 0, here it is 1.
    GuideInstruction r = record(12, 0, FLAG_MOTORWAY);
    setText(r.exitNumber, u"7");
    setText(r.streetName, u"Hämeentie");
    finnish::Utterance u = utteranceOf(list, &r);
    EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::With), 1);
    EXPECT_ITEMS(list, ({tok(257 /* ulos */), tok(196 /* poistu liittymästä */), tok(7 /* seitsemän */), txt(u", "),
                         txt(u"Hämeentie")}));
}

TEST_F(Maneuver, LandmarkComesBeforeTheNames) {
    // Landmarks are spoken only on a synthetic voice; with a recorded one the phrase would go
    // straight from the separator to the street.
    useTtsVoice();
    GuideInstruction r = record(13, 1);
    setText(r.streetName, u"Hämeentie");
    guidancetest::setBankLandmark(&r);
    finnish::Utterance u = utteranceOf(list, &r);
    EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::With), 1);
    // The landmark stands between the separator and the street, so the street gets its own.
    EXPECT_ITEMS(list, ({tok(117 /* liity vasemmalle */), txt(u", "), tok(368 /* pankin */), txt(u" kohdalla"),
                         txt(u", Hämeentie")}));
    EXPECT_TRUE(u.landmarkSaid);

    // The list is emptied but the utterance is kept on purpose. Its landmarkSaid is still true, so
    // the second call leaves the landmark out, and the street again follows the separator
    // directly, without a comma of its own.
    clear();
    EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::With), 1);
    EXPECT_ITEMS(list, ({tok(117), txt(u", "), txt(u"Hämeentie")}));
}

// The landmark belongs to the names part, so it must stay silent whenever that part is skipped.
// Two ways are tried: an entry whose own words used up the names, and a caller that asks for no
// names.
TEST_F(Maneuver, NoLandmarkWithoutTheNamesPart) {
    useTtsVoice();
    GuideInstruction r = record(12, 0);
    setText(r.roadNumber, u"E18");
    setText(r.streetName, u"Hämeentie");
    guidancetest::setBankLandmark(&r);
    finnish::Utterance u = utteranceOf(list, &r);
    // The entry words have said the names: no separators, no landmark, result 0.
    EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::With), 0);
    EXPECT_ITEMS(list, ({tok(150 /* siirry tielle */), tok(232 /* E */), tok(18), txt(u", Hämeentie")}));
    EXPECT_FALSE(u.landmarkSaid);

    clear();
    // A whole new record replaces the old one, which also drops its names and landmark; both have
    // to be set again below.
    r = record(3, 3);
    r.turnKind = TURN_TURN;
    // The number is there to show that Names::Without holds it back together with the landmark;
    // the same turn with names would go on to "tielle" and the number.
    setText(r.roadNumber, u"4");
    guidancetest::setBankLandmark(&r);
    u = utteranceOf(list, &r);
    EXPECT_EQ(finnish::addManeuverPhrase(&u, Names::Without), 0);
    EXPECT_ITEMS(list, ({tok(112)}));
    EXPECT_FALSE(u.landmarkSaid);
}

// One record is changed step by step through this test, so each step inherits the lane fields and
// the flag unless it sets them again. Changing the order of the steps changes what the later ones
// check.
TEST_F(Maneuver, LaneAdviceAfterTurnsAndExitsWithLanes) {
    useTtsVoice();
    GuideInstruction r = record(3, 3, FLAG_LANE_GUIDANCE);
    r.turnKind = TURN_TURN;
    // The lanes lie on the left although the turn goes right: the advice takes its side from
    // laneSide, not from the direction. Two lanes on the left give 51, 220 and 340.
    r.laneSide = LANE_SIDE_LEFT;
    r.laneCount = 2;
    finnish::Utterance u = utteranceOf(list, &r);
    finnish::addManeuverPhrase(&u, Names::Without);
    EXPECT_ITEMS(list, ({tok(112), tok(51 /* kahdella */), tok(220 /* vasemmalla */), tok(340 /* kaistalla */)}));

    // Keeping to a side on a synthetic voice: "pysyttele" and the lanes complete each other.
    clear();
    // Only the kind and the direction change; the two lanes on the left carry over from above and
    // give the same three tokens after "pysyttele".
    r.turnKind = TURN_KEEP;
    r.direction = DIRECTION_LEFT;
    u = utteranceOf(list, &r);
    finnish::addManeuverPhrase(&u, Names::Without);
    EXPECT_ITEMS(list, ({tok(347 /* pysyttele */), tok(51), tok(220), tok(340)}));

    // Along the current road there is no lane advice.
    clear();
    // The flag, the lane fields and the keep kind are all still set, so the direction alone
    // silences the advice.
    r.direction = DIRECTION_CURRENT_ROAD;
    u = utteranceOf(list, &r);
    finnish::addManeuverPhrase(&u, Names::Without);
    EXPECT_ITEMS(list, ({tok(179 /* jatka */), tok(177 /* nykyistä tietä */)}));

    clear();
    r = record(5, 1, FLAG_LANE_GUIDANCE);
    // -1 makes it the next exit. With a single lane the exit uses the "from" forms 343 and 345,
    // where a turn would use 220 and 340.
    r.ordinal = -1;
    r.laneSide = LANE_SIDE_LEFT;
    r.laneCount = 1;
    u = utteranceOf(list, &r);
    finnish::addManeuverPhrase(&u, Names::Without);
    EXPECT_ITEMS(list, ({tok(127 /* valitse seuraava */), tok(257 /* ulos */), tok(126 /* liittymä */),
                         tok(219 /* vasemmalle */), tok(343 /* vasemmalta */), tok(345 /* kaistalta */)}));

    // A plain exit (type 4) gives no lane advice even when flagged.
    clear();
    // Nothing but the type differs from the step before, so the two lane tokens missing from the
    // expected list are due to it alone.
    r.instructionType = 4;
    u = utteranceOf(list, &r);
    finnish::addManeuverPhrase(&u, Names::Without);
    EXPECT_ITEMS(list, ({tok(127), tok(257), tok(126), tok(219)}));
}

// "pysyttele" alone only when the lane advice that completes it follows; otherwise the
// keep phrase says its side, as it does on a recorded voice.
TEST_F(Maneuver, KeepSaysItsSideUnlessLaneAdviceFollows) {
    // The direction gives the side of the keep phrase, laneSide the side of the lanes; the rows
    // set them apart to show which one is spoken.
    struct Row {
        const char* what;
        int direction;
        uint32_t laneSide;
        int32_t laneNumber;
        int32_t laneCount;
        bool tts;
        Items expected;
    };
    // Advice needs one of these: the middle lane, a single lane, 2 to 20 lanes on the left or
    // right, or, without a count, a lane number from 1 to 20. Two lanes on side 0 or 4 and the
    // value 21 meet none of them, so token 121 or 120 says the side from the direction.
    const Row rows[] = {
        {"two lanes on the left", 1, 1, 0, 2, true, {tok(347 /* pysyttele */), tok(51), tok(220), tok(340)}},
        {"the middle lane", 3, 2, 0, 0, true, {tok(347), tok(342 /* keskikaistalla */)}},
        {"one lane, no side", 3, 0, 0, 1, true, {tok(347), tok(340 /* kaistalla */)}},
        {"lane number three", 1, 0, 3, 0, true, {tok(347), tok(340), tok(3 /* kolme */)}},
        {"two lanes on no side", 1, 0, 0, 2, true, {tok(121 /* pysyttele vasemmalla */)}},
        {"two lanes on side 4", 3, 4, 0, 2, true, {tok(120 /* pysyttele oikealla */)}},
        {"twenty-one lanes", 3, 3, 0, 21, true, {tok(120)}},
        {"lane number twenty-one", 1, 1, 21, 0, true, {tok(121)}},
        {"no count, no number", 1, 1, 0, 0, true, {tok(121)}},
        {"two lanes on the left, recorded voice", 1, 1, 0, 2, false, {tok(121)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clear();
        // Set for each row, because the last row uses a recorded voice and the setting would
        // otherwise carry over from row to row.
        useTtsVoice(row.tts);
        GuideInstruction r = record(3, row.direction, FLAG_LANE_GUIDANCE);
        r.turnKind = TURN_KEEP;
        r.laneSide = row.laneSide;
        r.laneNumber = row.laneNumber;
        r.laneCount = row.laneCount;
        finnish::Utterance u = utteranceOf(list, &r);
        finnish::addManeuverPhrase(&u, Names::Without);
        EXPECT_ITEMS(list, (row.expected));
    }
}

// Input for addTurnPhrase called directly, without the rest of the maneuver phrase. No row sets a
// lane field, so the keep rows have no lane to name and say their side on either voice.
struct TurnRow {
    const char* what;
    int turnKind;
    int direction;
    // -1 is the next junction. Without a side, "next" stops after "risteys", but a counted
    // junction takes the left: ordinal 2 with direction 0 ends in 219.
    int ordinal;
    uint32_t flags;
    bool tts;
    Items expected;
};

TEST_F(Maneuver, TurnPhrase) {
    // The rows show the order of the choices. Straight on and the current road come first and
    // ignore the ordinal (direction 2 with ordinal 3 is still 179, 180). A valid ordinal comes
    // next and overrides the kind, even kind 0. Only then does the kind decide, and kinds 0 and 6
    // say nothing.
    const TurnRow rows[] = {
        {"straight on first", 2, 2, 3, 0, false, {tok(179 /* jatka */), tok(180 /* suoraan */)}},
        {"current road", 2, 4, -1, 0, false, {tok(179), tok(177 /* nykyistä tietä */)}},
        {"next junction right", 2, 3, -1, 0, false,
         {tok(127 /* valitse seuraava */), tok(346 /* risteys */), tok(139 /* oikealle */)}},
        {"next junction left", 0, 1, -1, 0, false, {tok(127), tok(346), tok(219 /* vasemmalle */)}},
        {"next junction, no side", 0, 0, -1, 0, false, {tok(127), tok(346)}},
        {"second junction right", 0, 3, 2, 0, false, {tok(130 /* valitse toinen */), tok(346), tok(139)}},
        {"second junction, no side: left", 0, 0, 2, 0, false, {tok(130), tok(346), tok(219)}},
        {"ordinal 11 is none", 2, 3, 11, 0, false, {tok(112 /* käänny oikealle */)}},
        {"ordinal -3 is none", 2, 1, -3, 0, false, {tok(113 /* käänny vasemmalle */)}},
        {"bear right", 1, 3, 0, 0, false, {tok(114 /* kaarra oikealle */)}},
        {"bear left", 1, 1, 0, 0, false, {tok(115 /* kaarra vasemmalle */)}},
        {"sharp right", 3, 3, 0, 0, false, {tok(118 /* jyrkkä käännös oikealle */)}},
        {"sharp, no side", 3, 0, 0, 0, false, {tok(119 /* jyrkkä käännös vasemmalle */)}},
        {"straight-on kind, right", 4, 3, 0, 0, false, {tok(179), tok(139)}},
        {"straight-on kind, left", 4, 1, 0, 0, false, {tok(179), tok(219)}},
        {"straight-on kind, no side", 4, 0, 0, 0, false, {tok(179), tok(180)}},
        {"keep left with no lane named, synthetic", 5, 1, 0, FLAG_LANE_GUIDANCE, true,
         {tok(121 /* pysyttele vasemmalla */)}},
        {"keep left with lanes, recorded", 5, 1, 0, FLAG_LANE_GUIDANCE, false, {tok(121 /* pysyttele vasemmalla */)}},
        {"keep right, synthetic, no lanes", 5, 3, 0, 0, true, {tok(120 /* pysyttele oikealla */)}},
        {"unknown kind", 6, 3, 0, 0, false, {}},
        {"no kind", 0, 3, 0, 0, false, {}},
    };
    for (const TurnRow& row : rows) {
        SCOPED_TRACE(row.what);
        clear();
        useTtsVoice(row.tts);
        GuideInstruction r = record(3, row.direction, row.flags);
        r.turnKind = row.turnKind;
        r.ordinal = static_cast<int16_t>(row.ordinal);
        finnish::Utterance u = utteranceOf(list, &r);
        finnish::addTurnPhrase(&u);
        EXPECT_ITEMS(list, (row.expected));
    }
}

// Chained and First differ only in the opening words of types 8 and 9: 258 for 145, and 319 for
// 146. Type 10 opens with 147 and 145 either way. Direction 3 adds "oikealla", 1 adds
// "vasemmalla", and 0 and 2 add no side.
TEST_F(Maneuver, ArrivalPhrase) {
    struct Row {
        unsigned type;
        int direction;
        int chained;
        Items expected;
    };
    const Row rows[] = {
        {8, 3, 1, {tok(258 /* määränpäähän */), tok(320 /* oikealla */)}},
        {8, 1, 0, {tok(145 /* määränpää */), tok(220 /* vasemmalla */)}},
        {9, 0, 0, {tok(146 /* väliaikainen */), tok(145)}},
        {9, 1, 1, {tok(319 /* väliaikaiseen */), tok(145), tok(220)}},
        {10, 2, 1, {tok(147 /* lopullinen */), tok(145)}},
        {10, 3, 0, {tok(147), tok(145), tok(320)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << "/" << row.direction << "/" << row.chained);
        clear();
        GuideInstruction r = record(row.type, row.direction);
        finnish::Utterance u = utteranceOf(list, &r);
        finnish::addArrivalPhrase(&u, row.chained ? Arrival::Chained : Arrival::First);
        EXPECT_ITEMS(list, (row.expected));
    }
}

// Each row is spoken twice, since Finnish needs another case form of the same word after
// "lähestytään" than after words that lead towards a place.
struct RoadTypeRow {
    const char* what;
    uint32_t flags;
    bool roundaboutBefore;
    TokenId approaching;  // type 17
    TokenId heading;      // types 16 and 19
    bool roundaboutAfter;
};

// Where a follow-the-signs, approaching or route-joins record leads.
TEST_F(Maneuver, RoadTypeWordWithoutNames) {
    // Where two flags are set, the motorway wins over the lights, the lights over the roundabout,
    // and the roundabout over parking unless it was said before. If no flag gives a word, the
    // motorway word 151 is used, unlike an entry of type 12, which then says nothing.
    const RoadTypeRow rows[] = {
        {"motorway", FLAG_MOTORWAY | FLAG_TRAFFIC_LIGHTS, false, 151 /* moottoritielle */, 151, false},
        {"lights", FLAG_TRAFFIC_LIGHTS | FLAG_ROUNDABOUT, false, 327 /* liikennevaloja */, 168 /* liikennevaloissa */, false},
        {"roundabout", FLAG_ROUNDABOUT | FLAG_PARKING, false, 324 /* liikenneympyrää */, 163 /* liikenneympyrään */, true},
        {"roundabout said, parking", FLAG_ROUNDABOUT | FLAG_PARKING, true, 326 /* parkkipaikaa */, 161 /* parkkipaikalle */, true},
        {"roundabout said, nothing else", FLAG_ROUNDABOUT, true, 151, 151, true},
        {"toll station", FLAG_TOLL_STATION, false, 174 /* tietulliasemaa */, 171 /* tietulliasemalle */, false},
        {"petrol station", FLAG_PETROL_STATION, false, 325 /* huoltoasemaa */, 162 /* huoltoasemalle */, false},
        {"city centre", FLAG_CITY_CENTRE, false, 176 /* kaupungin keskustaa */, 172 /* kaupungin keskustaan */, false},
        {"airport", FLAG_AIRPORT, false, 173 /* lentokenttää */, 159 /* lentokentälle */, false},
        {"motorway entrance", FLAG_MOTORWAY_ENTRANCE, false, 175 /* moottoritien tuloliittymää */,
         323 /* moottoritien tuloliittymään */, false},
        {"no flags", 0, false, 151, 151, false},
        {"bridge, end of road, landmark", FLAG_BRIDGE | FLAG_END_OF_ROAD | FLAG_LANDMARK, false, 151, 151, false},
    };
    for (const RoadTypeRow& row : rows) {
        // Both headings get a fresh utterance. If it were shared, the roundabout row would set
        // roundaboutSaid in the first pass and the second would say parking (161) instead of 163.
        for (int approaching : {1, 0}) {
            SCOPED_TRACE(std::string(row.what) + (approaching ? ", approaching" : ", heading"));
            clear();
            GuideInstruction r = record(approaching ? 17 : 16, 0, row.flags);
            finnish::Utterance u = utteranceOf(list, &r);
            u.roundaboutSaid = row.roundaboutBefore;
            finnish::addRoadTypePhrase(&u, approaching ? Heading::Approaching : Heading::Towards);
            EXPECT_ITEMS(list, ({tok(approaching ? row.approaching : row.heading)}));
            // The record has no road number, street or signpost, so a road type word must not
            // count as a name.
            EXPECT_FALSE(u.namesSaid);
            EXPECT_EQ(u.roundaboutSaid, row.roundaboutAfter);
        }
    }
}

TEST_F(Maneuver, RoadTypeNamesReplaceTheWord) {
    // The airport flag is set in all three steps as a decoy: its words 173 and 159 must not be
    // heard once there is a name.
    GuideInstruction r = record(17, 0, FLAG_AIRPORT);
    setText(r.roadNumber, u"E18");
    finnish::Utterance u = utteranceOf(list, &r);
    finnish::addRoadTypePhrase(&u, Heading::Approaching);
    // Approaching a road gives the bare number, without the "tielle" that heading for one puts in
    // front.
    EXPECT_ITEMS(list, ({tok(232 /* E */), tok(18 /* kahdeksantoista */)}));
    EXPECT_TRUE(u.namesSaid);

    // Heading for a road: "tielle" first; a street name follows with its separator.
    clear();
    r = record(16, 0, FLAG_AIRPORT);
    setText(r.roadNumber, u"4");
    setText(r.streetName, u"Hämeentie");
    u = utteranceOf(list, &r);
    finnish::addRoadTypePhrase(&u, Heading::Towards);
    EXPECT_ITEMS(list, ({tok(316 /* tielle */), tok(153 /* valtatielle */), tok(4 /* neljä */), txt(u", Hämeentie")}));
    // This is in line with "follow the signs to road 4" in NamesPartShapes, where the names are
    // spoken only once and the result is 0.
    EXPECT_TRUE(u.namesSaid);

    // A signpost alone is a name too.
    clear();
    // Type 19 uses the same heading as type 16. With no road number there is no "tielle" either,
    // and the signpost text keeps its leading comma although nothing precedes it in the list.
    r = record(19, 0, FLAG_AIRPORT);
    setText(r.signpostText, u"Lahti");
    u = utteranceOf(list, &r);
    finnish::addRoadTypePhrase(&u, Heading::Towards);
    EXPECT_ITEMS(list, ({txt(u", Lahti")}));
    EXPECT_TRUE(u.namesSaid);
}

}  // namespace
