// Random routes, well formed or not: every step gives one to four records that the module
// can read (texts terminated in their fields, ordinals and lane counts within the module's
// series, distances it can say), and speaking them gives valid token ids only (the
// substitute host fails loudly on anything else).
#include <algorithm>
#include <cmath>
#include <random>

#include "osrm_steps.h"

namespace {

using namespace osrmtest;

class RandomRoutes : public testsupport::ModuleTest {
  protected:
    // The fixed seed gives one build the same routes on each run, so the route and step named in a
    // failure can be found again. The helpers share this generator: a draw added, removed or moved
    // changes everything drawn after it.
    std::mt19937 random{20251223};

    // Gives 0 to n - 1. n must be at least 1, because for 0 the unsigned upper bound would wrap to
    // the largest size_t.
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
    template <size_t N>
    const char* oneOf(const char* const (&words)[N]) { return words[below(N)]; }

    // Plain words mostly; now and then separators, control characters, ill-formed UTF-8
    // and texts far longer than any field.
    std::string text() {
        // \xFF never occurs in UTF-8, while \xE2\x82 and \xC3 are sequences cut short, so what
        // follows them in the joined text decides how they look to a decoder.
        static const char* const kWords[] = {"", "Hämeentie", "E18", "51", "Kehä I", "4A", "Turku", "Šiauliai",
                                             "\xF0\x9F\x9A\x97", ";", ":", ",", " ", "\x1B/+", "\xFF", "\xE2\x82",
                                             "\xC3", "\t\n"};
        std::string t;
        // One text in five joins 40 to 239 words, the others 0 to 5, so empty texts come up as
        // well.
        const size_t parts = below(5) == 0 ? 40 + below(200) : below(6);
        for (size_t i = 0; i < parts; ++i) t += oneOf(kWords);
        return t;
    }

    double distance() {
        switch (below(8)) {
            case 0: return 0;
            case 1: return -below(500);
            case 2: return std::nan("");
            case 3: return HUGE_VAL;
            // Steps of 10,000 km: 0 and 1e7 m still fit the 19999 whole kilometres a record may
            // hold, 2e7 m and more do not.
            case 4: return 1e7 * below(100);
            // Three draws in eight end here, with an ordinary length of up to 5000 m.
            default: return std::uniform_real_distribution<double>(0, 5000)(random);
        }
    }

    StepData randomStep() {
        // These lists also hold words outside OSRM's own, such as "sidestep" and the capitalised
        // "Left", and empty texts, since a record must come out for those too.
        static const char* const kTypes[] = {"depart", "arrive", "turn", "new name", "continue", "merge",
                                             "on ramp", "off ramp", "fork", "end of road", "use lane",
                                             "roundabout", "rotary", "roundabout turn", "exit roundabout",
                                             "exit rotary", "notification", "ramp", "sidestep", ""};
        static const char* const kModifiers[] = {"uturn", "sharp right", "right", "slight right", "straight",
                                                 "slight left", "left", "sharp left", "", "Left"};
        static const char* const kModes[] = {"driving", "ferry", "train", "walking", ""};
        static const char* const kSides[] = {"right", "left", ""};
        StepData s = step(oneOf(kTypes), oneOf(kModifiers));
        s.distance(distance()).named(text()).refs(text()).pronounced(text()).towards(text()).exitRefs(text());
        // Exits run from -3 to 26 and bearings from -5 to 794, so both pass their sensible ranges
        // at either end.
        s.exit(static_cast<int32_t>(below(30)) - 3).bearingAfter(static_cast<int32_t>(below(800)) - 5);
        if (below(3) == 0) s.rotary(text(), text());
        s.travel(oneOf(kModes));
        s.drivingSide = oneOf(kSides);
        std::string lanes;
        // Three steps in four have no lanes. The rest draw 0 to 29, which goes beyond the 20 that
        // expectReadable() allows in a record, so the adapter has to deal with the surplus.
        for (size_t i = below(4) == 0 ? below(30) : 0; i > 0; --i) lanes += below(2) ? '+' : '-';
        return s.lanes(lanes);
    }

    template <size_t N>
    static bool terminated(const LanglibChar (&field)[N]) {
        // Looks only inside the field, so a text without its terminator gives false instead of a
        // read past the end.
        for (size_t i = 0; i < N; ++i) {
            if (field[i] == 0) return true;
        }
        return false;
    }

