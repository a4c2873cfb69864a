// The spoken guidance utterance: fixed announcements, the order of the parts of the first
// record, chained records with their connectives, and the end-of-utterance form.
#include "guidance/sequence.h"

#include <string>
#include <vector>

#include "guidance/records.h"

namespace {

using namespace testsupport;
using guidancetest::record;
using finnish::TokenId;
using guidancetest::setMetres;

class Sequence : public ModuleTest {
  protected:
    int speak(const std::vector<GuideInstruction>& records) {
        return langlib_guideInstructionsAsTokens(list, records.data(), static_cast<unsigned>(records.size()));
    }
    static GuideInstruction turnRight() {
        GuideInstruction r = record(3, DIRECTION_RIGHT);
        r.turnKind = TURN_TURN;
        setMetres(&r, 300);
        return r;
    }
};

TEST_F(Sequence, TurnWithDistanceAndChainedArrival) {
    EXPECT_EQ(speak({turnRight()}), 1);
    EXPECT_ITEMS(list, ({tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
                         tok(298 /* käänny oikealle, closing */)}));

    clear();
    negligible(true);
    EXPECT_EQ(speak({turnRight()}), 1);
    EXPECT_ITEMS(list, ({tok(298)}));

    // Only the last token of the whole utterance takes its closing form.
    clear();
    negligible(false);
    GuideInstruction arrive = record(8, DIRECTION_LEFT);
    setMetres(&arrive, 100);
    EXPECT_EQ(speak({turnRight(), arrive}), 1);
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112 /* käänny oikealle */), pauseItem(),
                         tok(144 /* sitten */), tok(258 /* määränpäähän */), tok(310 /* vasemmalla, closing */)}));
}

// The voice decides the closing form (and with it the result) and whether lane advice is
// spoken; the rest of the utterance is the same on both.
TEST_F(Sequence, ExamplesOnBothVoices) {
    GuideInstruction onRoad = record(0);
    setText(onRoad.roadNumber, u"4");
    onRoad.distance = Distance{FORMAT_WHOLE, UNIT_KILOMETRE, 5, 0, 0};
    GuideInstruction arrive = record(8, DIRECTION_LEFT);
    GuideInstruction lights = turnRight();
    lights.flags = FLAG_TRAFFIC_LIGHTS;
    lights.featureOrdinal = 2;
    setText(lights.streetName, u"Hämeentie");
    GuideInstruction keep = record(3, DIRECTION_LEFT, FLAG_LANE_GUIDANCE);
    keep.turnKind = TURN_KEEP;
    keep.laneSide = LANE_SIDE_LEFT;
    keep.laneCount = 2;
    struct Row {
        const char* what;
        std::vector<GuideInstruction> records;
        bool negligibleAnswer;
        Items recorded;
        int recordedResult;
        Items synthetic;
        int syntheticResult;
    };
    const Row rows[] = {
        {"turn after 300 m", {turnRight()}, false,
         {tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
          tok(298 /* käänny oikealle, closing */)}, 1,
         {tok(30), tok(87), tok(182), pauseItem(), tok(112 /* käänny oikealle */)}, 1},
        {"continue on road 4 for 5 km", {onRoad}, false,
         {tok(179 /* jatka */), tok(316 /* tielle */), tok(153 /* valtatielle */), tok(4 /* neljä */), pauseItem(),
          tok(5 /* viisi */), tok(86 /* kilometriä */)}, 0,
         {tok(179), tok(316), tok(153), tok(4), pauseItem(), tok(5), tok(86)}, 1},
        {"turn, then arrive on the left", {turnRight(), arrive}, false,
         {tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(144 /* sitten */),
          tok(258 /* määränpäähän */), tok(310 /* vasemmalla, closing */)}, 1,
         {tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(144), tok(258),
          tok(220 /* vasemmalla */)}, 1},
        {"turn at the second lights", {lights}, false,
         {tok(30), tok(87), tok(182), pauseItem(), tok(112), tok(187 /* toisella */), tok(168 /* liikennevaloissa */),
          txt(u", Hämeentie")}, 0,
         {tok(30), tok(87), tok(182), pauseItem(), tok(112), tok(187), tok(168), txt(u", Hämeentie")}, 1},
        {"keep left on two lanes", {keep}, true,
         {tok(121 /* pysyttele vasemmalla */)}, 0,
         {tok(347 /* pysyttele */), tok(51 /* kahdella */), tok(220), tok(340 /* kaistalla */)}, 1},
    };
    for (const Row& row : rows) {
        for (bool tts : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (tts ? ", synthetic voice" : ", recorded voice"));
            clear();
            useTtsVoice(tts);
            negligible(row.negligibleAnswer);
            EXPECT_EQ(speak(row.records), tts ? row.syntheticResult : row.recordedResult);
            EXPECT_ITEMS(list, (tts ? row.synthetic : row.recorded));
        }
    }
}

