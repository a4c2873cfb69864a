// Distances and chains: how far to each maneuver, in which units, and which maneuvers that
// follow closely are spoken in one utterance.
#include <cmath>

#include "osrm_steps.h"

namespace {

using namespace osrmtest;

// One length with the record it should give and the words the module should make of that record.
struct DistanceRow {
    double metres;
    osrm::Units units;
    Distance expected;
    const char* reads;  // before a turn: the genitive and "jälkeen"
};

constexpr osrm::Units kMetric = osrm::Units::Metric;
constexpr osrm::Units kImperial = osrm::Units::Imperial;

// The fields are format, unit, whole, decimal and fraction, so a decimal distance of 1, 5, 0 is
// 1.5 and a whole one leaves the last two at zero.
Distance whole(uint32_t unit, uint32_t count) { return Distance{FORMAT_WHOLE, unit, count, 0, 0}; }

class Route : public testsupport::ModuleTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, so nothing it does can replace the voice chosen after it.
        ModuleTest::SetUp();
        useTtsVoice();
    }
};

TEST_F(Route, DistancesInEachUnit) {
    // Metres round to the nearest ten: 287 gives 290 and 55 gives 60. 996 would round to 1000, so
    // it becomes 1.0 km. Kilometres keep one decimal: 1549 m gives 1.5, and 19998.96 km rounds up
    // to 19999.0, the largest number used. In imperial units 200 m is 218.7 yards, said as 220;
    // 400 m is 0.249 miles, said as a quarter; 2816 m is 1.75 miles; and 25000 m is 15.5 miles,
    // said as 16 without a fraction.
    const DistanceRow rows[] = {
        {287, kMetric, whole(UNIT_METRE, 290), "kahdensadan yhdeksän kymmenen metrin jälkeen"},
        {55, kMetric, whole(UNIT_METRE, 60), "kuuden kymmenen metrin jälkeen"},
        {994, kMetric, whole(UNIT_METRE, 990), "yhdeksänsadan yhdeksän kymmenen metrin jälkeen"},
        {996, kMetric, Distance{FORMAT_DECIMAL, UNIT_KILOMETRE, 1, 0, 0}, "yhden kilometrin jälkeen"},
        {1549, kMetric, Distance{FORMAT_DECIMAL, UNIT_KILOMETRE, 1, 5, 0}, "yhden pilkku viiden kilometrin jälkeen"},
        {12340, kMetric, Distance{FORMAT_DECIMAL, UNIT_KILOMETRE, 12, 3, 0}, "kahdentoista pilkku kolmen kilometrin jälkeen"},
        {3000040, kMetric, Distance{FORMAT_DECIMAL, UNIT_KILOMETRE, 3000, 0, 0}, "kolmen tuhannen kilometrin jälkeen"},
        {19998960, kMetric, Distance{FORMAT_DECIMAL, UNIT_KILOMETRE, 19999, 0, 0},
         "yhdeksäntoista tuhannen yhdeksänsadan yhdeksän kymmenen yhdeksän kilometrin jälkeen"},
        {200, kImperial, whole(UNIT_YARD, 220), "kahdensadan kahden kymmenen jaardin jälkeen"},
        {400, kImperial, Distance{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_QUARTER}, "neljännesmailin jälkeen"},
        {804.7, kImperial, Distance{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_HALF}, "puolen mailin jälkeen"},
        {1609.3, kImperial, whole(UNIT_MILE, 1), "yhden mailin jälkeen"},
        {2816, kImperial, Distance{FORMAT_MILE_FRACTION, UNIT_MILE, 1, 0, FRACTION_THREE_QUARTERS},
         "yhden ja kolmen neljännesmailin jälkeen"},
        {25000, kImperial, whole(UNIT_MILE, 16), "kuudentoista mailin jälkeen"},
    };
    for (const DistanceRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.metres << (row.units == kMetric ? " m metric" : " m imperial"));
        bool tooLong = false;
        // Each row is checked twice: here as a bare record, and below as speech, so a failure
        // shows whether the rounding or the wording is off.
        const Distance d = osrm::distanceFor(row.metres, row.units, &tooLong);
        EXPECT_EQ(d.format, row.expected.format);
        EXPECT_EQ(d.unit, row.expected.unit);
        EXPECT_EQ(d.whole, row.expected.whole);
        EXPECT_EQ(d.decimal, row.expected.decimal);
        EXPECT_EQ(d.fraction, row.expected.fraction);
        EXPECT_FALSE(tooLong);
        osrm::Options options = osrm::kDefaultOptions;
        options.units = row.units;
        // The length belongs to the first step and the second is spoken, because a maneuver is
        // announced with the length of the step that leads to it.
        const Leg leg = {step("turn", "left").distance(row.metres), step("turn", "right")};
        EXPECT_EQ(speak(leg, 1, osrm::kLastLeg, options).finnish, std::string(row.reads) + " | käänny oikealle");
    }
}