    // Uses EXPECT throughout, so one bad record reports all its breaches at once; the test checks
    // HasFailure() afterwards and stops.
    static void expectReadable(const GuideInstruction& r) {
        static const uint32_t kTypes[] = {INSTRUCTION_CONTINUE, INSTRUCTION_HEADING, INSTRUCTION_TURN,
                                          INSTRUCTION_EXIT, INSTRUCTION_EXIT_WITH_LANES, INSTRUCTION_U_TURN,
                                          INSTRUCTION_ARRIVE_INTERMEDIATE, INSTRUCTION_ARRIVE_FINAL,
                                          INSTRUCTION_ENTER, INSTRUCTION_MERGE, INSTRUCTION_NAMES_ONLY};
        EXPECT_NE(std::find(std::begin(kTypes), std::end(kTypes), r.instructionType), std::end(kTypes))
            << "type " << r.instructionType;
        EXPECT_GE(r.ordinal, -1);
        EXPECT_LE(r.ordinal, 10);
        EXPECT_EQ(r.featureOrdinal, 0);
        if ((r.flags & FLAG_LANE_GUIDANCE) != 0) {
            EXPECT_GE(r.laneSide, LANE_SIDE_LEFT);
            EXPECT_LE(r.laneSide, LANE_SIDE_RIGHT);
            // Only a left or right side must come with a count; for the middle the count is left
            // open.
            if (r.laneSide != LANE_SIDE_MIDDLE) {
                EXPECT_GE(r.laneCount, 1);
                EXPECT_LE(r.laneCount, 20);
            }
        }
        EXPECT_LE(r.distance.format, FORMAT_MILE_FRACTION);
        EXPECT_LE(r.distance.whole, 19999u);
        EXPECT_LE(r.distance.decimal, 9u);
        EXPECT_LE(r.distance.fraction, FRACTION_THREE_QUARTERS);
        EXPECT_TRUE(r.landmark.name != nullptr && r.landmark.label != nullptr);
        EXPECT_TRUE(terminated(r.roadNumber) && terminated(r.roadDirection) && terminated(r.exitNumber) &&
                    terminated(r.streetName) && terminated(r.streetNamePhonetic) &&
                    terminated(r.destinationName) && terminated(r.destinationNamePhonetic) &&
                    terminated(r.signpostText) && terminated(r.signpostTextPhonetic));
    }
};

TEST_F(RandomRoutes, EveryStepGivesRecordsTheModuleCanSpeak) {
    // Has one bit set for each known gap: a count of 3 would give binary 111. A bit above those
    // fails the check on a.gaps.
    constexpr uint32_t kKnownGaps = (1u << osrm::kGapCount) - 1;
    for (int route = 0; route < 1000; ++route) {
        Leg leg;
        for (size_t n = 1 + below(10); n > 0; --n) leg.push_back(randomStep());
        // The chaining distance comes from the same distance() as the steps, so it may be NaN or
        // infinite, and 0 to 4 further steps may be chained.
        osrm::Options options{below(2) ? osrm::Units::Metric : osrm::Units::Imperial, distance(),
                              static_cast<uint32_t>(below(5))};
        // The context keeps only a pointer and a length, so this string must outlive the speak()
        // calls of its route.
        const std::string waypoint = below(2) ? text() : std::string();
        // Two routes in three pass -1.0 instead of a distance of the caller's own.
        const osrm::Context context{below(2) == 0, {waypoint.data(), static_cast<uint32_t>(waypoint.size())},
                                    below(3) == 0 ? distance() : -1.0};
        useTtsVoice(below(2) == 0);
        for (size_t index = 0; index < leg.size(); ++index) {
            SCOPED_TRACE(testing::Message() << "route " << route << ", step " << index << " " << leg[index].type);
            const Spoken s = speak(leg, index, context, options);
            const osrm::Announcement& a = s.announcement;
            // These are ASSERTs because the loop below uses the count to index the records.
            ASSERT_GE(a.count, 1u);
            ASSERT_LE(a.count, osrm::kMaxRecords);
            EXPECT_EQ(a.gaps & ~kKnownGaps, 0u);
            for (uint32_t i = 0; i < a.count; ++i) expectReadable(a.records[i]);
            // Ends the whole test at the first bad step, so that its trace is not buried under
            // those of later routes.
            if (HasFailure()) return;
        }
    }
}

}  // namespace