TEST_F(Sequence, CountZeroOrOneSpeaksTheFirstRecordAlone) {
    const GuideInstruction first = turnRight();
    for (unsigned count : {0u, 1u}) {
        SCOPED_TRACE(count);
        clear();
        EXPECT_EQ(langlib_guideInstructionsAsTokens(list, &first, count), 1);
        EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(298)}));
    }
}

TEST_F(Sequence, ContinueOnRoadThenNominativeDistance) {
    GuideInstruction r = record(0);
    setText(r.roadNumber, u"4");
    r.distance = Distance{FORMAT_WHOLE, UNIT_KILOMETRE, 5, 0, 0};
    EXPECT_EQ(speak({r}), 0);  // 86 has no closing form
    EXPECT_ITEMS(list, ({tok(179 /* jatka */), tok(316 /* tielle */), tok(153 /* valtatielle */), tok(4 /* neljä */),
                         pauseItem(), tok(5 /* viisi */), tok(86 /* kilometriä */)}));

    // Without names no pause stands between the verb and the distance.
    clear();
    setText(r.roadNumber, u"");
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(179), tok(5), tok(86)}));
}

TEST_F(Sequence, FixedAnnouncementsAreOneTokenAndNothingElse) {
    struct Row {
        uint32_t type;
        uint32_t subType;
        TokenId token;
    };
    const Row rows[] = {
        {7, 1, 341 /* tarkista suuntasi */},
        {7, 0, 227 /* tee u-käännös, kun se on mahdollinen */},
        {7, 2, 227},
        {20, 0, 224 /* GPS-sijainti menetetty */},
        {21, 0, 226 /* lasketaan reitti */},
        {22, 0, 225 /* lasketaan reitti uudelleen */},
        {23, 0, 222 /* nopeusrajoitus ylitetty */},
        {24, 0, 203 /* reittisi on muuttunut */},
        {25, 1, 221 /* laske uudelleen painamalla OK */},
        {26, 0, 223 /* äänenvoimakkuus muutettu */},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        clear();
        subhost::resetHost();
        GuideInstruction first = record(row.type, DIRECTION_RIGHT, FLAG_TRAFFIC_LIGHTS);
        first.subType = row.subType;
        setText(first.streetName, u"Hämeentie");
        EXPECT_EQ(speak({first, turnRight(), turnRight()}), 1);
        EXPECT_ITEMS(list, ({tok(row.token)}));
        // Not even the distance is asked about.
        EXPECT_EQ(subhost::slotCounters().calls[0], 0);
    }
}

// The host's own answer to the single addToken is the result, whatever it is.
int LANGLIB_CALL addTokenAnsweringSeven(TokenList* list, int tokenId) {
    subhost::hostInterface().addToken(list, tokenId);
    return 7;
}

TEST_F(Sequence, FixedAnnouncementPassesTheHostsResultThrough) {
    HostInterface host = subhost::hostInterface();
    host.addToken = addTokenAnsweringSeven;
    ASSERT_EQ(langlib_init(&host), 1);
    EXPECT_EQ(speak({record(24)}), 7);
    EXPECT_ITEMS(list, ({tok(203 /* reittisi on muuttunut */)}));

    // An ordinary utterance still ends with the closing form's result.
    clear();
    EXPECT_EQ(speak({turnRight()}), 1);
}

TEST_F(Sequence, FeatureWordComesBeforeTheNames) {
    GuideInstruction r = turnRight();
    r.flags = FLAG_TRAFFIC_LIGHTS;
    r.featureOrdinal = 2;
    setText(r.streetName, u"Hämeentie");
    EXPECT_EQ(speak({r}), 0);  // 168 has no closing form
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112 /* käänny oikealle */),
                         tok(187 /* toisella */), tok(168 /* liikennevaloissa */), txt(u", Hämeentie")}));

    clear();
    negligible(true);
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(112), tok(187), tok(168), txt(u", Hämeentie")}));
}

