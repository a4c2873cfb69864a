// Every maneuver type and modifier of an OSRM step, as the Finnish the module speaks for it.
#include "osrm_steps.h"

namespace {

using namespace osrmtest;

// One case of the big table. The leg goes to speak() with the index of its last step, so the
// maneuver under test has to stand last; a step added behind it would be announced in its place. A
// depart row has a single step, because a start has no step before it to give a distance.
struct Row {
    const char* what;
    Leg leg;  // the step before (its length is the distance to the maneuver), the step, any after
    // Expected text in full, compared character by character, pauses included. " | " marks a pause
    // between phrases: the item test further down gets a pause item at the same place, between
    // "kolmensadan metrin jälkeen" and "käänny vasemmalle".
    const char* spoken;
    // Bit flags of what the announcement could not say, combined with | as in the train row. A row
    // that leaves the field out still makes a claim: it expects an announcement without gaps,
    // because 0 is compared like any other value.
    uint32_t gaps = 0;
};

// The step before a maneuver: only its length matters.
StepData before(double metres) { return step("turn", "left").named("Aleksanterinkatu").distance(metres); }

// The table is a static inside a function, so it is built once, on the first call, after the
// helpers it uses are ready, and the returned reference stays valid until the program ends.
// Nothing may change it, since it is shared by whoever calls.
const std::vector<Row>& rows() {
    // Worked values: 300 m before a turn is "kolmensadan metrin jälkeen", 1500 m is "yhden pilkku
    // viiden kilometrin jälkeen". A plain "new name" gives its own length instead, 2400 m as
    // "kaksi pilkku neljä kilometriä". Of several refs or exit refs the first is spoken: "E12;3"
    // gives E12, "4A;4B" gives 4A. A straight merge goes left in right-hand traffic and right in
    // left-hand traffic; an off ramp without modifier leaves right or left respectively. Exit 10
    // still has its ordinal, exit 12 falls back to the side and a gap. Bearing 337 is half a
    // degree short of 337.5, where north would begin, so it is north-west.
    static const std::vector<Row> r = {
        {"turn right", {before(300), step("turn", "right").named("Hämeentie")}, "kolmensadan metrin jälkeen | käänny oikealle, Hämeentie"},
        {"turn left", {before(300), step("turn", "left").named("Hämeentie")}, "kolmensadan metrin jälkeen | käänny vasemmalle, Hämeentie"},
        {"turn sharp right", {before(300), step("turn", "sharp right").named("Hämeentie")}, "kolmensadan metrin jälkeen | jyrkkä käännös oikealle, Hämeentie"},
        {"turn sharp left", {before(300), step("turn", "sharp left").named("Hämeentie")}, "kolmensadan metrin jälkeen | jyrkkä käännös vasemmalle, Hämeentie"},
        {"turn slight right", {before(300), step("turn", "slight right").named("Hämeentie")}, "kolmensadan metrin jälkeen | kaarra oikealle, Hämeentie"},
        {"turn slight left", {before(300), step("turn", "slight left").named("Hämeentie")}, "kolmensadan metrin jälkeen | kaarra vasemmalle, Hämeentie"},
        {"turn straight", {before(300), step("turn", "straight").named("Hämeentie")}, "kolmensadan metrin jälkeen | jatka suoraan, Hämeentie"},
        {"turn uturn", {before(300), step("turn", "uturn").named("Hämeentie")}, "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie"},
        {"turn without modifier", {before(300), step("turn").named("Hämeentie")}, "kolmensadan metrin jälkeen | jatka suoraan, Hämeentie"},
        {"turn, unknown modifier", {before(300), step("turn", "around").named("Hämeentie")}, "kolmensadan metrin jälkeen | jatka suoraan, Hämeentie", osrm::kGapUnknownModifier},
        {"end of road right", {before(300), step("end of road", "right").named("Hämeentie")}, "kolmensadan metrin jälkeen | käänny oikealle tien päässä, Hämeentie"},
        {"end of road left", {before(300), step("end of road", "left").named("Hämeentie")}, "kolmensadan metrin jälkeen | käänny vasemmalle tien päässä, Hämeentie"},
        {"end of road uturn", {before(300), step("end of road", "uturn").named("Hämeentie")}, "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie"},
        {"end of road onto a numbered road", {before(300), step("end of road", "left").named("Turuntie").refs("110")}, "kolmensadan metrin jälkeen | käänny vasemmalle tien päässä, Turuntie", osrm::kGapRoadNumberAtFeature},
        {"continue straight", {before(300), step("continue", "straight").named("Mannerheimintie")}, "kolmensadan metrin jälkeen | jatka suoraan, Mannerheimintie"},
        {"continue left", {before(300), step("continue", "left").named("Mannerheimintie")}, "kolmensadan metrin jälkeen | käänny vasemmalle, Mannerheimintie"},
        {"continue slight right", {before(300), step("continue", "slight right").named("Mannerheimintie")}, "kolmensadan metrin jälkeen | kaarra oikealle, Mannerheimintie"},
        {"continue uturn", {before(300), step("continue", "uturn").named("Mannerheimintie")}, "kolmensadan metrin jälkeen | tee u-käännös, Mannerheimintie"},
        {"new name", {before(300), step("new name", "straight").named("Hämeenlinnanväylä").distance(2400)}, "jatka, Hämeenlinnanväylä | kaksi pilkku neljä kilometriä"},
        {"new name bending", {before(300), step("new name", "slight left").named("Hämeenlinnanväylä")}, "kolmensadan metrin jälkeen | kaarra vasemmalle, Hämeenlinnanväylä"},
        {"merge left", {before(300), step("merge", "slight left").named("Kehä I").refs("101")}, "kolmesataa metriä | liity vasemmalle , , tielle valtatielle sata yksi, Kehä I"},
        {"merge right", {before(300), step("merge", "slight right").refs("E18")}, "kolmesataa metriä | liity oikealle , , tielle E kahdeksantoista"},
        {"merge straight, right-hand traffic", {before(300), step("merge", "straight").refs("E18")}, "kolmesataa metriä | liity vasemmalle , , tielle E kahdeksantoista"},
        {"merge straight, left-hand traffic", {before(300), step("merge", "straight").refs("M4").leftHand()}, "kolmesataa metriä | liity oikealle , , tielle M neljä"},
        {"on ramp right with ref", {before(300), step("on ramp", "right").refs("E18").towards("E18: Turku, Espoo")}, "kolmensadan metrin jälkeen | käänny oikealle , , tielle E kahdeksantoista, Turku, Espoo"},
        {"on ramp slight left without ref", {before(300), step("on ramp", "slight left").towards("Lahti")}, "kolmensadan metrin jälkeen | kaarra vasemmalle moottoritien tuloliittymässä, Lahti"},
        {"on ramp straight", {before(300), step("on ramp", "straight").refs("E75")}, "kolmensadan metrin jälkeen | kaarra oikealle , , tielle E seitsemänkymmentä viisi"},
        {"off ramp right", {before(1500), step("off ramp", "slight right").exitRefs("4A;4B").towards("Kehä I")}, "yhden pilkku viiden kilometrin jälkeen | poistu oikealle, Kehä I | ulos liittymässä neljä A"},
        {"off ramp left", {before(800), step("off ramp", "slight left").exitRefs("12").towards("101: Vantaa")}, "kahdeksansadan metrin jälkeen | poistu vasemmalle, 101, Vantaa | ulos liittymässä kaksitoista"},
        {"off ramp, no modifier, right-hand", {before(800), step("off ramp").towards("Pasila")}, "kahdeksansadan metrin jälkeen | poistu oikealle, Pasila"},
        {"off ramp, no modifier, left-hand", {before(800), step("off ramp").towards("Dover").leftHand()}, "kahdeksansadan metrin jälkeen | poistu vasemmalle, Dover"},
        {"ramp (obsolete)", {before(800), step("ramp", "right").exitRefs("7")}, "kahdeksansadan metrin jälkeen | poistu oikealle | ulos liittymässä seitsemän"},
        {"fork left", {before(500), step("fork", "slight left").refs("E12;3").named("Hämeenlinnanväylä")}, "viidensadan metrin jälkeen | pysyttele vasemmalla , , tielle E kaksitoista, Hämeenlinnanväylä"},
        {"fork right", {before(500), step("fork", "right").named("Tuusulanväylä")}, "viidensadan metrin jälkeen | pysyttele oikealla, Tuusulanväylä"},
        {"fork straight", {before(500), step("fork", "straight").named("Tuusulanväylä")}, "viidensadan metrin jälkeen | jatka suoraan, Tuusulanväylä"},
        {"use lane, two left of four", {before(400), step("use lane", "straight").lanes("++--")}, "neljänsadan metrin jälkeen | pysyttele kahdella vasemmalla kaistalla"},
        {"use lane, middle", {before(400), step("use lane", "straight").lanes("-++-")}, "neljänsadan metrin jälkeen | jatka suoraan keskikaistalla"},
        {"use lane, right", {before(400), step("use lane", "straight").lanes("---+")}, "neljänsadan metrin jälkeen | pysyttele oikealla kaistalla"},
        {"use lane, no lane data", {before(400), step("use lane", "slight right")}, "neljänsadan metrin jälkeen | pysyttele oikealla"},
        {"roundabout, second exit right", {before(200), step("roundabout", "right").exit(2).named("Hakaniemenranta")}, "kahdensadan metrin jälkeen | valitse toinen ulos liittymä oikealle liikenneympyrässä, Hakaniemenranta"},
        {"roundabout, first exit, straight", {before(200), step("roundabout", "straight").exit(1).named("Itämerenkatu")}, "kahdensadan metrin jälkeen | valitse ensimmäinen ulos liittymä liikenneympyrässä, Itämerenkatu"},
        {"roundabout, tenth exit", {before(200), step("roundabout", "left").exit(10)}, "kahdensadan metrin jälkeen | valitse kymmenes ulos liittymä vasemmalle liikenneympyrässä"},
        {"roundabout, twelfth exit", {before(200), step("roundabout", "left").exit(12)}, "kahdensadan metrin jälkeen | poistu vasemmalle liikenneympyrässä", osrm::kGapExitBeyondTenth},
        {"roundabout without an exit", {before(200), step("roundabout", "right").named("Kauppatori")}, "kahdensadan metrin jälkeen | aja liikenneympyrään, Kauppatori", osrm::kGapNoExitNumber},
        {"roundabout onto a numbered road", {before(200), step("roundabout", "right").exit(3).refs("51").named("Länsiväylä")}, "kahdensadan metrin jälkeen | valitse kolmas ulos liittymä oikealle liikenneympyrässä, Länsiväylä", osrm::kGapRoadNumberAtFeature},
        {"rotary with a name", {before(200), step("rotary", "right").exit(3).rotary("Hakaniemen tori").named("Siltasaarenkatu")}, "kahdensadan metrin jälkeen | aja liikenneympyrään, Hakaniemen tori | ja valitse kolmas ulos liittymä oikealle, Siltasaarenkatu"},
        {"rotary with name and pronunciation", {before(200), step("rotary", "left").exit(2).rotary("Kamppi", "kamppi")}, "kahdensadan metrin jälkeen | aja liikenneympyrään, /+kamppi/+ | ja valitse toinen ulos liittymä vasemmalle"},
        {"rotary without a name", {before(200), step("rotary", "slight right").exit(4).named("Hämeentie")}, "kahdensadan metrin jälkeen | valitse neljäs ulos liittymä oikealle liikenneympyrässä, Hämeentie"},
        {"roundabout turn right", {before(200), step("roundabout turn", "right").exit(1).named("Hämeentie")}, "kahdensadan metrin jälkeen | käänny oikealle liikenneympyrässä, Hämeentie"},
        {"roundabout turn straight", {before(200), step("roundabout turn", "straight").exit(2).named("Hämeentie")}, "kahdensadan metrin jälkeen | jatka suoraan liikenneympyrässä, Hämeentie"},
        {"exit roundabout right", {before(60), step("exit roundabout", "right").exit(2).named("Hämeentie")}, "kuuden kymmenen metrin jälkeen | poistu oikealle liikenneympyrässä, Hämeentie"},
        {"exit rotary straight", {before(60), step("exit rotary", "straight").exit(3).named("Hämeentie")}, "kuuden kymmenen metrin jälkeen | poistu suoraan liikenneympyrässä, Hämeentie"},
        {"notification", {before(300), step("notification", "straight").named("Hämeentie")}, "jatka, Hämeentie", osrm::kGapConditions},
        {"notification turning", {before(300), step("notification", "right").named("Hämeentie")}, "kolmensadan metrin jälkeen | käänny oikealle, Hämeentie", osrm::kGapConditions},
        {"unknown type", {before(300), step("sidestep", "left").named("Hämeentie")}, "kolmensadan metrin jälkeen | käänny vasemmalle, Hämeentie", osrm::kGapUnknownType},
        {"depart north-east", {step("depart").bearingAfter(45).named("Mannerheimintie")}, "matkaa koilliseen, Mannerheimintie"},
        {"depart, each compass point", {step("depart").bearingAfter(337).named("Kaivokatu")}, "matkaa luoteeseen, Kaivokatu"},
        {"depart without bearing", {step("depart").named("Kaivokatu")}, "matkaa, Kaivokatu", osrm::kGapNoHeading},
        {"depart on a numbered road", {step("depart").bearingAfter(270).refs("E18;51").named("Länsiväylä")}, "matkaa länteen , , tielle E kahdeksantoista, Länsiväylä"},
        {"arrive right", {before(100), step("arrive", "right").named("Kauppatori")}, "lopullinen määränpää oikealla sadan metrin päässä: Kauppatori"},
        {"arrive left", {before(100), step("arrive", "left").named("Kauppatori")}, "lopullinen määränpää vasemmalla sadan metrin päässä: Kauppatori"},
        {"arrive straight", {before(100), step("arrive", "straight").named("Kauppatori")}, "lopullinen määränpää sadan metrin päässä: Kauppatori"},
        {"arrive with pronunciation", {before(100), step("arrive", "left").named("Runeberginkatu").pronounced("ruuneberjinkatu")}, "lopullinen määränpää vasemmalla sadan metrin päässä: Runeberginkatu"},
        {"ferry boarding", {before(300), step("notification", "straight").named("Suomenlinnan lautta").travel("ferry")}, "kolmensadan metrin jälkeen | aja lautalle, Suomenlinnan lautta"},
        {"turn on a ferry ride", {step("depart").travel("ferry"), step("turn", "right").named("Laituri").travel("ferry")}, "käänny oikealle, Laituri"},
        {"train", {before(300), step("notification", "straight").named("Autojuna").travel("train")}, "jatka, Autojuna", osrm::kGapTrain | osrm::kGapConditions},
    };
    return r;
}

// The fixture adds nothing to the base and serves to group the tests. GoogleTest builds a new one
// for each test, so a test that expects lane advice has to choose the text-to-speech voice itself;
// the recorded-voice test depends on not doing so.
class Maneuvers : public testsupport::ModuleTest {};

// A text-to-speech voice, so that lane advice is spoken; distances below 50 m negligible.
TEST_F(Maneuvers, EveryTypeAndModifier) {
    // Has to come before the first speak(). With the voice the fixture starts with, the row "use
    // lane, two left of four" would give "pysyttele vasemmalla" and fail, as the recorded-voice
    // test shows for the same leg.
    useTtsVoice();
    for (const Row& row : rows()) {
        // Adds the row's label to failures reported in this pass of the loop; without it a
        // mismatch would show two Finnish sentences and not which row they belong to. The label
        // goes out of scope before the next row.
        SCOPED_TRACE(row.what);
        // The index is 1 for a step with one before it and 0 for a lone depart. A leg must hold at
        // least one step, because size() is unsigned and 0 - 1 would wrap to a huge index.
        const Spoken s = speak(row.leg, row.leg.size() - 1);
        // EXPECT rather than ASSERT, so one wrong sentence does not hide the result of the gaps
        // below or of the rows that follow.
        EXPECT_EQ(s.finnish, row.spoken);
        // Both masks are turned into text first, so that a failure prints what gapsText makes of
        // them instead of two bare integers. This check is what keeps a fallback honest: the
        // unknown type "sidestep" speaks a normal left turn and differs from a real one only in
        // its gap.
        EXPECT_EQ(gapsText(s.announcement.gaps), gapsText(row.gaps));
    }
}

// A recorded voice has no words for lane advice: the maneuver alone, in its closing form.
TEST_F(Maneuvers, RecordedVoiceLeavesLaneAdviceOut) {
    // In the first row the modifier is "straight", so the "vasemmalla" in the answer comes from
    // the lanes: the valid ones of "++--" lie on the left. The side survives as a plain keep-left
    // while the count and the word for lane drop out. In the other two rows the maneuver has a
    // side of its own and the lanes leave no trace in the sentence.
    const struct {
        const char* what;
        Leg leg;
        const char* spoken;
    } rows[] = {
        {"use lane, two left of four", {before(400), step("use lane", "straight").lanes("++--")},
         "neljänsadan metrin jälkeen | pysyttele vasemmalla"},
        {"turn with lanes", {before(400), step("turn", "left").named("Hämeentie").lanes("+--")},
         "neljänsadan metrin jälkeen | käänny vasemmalle, Hämeentie"},
        {"off ramp with lanes", {before(900), step("off ramp", "slight right").exitRefs("9").lanes("--++")},
         "yhdeksänsadan metrin jälkeen | poistu oikealle | ulos liittymässä yhdeksän"},
    };
    // No voice is chosen before this loop, on purpose: a call to useTtsVoice() here would bring
    // the lane phrases back. The table has no column for gaps, so this test says nothing about
    // which of them are reported.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(speak(row.leg, row.leg.size() - 1).finnish, row.spoken);
    }
}