// Nothing, NaN, negative or past the module's numbers: never a wrong or unspeakable record.
TEST_F(Route, DistancesOutOfTheOrdinary) {
    bool tooLong = false;
    // Zero, a negative length and NaN all become 0 metres. 4 m stays 4, though rounding to the
    // nearest ten would lose it.
    for (double metres : {0.0, -5.0, std::nan(""), 4.0}) {
        const Distance d = osrm::distanceFor(metres, kMetric, &tooLong);
        EXPECT_EQ(d.unit, UNIT_METRE);
        EXPECT_EQ(d.whole, metres == 4.0 ? 4u : 0u);
    }
    EXPECT_FALSE(tooLong);
    // 1e12 m is a thousand million kilometres. The number is held at 19999, and the flag is what
    // tells the caller that it is not the real distance.
    const Distance far = osrm::distanceFor(1e12, kMetric, &tooLong);
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(far.whole, 19999u);
    EXPECT_EQ(far.unit, UNIT_KILOMETRE);
    // Cleared by hand, so that the check after the next call shows the flag being set by that call
    // and not left over from the one before.
    tooLong = false;
    EXPECT_EQ(osrm::distanceFor(HUGE_VAL, kImperial, &tooLong).whole, 19999u);
    EXPECT_TRUE(tooLong);

    // 3e7 m is 30,000 km, past 19999. Comparing the whole bit set also shows that no other gap is
    // reported.
    const osrm::Announcement a = speak({step("turn", "left").distance(3e7), step("turn", "right")}, 1).announcement;
    EXPECT_EQ(a.gaps, osrm::kGapDistanceTooLong);
}

// Which distance each step is announced with.
TEST_F(Route, WhichDistanceEachStepTakes) {
    // The turn is announced with the 120 m of the depart, the change of name with its own 2400 m,
    // and the arrival with those same 2400 m. The turn's 900 m is not spoken, because the step
    // after it is a continuation.
    const Leg leg = {step("depart").bearingAfter(0).named("Kaivokatu").distance(120),
                     step("turn", "right").named("Mannerheimintie").distance(900),
                     step("new name", "straight").named("Hämeenlinnanväylä").distance(2400),
                     step("arrive", "left").named("Kauppatori")};
    // The depart has no distance to a maneuver; a host finds it negligible.
    const Spoken depart = speak(leg, 0);
    EXPECT_FALSE(depart.announcement.distanceGiven);
    EXPECT_EQ(depart.finnish, "matkaa pohjoiseen, Kaivokatu");
    // A maneuver: the length of the step before it.
    EXPECT_EQ(speak(leg, 1).finnish, "sadan kahden kymmenen metrin jälkeen | käänny oikealle, Mannerheimintie");
    // A continuation: how far the road goes on.
    EXPECT_EQ(speak(leg, 2).finnish, "jatka, Hämeenlinnanväylä | kaksi pilkku neljä kilometriä");
    EXPECT_EQ(speak(leg, 3).finnish, "lopullinen määränpää vasemmalla kahden pilkku neljän kilometrin päässä: Kauppatori");
    // The caller's own distance to the maneuver, for a step on its own.
    const osrm::Context given{true, {nullptr, 0}, 450.0};
    // A leg of one step has no step before it to take a length from, so the 450 m can only come
    // from the context. The same leg without it has no distance at all.
    EXPECT_EQ(speak({step("turn", "left")}, 0, given).finnish, "neljänsadan viidenkymmenen metrin jälkeen | käänny vasemmalle");
    EXPECT_FALSE(speak({step("turn", "left")}, 0).announcement.distanceGiven);
    // A depart has none even when one is given or a step comes before it.
    EXPECT_FALSE(speak({step("depart").bearingAfter(90)}, 0, given).announcement.distanceGiven);
    // The 800 m before this depart would be taken for any maneuver; here it must not be heard.
    EXPECT_EQ(speak({step("arrive").distance(800), step("depart").bearingAfter(90)}, 1).finnish, "matkaa itään");
}

// One leg, the step to speak, the whole utterance and the number of later steps joined to it.
struct ChainRow {
    const char* what;
    Leg leg;
    size_t index;
    const char* spoken;
    // Counts steps, not records: the rotary in the last row gives two records but counts once.
    uint32_t chained;
};