TEST_F(Sequence, ArrivalEndsWithDistanceAndDestination) {
    GuideInstruction r = record(8);
    setMetres(&r, 300);
    setText(r.destinationName, u"Kauppatori");
    EXPECT_EQ(speak({r}), 0);  // 181 has no closing form
    EXPECT_ITEMS(list, ({tok(145 /* määränpää */), tok(30), tok(87), tok(181 /* päässä */), txt(u": Kauppatori")}));

    // Approaching a feature also speaks its distance last, in the nominative.
    clear();
    r = record(17, 0, FLAG_ROUNDABOUT);
    setMetres(&r, 300);
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(184 /* lähestytään */), tok(324 /* liikenneympyrää */), tok(40 /* kolmesataa */),
                         tok(88 /* metriä */)}));
}

TEST_F(Sequence, OtherTypesSpeakQualifiersBeforeTheManeuver) {
    // Nothing to qualify: one pause, not two.
    GuideInstruction r = record(13, DIRECTION_RIGHT);
    setMetres(&r, 300);
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(116 /* liity oikealle */)}));

    clear();
    r.flags = FLAG_ROUNDABOUT;
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(40), tok(88), pauseItem(), tok(141 /* liikenneympyrässä */), pauseItem(), tok(116)}));

    // A type beyond the table has no words of its own but still its names.
    clear();
    r = record(40);
    setMetres(&r, 300);
    setText(r.streetName, u"Hämeentie");
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(40), tok(88), pauseItem(), txt(u", "), txt(u"Hämeentie")}));
}

TEST_F(Sequence, RoundaboutIsNamedOnce) {
    GuideInstruction r = record(4, DIRECTION_RIGHT, FLAG_ROUNDABOUT);
    r.ordinal = 2;
    setMetres(&r, 300);
    EXPECT_EQ(speak({r}), 1);
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(130 /* valitse toinen */), tok(257 /* ulos */),
                         tok(126 /* liittymä */), tok(139 /* oikealle */), tok(306 /* liikenneympyrässä, closing */)}));
}

// An ordinal outside the series is none given, for the maneuver, the feature and the lane.
TEST_F(Sequence, OrdinalsOutsideTheSeriesAreNone) {
    negligible(true);
    GuideInstruction exit = record(4, DIRECTION_RIGHT, FLAG_ROUNDABOUT);
    exit.ordinal = 300;
    exit.featureOrdinal = 300;
    EXPECT_EQ(speak({exit}), 1);
    EXPECT_ITEMS(list, ({tok(123 /* poistu oikealle */), tok(306 /* liikenneympyrässä, closing */)}));

    clear();
    GuideInstruction turn = record(3, DIRECTION_LEFT, FLAG_PARKING);
    turn.turnKind = TURN_TURN;
    turn.ordinal = -300;
    turn.featureOrdinal = -4;
    GuideInstruction lane = record(15, DIRECTION_RIGHT);
    lane.ordinal = 11;
    EXPECT_EQ(speak({turn, lane}), 0);
    EXPECT_ITEMS(list, ({tok(113 /* käänny vasemmalle */), tok(167 /* parkkipaikalla */), pauseItem(),
                         tok(142 /* ja sitten */), tok(128 /* valitse */), tok(318 /* oikea */), tok(317 /* kaista */)}));
}