// Lanes at turns and exits, with the advice the module gives for them.
TEST_F(Maneuvers, LaneAdviceAtTurnsAndExits) {
    // Without this voice the lane phrases expected below would be missing, as in the test above.
    useTtsVoice();
    // Lanes are written from left to right, "+" for valid and "-" for not. Valid lanes in one run
    // at an edge give side and count: "++--" is "kahdella vasemmalla kaistalla", and a single lane
    // goes without a number. A run that touches neither edge is "keskikaistalla" without a count,
    // which is why twenty-one middle lanes pass while twenty-one at the left edge, whose number
    // would have to be said, end in kGapTooManyLanes. "+-+" is no single run and gives
    // kGapLanesApart.
    const struct {
        const char* what;
        Leg leg;
        const char* spoken;
        // Separates two kinds of silence. With "+++" or "---" there is no advice to give and the
        // mask stays 0; where advice existed but was not spoken, as at the merge, a flag must say
        // so although the sentence looks just as complete.
        uint32_t gaps;
    } rows[] = {
        {"turn left from the two left lanes of four", {before(300), step("turn", "left").lanes("++--")},
         "kolmensadan metrin jälkeen | käänny vasemmalle kahdella vasemmalla kaistalla", 0},
        {"turn right from the right lane", {before(300), step("turn", "right").lanes("--+")},
         "kolmensadan metrin jälkeen | käänny oikealle oikealla kaistalla", 0},
        {"fork from three middle lanes of five", {before(300), step("fork", "straight").lanes("-+++-")},
         "kolmensadan metrin jälkeen | jatka suoraan keskikaistalla", 0},
        {"exit from the two right lanes", {before(900), step("off ramp", "slight right").exitRefs("9").lanes("--++")},
         "yhdeksänsadan metrin jälkeen | poistu oikealle kahdella oikealla kaistalla | ulos liittymässä yhdeksän", 0},
        {"exit from the right lane", {before(900), step("off ramp", "slight right").lanes("---+")},
         "yhdeksänsadan metrin jälkeen | poistu oikealle oikealta kaistalta", 0},
        {"roundabout exit from the left lane", {before(200), step("roundabout", "left").exit(3).lanes("+-")},
         "kahdensadan metrin jälkeen | valitse kolmas ulos liittymä vasemmalle liikenneympyrässä vasemmalta kaistalta", 0},
        {"every lane valid: nothing to advise", {before(300), step("turn", "left").lanes("+++")},
         "kolmensadan metrin jälkeen | käänny vasemmalle", 0},
        {"no lane valid: nothing to advise", {before(300), step("turn", "left").lanes("---")},
         "kolmensadan metrin jälkeen | käänny vasemmalle", 0},
        {"valid lanes apart", {before(300), step("turn", "left").lanes("+-+")},
         "kolmensadan metrin jälkeen | käänny vasemmalle", osrm::kGapLanesApart},
        {"lanes at a merge", {before(300), step("merge", "slight left").lanes("+-")},
         "kolmesataa metriä | liity vasemmalle", osrm::kGapLanesNotSpoken},
        {"twenty-two lanes, twenty-one valid", {before(300), step("turn", "left").lanes("+++++++++++++++++++++-")},
         "kolmensadan metrin jälkeen | käänny vasemmalle", osrm::kGapTooManyLanes},
        {"twenty-one middle lanes", {before(300), step("fork", "straight").lanes("-+++++++++++++++++++++-")},
         "kolmensadan metrin jälkeen | jatka suoraan keskikaistalla", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The maneuver is again the last step of the leg, index 1 in these rows.
        const Spoken s = speak(row.leg, row.leg.size() - 1);
        EXPECT_EQ(s.finnish, row.spoken);
        EXPECT_EQ(gapsText(s.announcement.gaps), gapsText(row.gaps));
    }
}

// Two valid left lanes of four, as items: the count in the adessive, the side, the lane.
TEST_F(Maneuvers, TwoLeftLanesOfFourAsItems) {
    // The lane items checked at the end exist only with this voice.
    useTtsVoice();
    // The announcement is copied out of the temporary that speak() returns, so that its records
    // can be both inspected and handed to the module below.
    const osrm::Announcement a = speak({before(300), step("turn", "left").lanes("++--")}, 1).announcement;
    // Checks the record before the wording, so that a failure tells whether the lanes were misread
    // or only badly spoken. For "++--" the run of valid lanes starts at the left edge, hence the
    // left side, and it is two lanes long.
    EXPECT_EQ(a.records[0].laneSide, LANE_SIDE_LEFT);
    EXPECT_EQ(a.records[0].laneCount, 2);
    // Fills the fixture's list from the same records, which must happen before the comparison
    // below. The expected 1 is the function's result for success, not a number of items; eight
    // items follow.
    EXPECT_EQ(langlib_guideInstructionsAsTokens(list, a.records, a.count), 1);
    using namespace testsupport;
    // Three tokens for the distance, the pause, then the maneuver. "käänny vasemmalle" is one
    // token, while the lane advice is put together from three: count, side, lane. The numbers are
    // token ids: 30 stands for the word "kolmensadan", not for the 300 metres. The list is wrapped
    // in parentheses because the preprocessor would otherwise split the macro argument at the
    // commas between the braces.
    EXPECT_ITEMS(list, ({tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
                         tok(113 /* käänny vasemmalle */), tok(51 /* kahdella */), tok(220 /* vasemmalla */),
                         tok(340 /* kaistalla */)}));
}

// The display line the module writes for the first record of a step.
TEST_F(Maneuvers, DisplayLines) {
    // The line is built apart from the speech and is shorter. It carries no distance, and the
    // first ref appears as written, "E12" rather than a spoken number. An exit with a number leads
    // with it, "Liittymässä 4A". A named rotary shows the entry and the rotary's name, since its
    // first record is the entry and the exit comes in the second.
    const struct {
        Leg leg;
        const char* display;
    } rows[] = {
        {{before(300), step("turn", "right").named("Hämeentie")}, "Oikea: Hämeentie"},
        {{before(300), step("fork", "slight left").refs("E12;3")}, "Pysyttele vasemmalla: E12"},
        {{before(900), step("off ramp", "right").exitRefs("4A;4B").towards("Kehä I")}, "Liittymässä 4A: Kehä I"},
        {{before(200), step("roundabout", "right").exit(2).named("Hakaniemenranta")}, "Toinen ulos liittymä: Hakaniemenranta"},
        {{before(200), step("rotary", "right").exit(3).rotary("Hakaniemen tori")}, "Aja liikenneympyrään: Hakaniemen tori"},
        {{step("depart").bearingAfter(45).named("Mannerheimintie")}, "Matkaa Koilliseen: Mannerheimintie"},
        {{before(100), step("arrive", "left").named("Kauppatori")}, "Määränpää: Kauppatori"},
        {{before(300), step("notification").named("Suomenlinnan lautta").travel("ferry")}, "Aja lautalle: Suomenlinnan lautta"},
    };
    for (const auto& row : rows) {
        // The table has no label column; the expected lines differ from each other, so they serve
        // as labels.
        SCOPED_TRACE(row.display);
        // Only the display is compared, so these rows do not notice a change in the spoken
        // sentence or in the gaps.
        EXPECT_EQ(speak(row.leg, row.leg.size() - 1).display, row.display);
    }
}

}  // namespace

