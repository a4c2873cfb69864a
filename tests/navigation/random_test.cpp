// Random legs, well formed or not, with random settings: every step's instructions are JSON
// (the helper parses them and reads every SSML text as XML), the entries of each array run
// from the earliest to the latest, none lies before the step's start or past its end, and a
// banner's lanes are those of the maneuver.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "support.h"

namespace {

using namespace navtest;

// The seed is fixed and the test framework builds a new fixture for each test, so a test draws the
// same numbers on each run of the same build, and a failing round comes back. Adding, removing or
// reordering a draw changes everything drawn after it.
class RandomLegs : public testsupport::ModuleTest {
  protected:
    std::mt19937 random{20261225};

    // Gives 0 to n - 1. n must be at least 1: for 0 the unsigned n - 1 would wrap round to the
    // largest size_t.
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }
    double upTo(double high) { return std::uniform_real_distribution<double>(0, high)(random); }
    template <size_t N>
    const char* oneOf(const char* const (&words)[N]) { return words[below(N)]; }

    std::string text() {
        // Markup characters, a control character, a tab and bytes that are not whole UTF-8 stand
        // beside plain names, so the JSON and SSML escaping meets them in any mixture.
        static const char* const kWords[] = {"", "Hämeentie", "E18", "Kehä I", "Turku", "&", "<", "\"", "'", "]]>",
                                             "\x1B/+", "\xFF", "\xE2\x82", "\t", ";", ":", ",", " ", "\xF0\x9F\x9A\x97"};
        std::string t;
        // One text in five is long, 40 to 139 pieces; the others have 0 to 4, so empty texts are
        // common too.
        for (size_t i = below(5) == 0 ? 40 + below(100) : below(5); i > 0; --i) t += oneOf(kWords);
        return t;
    }

    // Four draws in seven are edge cases: zero, negative, not a number, infinite. One is under 100
    // m, and 5 and 6 share the default of up to 8 km.
    double length() {
        switch (below(7)) {
            case 0: return 0;
            case 1: return -upTo(500);
            case 2: return std::nan("");
            case 3: return HUGE_VAL;
            case 4: return upTo(100);
            default: return upTo(8000);
        }
    }

    StepData randomStep() {
        static const char* const kTypes[] = {"depart", "arrive", "turn", "new name", "continue", "merge", "on ramp",
                                             "off ramp", "fork", "end of road", "roundabout", "rotary",
                                             "exit roundabout", "notification", ""};
        static const char* const kModifiers[] = {"uturn", "sharp right", "right", "slight right", "straight",
                                                 "slight left", "left", "sharp left", ""};
        static const char* const kIndications[] = {"left", "straight", "right", "slight right", "uturn", "none", "x"};
        StepData s = step(oneOf(kTypes), oneOf(kModifiers));
        s.distance(length()).named(text()).refs(text()).pronounced(text()).towards(text()).exitRefs(text());
        // The cast comes before the subtraction because below() is unsigned: exits run from -2 to
        // 11 and bearings from -5 to 394, past both ends of a circle.
        s.exit(static_cast<int32_t>(below(14)) - 2).bearingAfter(static_cast<int32_t>(below(400)) - 5);
        s.travel(below(5) == 0 ? "ferry" : "driving");
        s.drivingSide = below(3) == 0 ? "left" : "right";
        const double seconds = below(4) == 0 ? -1 : upTo(600);
        std::string lanes;
        std::vector<std::string> indications;
        // Two steps in three have no lanes, the others 0 to 7. Each pass adds one mark and one
        // indication, which keeps both lists the same length.
        for (size_t i = below(3) == 0 ? below(8) : 0; i > 0; --i) {
            lanes += below(2) ? '+' : '-';
            indications.push_back(std::string(oneOf(kIndications)) + (below(2) ? ";straight" : ""));
        }
        return timed(s, seconds, lanes, indications);
    }

    osrm::NavigationOptions randomOptions() {
        osrm::NavigationOptions o = osrm::kDefaultNavigation;
        if (below(2) == 0) return o;
        o.adapter.units = below(2) ? osrm::Units::Imperial : osrm::Units::Metric;
        o.adapter.chainWithinMetres = upTo(300);
        o.adapter.chainedSteps = static_cast<uint32_t>(below(4));
        double* rule = &o.placement.farSeconds;
        // The walk starts at farSeconds and counts on PlacementRule holding nothing but doubles.
        // Fields 0, 3, 6 and so on get up to 60, the others up to 3000, with no regard for whether
        // they fit together.
        for (size_t i = 0; i < sizeof(osrm::PlacementRule) / sizeof(double); ++i) rule[i] = upTo(i % 3 == 0 ? 60 : 3000);
        o.lanesFromMetres = upTo(1000);
        return o;
    }
};