TEST_F(Route, CloseManeuversAreChained) {
    // The length of a step decides whether the next maneuver joins it: 80 m chains with the
    // default options, 150 m does not. For "keep left", a gap under the host's 50 m threshold is
    // said with "ja" and a longer one with "ja sitten". The row with four turns 30 m apart stops
    // after the third, so two is the default number of chained steps. Steps that need no words of
    // their own, a change of name or the exit of a roundabout already announced, are not joined
    // however close they are.
    const ChainRow rows[] = {
        {"keep left 40 m after the turn: negligible, 'ja'",
         {step("depart").distance(300), step("turn", "right").named("Hämeentie").distance(40), step("fork", "slight left")},
         1, "kolmensadan metrin jälkeen | käänny oikealle, Hämeentie | ja pysyttele vasemmalla", 1},
        {"keep left 80 m after the turn: 'ja sitten'",
         {step("depart").distance(300), step("turn", "right").named("Hämeentie").distance(80), step("fork", "slight left")},
         1, "kolmensadan metrin jälkeen | käänny oikealle, Hämeentie | ja sitten pysyttele vasemmalla", 1},
        {"a turn 150 m on is not chained",
         {step("depart").distance(300), step("turn", "right").distance(150), step("turn", "left")},
         1, "kolmensadan metrin jälkeen | käänny oikealle", 0},
        {"a chain of three at most",
         {step("depart").distance(300), step("turn", "right").distance(30), step("turn", "left").distance(30),
          step("turn", "right").distance(30), step("turn", "left")},
         1, "kolmensadan metrin jälkeen | käänny oikealle | sitten käänny vasemmalle | sitten käänny oikealle", 2},
        {"the arrival right after a turn",
         {step("depart").distance(300), step("turn", "left").distance(60), step("arrive", "right").named("Kauppatori")},
         1, "kolmensadan metrin jälkeen | käänny vasemmalle | sitten lopullinen määränpää oikealla", 1},
        {"a change of name does not chain",
         {step("depart").distance(300), step("turn", "left").distance(20), step("new name").named("Unioninkatu")},
         1, "kolmensadan metrin jälkeen | käänny vasemmalle", 0},
        {"leaving the roundabout was said on entering",
         {step("depart").distance(200), step("roundabout", "right").exit(2).distance(40), step("exit roundabout", "right")},
         1, "kahdensadan metrin jälkeen | valitse toinen ulos liittymä oikealle liikenneympyrässä", 0},
        {"a roundabout right after a turn",
         {step("depart").distance(200), step("turn", "right").distance(50), step("roundabout", "right").exit(2)},
         1, "kahdensadan metrin jälkeen | käänny oikealle | ja valitse toinen ulos liittymä oikealle liikenneympyrässä", 1},
        {"the depart with a turn right after it",
         {step("depart").bearingAfter(90).named("Kaivokatu").distance(40), step("turn", "left").named("Keskuskatu")},
         0, "matkaa itään, Kaivokatu | sitten käänny vasemmalle, Keskuskatu", 1},
        {"a named rotary chained takes two records",
         {step("depart").distance(200), step("turn", "right").distance(50),
          step("rotary", "right").exit(2).rotary("Hakaniemen tori").distance(40), step("turn", "left")},
         1, "kahdensadan metrin jälkeen | käänny oikealle | ja aja liikenneympyrään, Hakaniemen tori | "
            "ja valitse toinen ulos liittymä oikealle | sitten käänny vasemmalle", 2},
    };
    for (const ChainRow& row : rows) {
        SCOPED_TRACE(row.what);
        const Spoken s = speak(row.leg, row.index);
        EXPECT_EQ(s.finnish, row.spoken);
        // Checked beside the text, because a step may fill two records and the parts of the
        // utterance then do not tell how many steps were joined.
        EXPECT_EQ(s.announcement.chained, row.chained);
    }
}

TEST_F(Route, ChainingFollowsTheOptions) {
    // The first gap is 120 m and the second 10 m, so the limit on the distance and the limit on
    // the number of steps can be tried separately.
    const Leg leg = {step("depart").distance(300), step("turn", "right").distance(120), step("turn", "left").distance(10),
                     step("turn", "right")};
    osrm::Options options = osrm::kDefaultOptions;
    // The default limit is below 120 m. The chain breaks at its first link, so the turn only 10 m
    // further on is not reached either.
    EXPECT_EQ(speak(leg, 1, osrm::kLastLeg, options).announcement.chained, 0u);
    options.chainWithinMetres = 150;
    // With 150 m allowed, both gaps fit and both later turns are joined.
    EXPECT_EQ(speak(leg, 1, osrm::kLastLeg, options).announcement.chained, 2u);
    // The distance still allows two more turns; now the number of steps ends the chain after one.
    options.chainedSteps = 1;
    EXPECT_EQ(speak(leg, 1, osrm::kLastLeg, options).finnish,
              "kolmensadan metrin jälkeen | käänny oikealle | sitten käänny vasemmalle");
    // Zero switches chaining off and leaves only the record of the step itself.
    options.chainedSteps = 0;
    EXPECT_EQ(speak(leg, 1, osrm::kLastLeg, options).announcement.count, 1u);
}

// A step index past the leg, and an empty leg: still one record, nothing read outside.
TEST_F(Route, OutOfRangeCalls) {
    const Leg leg = {step("depart").distance(300), step("arrive", "left")};
    // Index 7 in a leg of two steps speaks the last one, with the 300 m of the step before it.
    EXPECT_EQ(speak(leg, 7).finnish, "lopullinen määränpää vasemmalla kolmensadan metrin päässä");
    osrm::Announcement a;
    // With a count of zero the steps pointer may be null. The result is one names-only record, so
    // a caller can read records[0] without checking.
    osrm::announceStep(nullptr, 0, 0, osrm::kLastLeg, osrm::kDefaultOptions, &a);
    EXPECT_EQ(a.count, 1u);
    EXPECT_EQ(a.records[0].instructionType, INSTRUCTION_NAMES_ONLY);
}

}  // namespace