namespace {

using namespace osrmtest;

// Kept apart from the general table because here the modifier is fixed and the type varies. A new
// maneuver type needs a row in this group too, or its handling of "uturn" goes unchecked.
class UTurns : public testsupport::ModuleTest {};

// A U-turn is never spoken as straight on: every type with the modifier "uturn", spoken and
// on the display line.
TEST_F(UTurns, EveryTypeWithUTurn) {
    // Needed for the row with lanes "+--" to mean something: this voice can speak lane advice, so
    // the kGapLanesNotSpoken expected there comes from the U-turn and not from a voice that lacks
    // the words.
    useTtsVoice();
    // Returns the step by value, so a row can go on adding to it, as in
    // uturn("rotary").exit(3).rotary("Tori"), without touching the others. The street is the same
    // throughout, which leaves the type as the cause of any difference in wording.
    const auto uturn = [](const char* type) { return step(type, "uturn").named("Hämeentie"); };
    // At a roundabout the exit number wins over the U-turn: exit 3 is "valitse kolmas ulos
    // liittymä", with no side, since "uturn" names none. Exit 12 has no ordinal to speak, so the
    // U-turn itself is said, and the gap records the lost number. A merge gives up its own form,
    // "kolmesataa metriä | liity", for the sentence of a turn. A ramp keeps right here, the side
    // of right-hand traffic, and an arrival names no side.
    const struct {
        const char* what;
        // Only the maneuver, not a whole leg: the loop puts the same 300 m step before each one.
        StepData maneuver;
        const char* spoken;
        const char* display;
        uint32_t gaps;
    } rows[] = {
        {"turn", uturn("turn"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie", 0},
        {"continue", uturn("continue"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie", 0},
        {"new name", uturn("new name"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie", 0},
        {"end of road", uturn("end of road"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie", 0},
        {"fork", uturn("fork"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie", 0},
        {"merge", uturn("merge"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie", 0},
        {"use lane", uturn("use lane"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie", 0},
        {"use lane, lanes to the left", uturn("use lane").lanes("+--"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie",
         "U - käännös: Hämeentie", osrm::kGapLanesNotSpoken},
        {"notification", uturn("notification"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie",
         osrm::kGapConditions},
        {"unknown type", uturn("hop"), "kolmensadan metrin jälkeen | tee u-käännös, Hämeentie", "U - käännös: Hämeentie",
         osrm::kGapUnknownType},
        {"roundabout turn", uturn("roundabout turn").exit(1), "kolmensadan metrin jälkeen | liikenneympyrässä | tee u-käännös, Hämeentie",
         "U - käännös: Hämeentie", 0},
        {"roundabout, third exit", uturn("roundabout").exit(3),
         "kolmensadan metrin jälkeen | valitse kolmas ulos liittymä liikenneympyrässä, Hämeentie", "Kolmas ulos liittymä: Hämeentie", 0},
        {"roundabout, twelfth exit", uturn("roundabout").exit(12), "kolmensadan metrin jälkeen | liikenneympyrässä | tee u-käännös, Hämeentie",
         "U - käännös: Hämeentie", osrm::kGapExitBeyondTenth},
        {"rotary, third exit", uturn("rotary").exit(3),
         "kolmensadan metrin jälkeen | valitse kolmas ulos liittymä liikenneympyrässä, Hämeentie", "Kolmas ulos liittymä: Hämeentie", 0},
        {"named rotary, third exit", uturn("rotary").exit(3).rotary("Tori"),
         "kolmensadan metrin jälkeen | aja liikenneympyrään, Tori | ja valitse kolmas ulos liittymä, Hämeentie", "Aja liikenneympyrään: Tori", 0},
        {"named rotary, twelfth exit", uturn("rotary").exit(12).rotary("Tori"),
         "kolmensadan metrin jälkeen | aja liikenneympyrään, Tori | ja tee u-käännös, Hämeentie", "Aja liikenneympyrään: Tori",
         osrm::kGapExitBeyondTenth},
        {"exit roundabout, third exit", uturn("exit roundabout").exit(3),
         "kolmensadan metrin jälkeen | valitse kolmas ulos liittymä liikenneympyrässä, Hämeentie", "Kolmas ulos liittymä: Hämeentie", 0},
        {"exit roundabout without exit", uturn("exit roundabout"), "kolmensadan metrin jälkeen | liikenneympyrässä | tee u-käännös, Hämeentie",
         "U - käännös: Hämeentie", 0},
        {"exit rotary without exit", uturn("exit rotary"), "kolmensadan metrin jälkeen | liikenneympyrässä | tee u-käännös, Hämeentie",
         "U - käännös: Hämeentie", 0},
        // Ramps keep to their side, the start and the arrival have none to turn to.
        {"on ramp", uturn("on ramp").refs("E18"), "kolmensadan metrin jälkeen | kaarra oikealle , , tielle E kahdeksantoista, Hämeentie",
         "Kaarra oikealle: E18", 0},
        {"off ramp", uturn("off ramp"), "kolmensadan metrin jälkeen | poistu oikealle, Hämeentie", "Poistu oikealle: Hämeentie", 0},
        {"ramp", uturn("ramp"), "kolmensadan metrin jälkeen | poistu oikealle, Hämeentie", "Poistu oikealle: Hämeentie", 0},
        {"arrive", uturn("arrive"), "lopullinen määränpää kolmensadan metrin päässä: Hämeentie", "Määränpää: Hämeentie", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Index 1 is the row's maneuver; index 0 only supplies the 300 m.
        const Spoken s = speak({before(300), row.maneuver}, 1);
        EXPECT_EQ(s.finnish, row.spoken);
        // Checked next to the speech because the two can part: for the named rotary the sentence
        // ends in the U-turn or the exit, while the display stays with the entry, "Aja
        // liikenneympyrään: Tori".
        EXPECT_EQ(s.display, row.display);
        EXPECT_EQ(gapsText(s.announcement.gaps), gapsText(row.gaps));
    }
    // Stands outside the table because a start has no step before it and is asked for at index 0.
    // The direction comes from the bearing, 180 degrees being south, and the modifier leaves no
    // trace in the sentence.
    EXPECT_EQ(speak({step("depart", "uturn").bearingAfter(180)}, 0).finnish, "matkaa etelään");
}

// Chained, a U-turn keeps its words: after a turn, and at a roundabout.
TEST_F(UTurns, Chained) {
    // Each length is the distance to the next step. The 300 m ones give the announced distance for
    // the turns at 1 and 3; the 40 m ones bring the U-turns at 2 and 4 close enough behind them to
    // be said in the same sentence.
    const Leg leg = {step("depart").distance(300), step("turn", "right").distance(40), step("continue", "uturn").distance(300),
                     step("turn", "left").distance(40), step("exit roundabout", "uturn")};
    // The turn at 1 is announced and the U-turn at 2 joins it with "ja". Its 40 m are not spoken.
    EXPECT_EQ(speak(leg, 1).finnish, "kolmensadan metrin jälkeen | käänny oikealle | ja tee u-käännös");
    // Chained, the roundabout follows the U-turn in one phrase, "tee u-käännös liikenneympyrässä";
    // announced alone, the same maneuver puts "liikenneympyrässä" first with a pause after it.
    EXPECT_EQ(speak(leg, 3).finnish, "kolmensadan metrin jälkeen | käänny vasemmalle | ja tee u-käännös liikenneympyrässä");
}

}  // namespace

namespace {

using namespace osrmtest;

// These cases turn on how many records a roundabout needs, one or two, which the other groups do
// not look at.
class Roundabouts : public testsupport::ModuleTest {};

// A roundabout is never lost: past the tenth exit after another maneuver, or without an exit
// number, the roundabout is entered, and the exit's road and signposts are said, with the
// note of what was not.
TEST_F(Roundabouts, NeverLost) {
    useTtsVoice();
    // Gives the exit a name, a number and a signpost that all differ, so each row shows which of
    // the three were spoken and in what order. The step is taken by value and the caller's is left
    // alone.
    const auto exitRoad = [](StepData s) { return s.named("Hämeentie").refs("51").towards("Lahti"); };
    // The same twelfth exit comes out in two ways. Alone it is one phrase, "poistu vasemmalle
    // liikenneympyrässä", which has no room for the road number, hence kGapRoadNumberAtFeature.
    // Behind a turn, or with a named rotary, entry and exit are said separately, and the exit
    // phrase can carry "tielle valtatielle viisikymmentä yksi", so that flag goes away. The
    // chained rows expect 0 although the roundabout alone would report gaps.
    const struct {
        const char* what;
        Leg leg;
        // Given per row, because in the chained legs the step asked for is the turn at 1 and the
        // roundabout behind it is reached only by chaining. Taking the last step, as other tests
        // do, would announce the roundabout alone.
        size_t index;
        const char* spoken;
        const char* display;
        uint32_t gaps;
    } rows[] = {
        {"twelfth exit", {before(200), exitRoad(step("roundabout", "left").exit(12))}, 1,
         "kahdensadan metrin jälkeen | poistu vasemmalle liikenneympyrässä, Hämeentie, Lahti", "Poistu vasemmalle: 51 (Lahti)",
         osrm::kGapExitBeyondTenth | osrm::kGapRoadNumberAtFeature},
        {"twelfth exit chained after a turn",
         {step("depart").distance(200), step("turn", "right").distance(50), exitRoad(step("roundabout", "left").exit(12))}, 1,
         "kahdensadan metrin jälkeen | käänny oikealle | ja aja liikenneympyrään | ja sitten poistu vasemmalle , , "
         "tielle valtatielle viisikymmentä yksi, Hämeentie, Lahti",
         "Oikea", 0},
        {"twelfth exit of a named rotary", {before(200), exitRoad(step("rotary", "right").exit(12).rotary("Tori"))}, 1,
         "kahdensadan metrin jälkeen | aja liikenneympyrään, Tori | ja sitten poistu oikealle , , tielle valtatielle viisikymmentä yksi, "
         "Hämeentie, Lahti",
         "Aja liikenneympyrään: Tori", osrm::kGapExitBeyondTenth},
        {"no exit number: the ref opens the signpost", {before(200), exitRoad(step("roundabout", "left"))}, 1,
         "kahdensadan metrin jälkeen | aja liikenneympyrään, Hämeentie, 51, Lahti", "Aja liikenneympyrään: Hämeentie (51, Lahti)",
         osrm::kGapNoExitNumber | osrm::kGapRoadNumberAtFeature},
        {"no exit number, a named rotary", {before(200), step("rotary", "left").rotary("Tori").named("Hämeentie").towards("Lahti")}, 1,
         "kahdensadan metrin jälkeen | aja liikenneympyrään, Tori | ja sitten, Hämeentie, Lahti", "Aja liikenneympyrään: Tori",
         osrm::kGapNoExitNumber},
        {"no exit number, a named rotary and nothing more", {before(200), step("rotary", "left").rotary("Tori")}, 1,
         "kahdensadan metrin jälkeen | aja liikenneympyrään, Tori", "Aja liikenneympyrään: Tori", osrm::kGapNoExitNumber},
        {"no exit number, chained",
         {step("depart").distance(200), step("turn", "right").distance(50), step("rotary", "left").rotary("Tori").named("Hämeentie")}, 1,
         "kahdensadan metrin jälkeen | käänny oikealle | ja aja liikenneympyrään, Tori | ja sitten, Hämeentie", "Oikea", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // For a chained row this announces the turn; the roundabout has to turn up in the same
        // sentence.
        const Spoken s = speak(row.leg, row.index);
        EXPECT_EQ(s.finnish, row.spoken);
        // The display follows the first record, so a chained row shows the turn, "Oikea", and
        // nothing of the roundabout.
        EXPECT_EQ(s.display, row.display);
        EXPECT_EQ(gapsText(s.announcement.gaps), gapsText(row.gaps));
    }
}

// An utterance has room for four records: a roundabout that takes two is chained only where
// both fit.
TEST_F(Roundabouts, ChainedOnlyWhole) {
    // Three maneuvers follow one another at 40 m, so distance alone would let them all be chained.
    // The named rotary needs two records, entry and exit, and so does the twelfth exit when it is
    // chained.
    const Leg leg = {step("depart").distance(200), step("rotary", "right").exit(2).rotary("Tori").distance(40),
                     step("turn", "left").distance(40), step("roundabout", "left").exit(12)};
    // Asks for the rotary at 1, leaving the turn and the last roundabout as candidates for the
    // chain.
    const osrm::Announcement a = speak(leg, 1).announcement;
    // Two records for the rotary and one for the turn make 3. The roundabout would bring it to 5,
    // over the limit of 4, so the fourth record stays free rather than holding an entry without
    // its exit.
    EXPECT_EQ(a.count, 3u);
    // Counts the steps added behind the one asked for, not records: only the turn was added.
    EXPECT_EQ(a.chained, 1u);
}

}  // namespace