// Entries and follow-the-signs records speak the road in their maneuver words; a feature
// flag must not make the street and signpost follow a second time.
TEST_F(Sequence, NamesAreNotSpokenTwice) {
    GuideInstruction r = record(16, DIRECTION_RIGHT, FLAG_TRAFFIC_LIGHTS);
    setText(r.roadNumber, u"4");
    setText(r.streetName, u"Hämeentie");
    setText(r.signpostText, u"Lahti");
    negligible(true);
    EXPECT_EQ(speak({r}), 0);  // 139 has no closing form
    EXPECT_ITEMS(list, ({tok(183 /* seuraa viittoja */), tok(316 /* tielle */), tok(153 /* valtatielle */),
                         tok(4 /* neljä */), txt(u", Hämeentie"), txt(u", Lahti"), tok(139 /* oikealle */)}));

    // The same with the distance spoken: D, P, M0, J and still no second names.
    clear();
    negligible(false);
    guidancetest::setMetres(&r, 300);
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(183), tok(316), tok(153),
                         tok(4), txt(u", Hämeentie"), txt(u", Lahti"), tok(139)}));

    // An entry onto a numbered road; the side word 219 has no closing form either.
    clear();
    r = record(12, DIRECTION_LEFT, FLAG_PARKING);
    setMetres(&r, 300);
    setText(r.roadNumber, u"E18");
    setText(r.streetName, u"Hämeentie");
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(150 /* siirry tielle */), tok(232 /* E */),
                         tok(18 /* kahdeksantoista */), txt(u", Hämeentie"), tok(219 /* vasemmalle */)}));

    // An entry by its exit number has not named the road: the names follow the qualifier.
    clear();
    r = record(12, DIRECTION_LEFT, FLAG_PARKING);
    setText(r.exitNumber, u"7");
    setText(r.streetName, u"Hämeentie");
    negligible(true);
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(257 /* ulos */), tok(196 /* poistu liittymästä */), tok(7 /* seitsemän */),
                         tok(219), txt(u", Hämeentie")}));

    // Chained, the same holds.
    clear();
    r = record(19, DIRECTION_RIGHT, FLAG_CITY_CENTRE);
    setText(r.signpostText, u"Lahti");
    GuideInstruction first = turnRight();
    EXPECT_EQ(speak({first, r}), 0);
    EXPECT_ITEMS(list, ({tok(112), pauseItem(), tok(142 /* ja sitten */), tok(185 /* reitti liittyy */),
                         txt(u", Lahti"), tok(139)}));

    // A street alone is a name too; a compass suffix without a road number is not spoken.
    clear();
    r = record(17, DIRECTION_RIGHT, FLAG_TRAFFIC_LIGHTS);
    setText(r.streetName, u"Hämeentie");
    setText(r.roadDirection, u"N");
    speak({r});
    EXPECT_ITEMS(list, ({tok(184 /* lähestytään */), txt(u", Hämeentie"), tok(139)}));

    // With no names at all the feature word stands in the maneuver words and N adds nothing.
    clear();
    r = record(16, DIRECTION_STRAIGHT, FLAG_TRAFFIC_LIGHTS);
    EXPECT_EQ(speak({r}), 0);
    EXPECT_ITEMS(list, ({tok(183), tok(168 /* liikennevaloissa */)}));
}

TEST_F(Sequence, ConnectiveOfAChainedRecord) {
    struct Row {
        const char* what;
        uint32_t type;
        int turnKind;
        int ordinal;
        bool negligibleAnswer;
        TokenId connective;
    };
    const Row rows[] = {
        {"continue", 0, 0, 3, false, 144 /* sitten */},
        {"arrival", 9, 0, 2, true, 144},
        {"keep, immediate", 3, 5, 0, true, 256 /* ja */},
        {"keep, later", 3, 5, 0, false, 142 /* ja sitten */},
        {"turn", 3, 2, 2, true, 144},
        {"u-turn", 6, 0, 0, false, 256},
        {"entry", 12, 0, 0, false, 256},
        {"exit, second", 4, 0, 2, false, 256},
        {"exit, next", 4, 0, -1, false, 256},
        {"exit, none", 4, 0, 0, true, 142},
        {"exit, ordinal 11 is none", 4, 0, 11, false, 142},
        {"exit, ordinal -2 is none", 4, 0, -2, false, 142},
        {"lane, ordinal 32767 is none", 15, 0, 32767, false, 142},
        {"lane, ordinal 10", 15, 0, 10, false, 256},
        {"announcement, none", 7, 0, 0, false, 142},
        {"type 40, second", 40, 0, 2, false, 256},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clear();
        subhost::settings().negligible = subhost::Negligible::Script;
        subhost::settings().script = row.negligibleAnswer ? "1" : "0";
        GuideInstruction r = record(row.type);
        r.turnKind = row.turnKind;
        r.ordinal = static_cast<int16_t>(row.ordinal);
        finnish::Utterance u = guidancetest::utteranceOf(list, &r);
        finnish::addFollowingInstruction(&u);
        ASSERT_GE(list->count, 1);
        EXPECT_EQ(list->items[0].kind, subhost::ItemKind::Token);
        EXPECT_EQ(list->items[0].value, row.connective);
    }
}