void expectOrdered(const Json::Value& entries, double length, const std::string& where) {
    // Starting from infinity lets the first entry pass whatever its distance. Distances count down
    // to the maneuver, so later entries must not be larger; equal ones are allowed, and an empty
    // array passes.
    double before = HUGE_VAL;
    for (const Json::Value& entry : entries) {
        const double metres = entry["distanceAlongGeometry"].asDouble();
        EXPECT_GE(metres, 0.0) << where;
        EXPECT_LE(metres, length + 0.05) << where;
        EXPECT_LE(metres, before) << where;
        before = metres;
    }
}

TEST_F(RandomLegs, InstructionsAreWellFormedAndInOrder) {
    for (int round = 0; round < 300; ++round) {
        osrm::OwnedLeg leg;
        for (size_t n = 1 + below(8); n > 0; --n) leg.steps.push_back(randomStep());
        leg.finalLeg = below(2) == 0;
        leg.waypointName = below(2) ? text() : std::string();
        const auto steps = annotate(leg, randomOptions(), below(2) == 0);
        ASSERT_EQ(steps.size(), leg.steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string where = "round " + std::to_string(round) + ", step " + std::to_string(i);
            // A comparison with NaN is false, so NaN lengths become 0 like zero and negative ones.
            // An infinite length stays and is replaced by 1e9 below.
            const double length = leg.steps[i].distance > 0 ? leg.steps[i].distance : 0.0;
            expectOrdered(steps[i]["voiceInstructions"], std::isfinite(length) ? length : 1e9, where);
            expectOrdered(steps[i]["bannerInstructions"], std::isfinite(length) ? length : 1e9, where);
            for (const Json::Value& banner : steps[i]["bannerInstructions"]) {
                if (!banner.isMember("sub")) continue;
                // The lanes belong to the maneuver at the end of this step, which is the next
                // step's. The last step has none after it, and the assertion stops the test before
                // i + 1 is used as an index.
                ASSERT_LT(i + 1, leg.steps.size()) << where;
                EXPECT_EQ(banner["sub"]["components"].size(), leg.steps[i + 1].lanes.size()) << where;
            }
        }
    }
}

// A leg annotated in order carries the chaining walk from step to step; each step annotated on
// its own walks back over the run of short steps before it. Both must say the same, also on
// long runs of short steps, where the walk decides which maneuvers an earlier one took in.
TEST_F(RandomLegs, StepsInOrderSayWhatEachStepAloneSays) {
    osrm::NativeVoice voice(linkedModule(), true);
    for (int round = 0; round < 60; ++round) {
        osrm::OwnedLeg leg;
        for (size_t n = 2 + below(30); n > 0; --n) {
            StepData s = randomStep();
            // Three steps in four are cut to under 120 m, which makes the long runs of short steps
            // where chaining matters.
            if (below(4) != 0) s.distance(upTo(120));
            leg.steps.push_back(s);
        }
        osrm::NavigationOptions options = osrm::kDefaultNavigation;
        // From 1 to 3, never 0, so that chaining is switched on in each round.
        options.adapter.chainedSteps = static_cast<uint32_t>(1 + below(3));
        const std::vector<std::string> inOrder = osrm::annotateLeg(leg, options, voice.voice());
        std::vector<osrm::Step> steps;
        for (const osrm::OwnedStep& s : leg.steps) steps.push_back(s.view());
        // The view only points into the steps vector, which must stay alive and must not grow
        // while it is used.
        const osrm::Leg view{steps.data(), static_cast<uint32_t>(steps.size()), leg.finalLeg, {nullptr, 0}};
        ASSERT_EQ(inOrder.size(), steps.size());
        for (uint32_t i = 0; i < view.count; ++i) {
            // annotateStep writes into the caller's buffer, here 64 KiB, and reports the size
            // used. The status is checked before the text is cut to that size and compared byte
            // for byte.
            std::string alone(1 << 16, '\0');
            const osrm::AnnotateResult r = osrm::annotateStep(view, i, options, voice.voice(), &alone[0],
                                                              static_cast<uint32_t>(alone.size()));
            ASSERT_EQ(r.status, osrm::AnnotateStatus::Ok);
            alone.resize(r.size);
            EXPECT_EQ(alone, inOrder[i]) << "round " << round << ", step " << i;
        }
    }
}

}  // namespace