TEST_F(Sequence, ChainedRecordsInWhole) {
    GuideInstruction keep = record(3, DIRECTION_LEFT);
    keep.turnKind = TURN_KEEP;
    setMetres(&keep, 300);
    GuideInstruction exit = record(4, DIRECTION_RIGHT);
    exit.ordinal = 2;
    setMetres(&exit, 300);

    // The host answers for the first record, then for the chained keep.
    subhost::settings().negligible = subhost::Negligible::Script;
    subhost::settings().script = "11";
    speak({turnRight(), keep, exit});
    EXPECT_ITEMS(list, ({tok(112 /* käänny oikealle */), pauseItem(), tok(256 /* ja */),
                         tok(121 /* pysyttele vasemmalla */), pauseItem(), tok(256), tok(130 /* valitse toinen */),
                         tok(257 /* ulos */), tok(126 /* liittymä */), tok(139 /* oikealle */)}));

    // A chained distance is spoken only on request, before the maneuver.
    clear();
    subhost::resetHost();
    speak({turnRight(), keep});
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(142 /* ja sitten */),
                         tok(121)}));

    clear();
    keep.flags = FLAG_SPEAK_DISTANCE;
    speak({turnRight(), keep});
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(142),
                         tok(30), tok(87), tok(182), tok(121)}));

    // A requested distance that the host finds negligible is left out, and the keep is
    // then immediate: "ja".
    clear();
    subhost::settings().negligible = subhost::Negligible::Script;
    subhost::settings().script = "01";
    speak({turnRight(), keep});
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(256), tok(121)}));
}

TEST_F(Sequence, ChainedArrivalAndFeatureRecords) {
    negligible(true);
    GuideInstruction arrive = record(9, DIRECTION_RIGHT, FLAG_SPEAK_DISTANCE | FLAG_TRAFFIC_LIGHTS);
    setText(arrive.streetName, u"Hämeentie");
    setText(arrive.destinationName, u"Kauppatori");
    speak({turnRight(), arrive});
    // After the arrival words only the names: no qualifier, no destination text.
    EXPECT_ITEMS(list, ({tok(112), pauseItem(), tok(144 /* sitten */), tok(319 /* väliaikaiseen */),
                         tok(145 /* määränpää */), tok(320 /* oikealla */), txt(u", Hämeentie")}));

    clear();
    negligible(false);
    setMetres(&arrive, 300);
    speak({turnRight(), arrive});
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(144), tok(319),
                         tok(145), tok(320), tok(30), tok(87), tok(181 /* päässä */), txt(u", Hämeentie")}));

    // A feature record: the feature word, then the names.
    clear();
    GuideInstruction lights = turnRight();
    lights.flags = FLAG_TRAFFIC_LIGHTS;
    setText(lights.streetName, u"Hämeentie");
    speak({turnRight(), lights});
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(144), tok(112),
                         tok(168 /* liikennevaloissa */), txt(u", Hämeentie")}));

    // A chained announcement is no fixed answer: connective and names only.
    clear();
    GuideInstruction announcement = record(7, 0);
    setText(announcement.streetName, u"Hämeentie");
    speak({turnRight(), announcement});
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(142 /* ja sitten */),
                         txt(u", "), txt(u"Hämeentie")}));
}

TEST_F(Sequence, LandmarkOncePerRecordAndCall) {
    useTtsVoice();
    negligible(true);
    GuideInstruction r = turnRight();
    guidancetest::setBankLandmark(&r);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        clear();
        EXPECT_EQ(speak({r}), 1);
        EXPECT_ITEMS(list, ({tok(112 /* käänny oikealle */), tok(368 /* pankin */), txt(u" kohdalla")}));
    }
    clear();
    speak({r, r});
    EXPECT_ITEMS(list, ({tok(112), tok(368), txt(u" kohdalla"), pauseItem(), tok(144 /* sitten */), tok(112),
                         tok(368), txt(u" kohdalla")}));

    // Qualifiers first: the reference comes from them and the maneuver adds none.
    clear();
    negligible(false);
    GuideInstruction merge = record(13, DIRECTION_RIGHT);
    setMetres(&merge, 300);
    guidancetest::setBankLandmark(&merge);
    speak({merge});
    EXPECT_ITEMS(list, ({tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(368), txt(u" kohdalla"),
                         pauseItem(), tok(116 /* liity oikealle */)}));
}

}  // namespace
