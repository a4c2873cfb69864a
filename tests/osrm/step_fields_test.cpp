// The lane indications that readers fill into a step, and a step's view of them.
#include <cstring>

#include "osrm_steps.h"

namespace {

using namespace osrmtest;

TEST(StepFields, LaneIndicationTexts) {
    const struct {
        const char* text;
        uint16_t bit;
    } rows[] = {
        {"none", osrm::kLaneNone},
        {"uturn", osrm::kLaneUTurn},
        {"sharp left", osrm::kLaneSharpLeft},
        {"left", osrm::kLaneLeft},
        {"slight left", osrm::kLaneSlightLeft},
        {"straight", osrm::kLaneStraight},
        {"slight right", osrm::kLaneSlightRight},
        {"right", osrm::kLaneRight},
        {"sharp right", osrm::kLaneSharpRight},
        {"", 0},
        {"Left", 0},
        {"left ", 0},
        {"slight", 0},
    };
    uint16_t all = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(osrm::laneIndicationOf({row.text, static_cast<uint32_t>(std::strlen(row.text))}), row.bit);
        EXPECT_EQ(all & row.bit, 0) << "a bit named twice";
        all = static_cast<uint16_t>(all | row.bit);
    }
}

// A step's view hands the indications over only when there is one per lane.
TEST(StepFields, OwnedLaneIndications) {
    StepData s = step("turn", "left").lanes("+-");
    EXPECT_EQ(s.view().laneIndications, nullptr);
    s.laneIndications = {osrm::kLaneLeft, osrm::kLaneStraight};
    const osrm::Step v = s.view();
    ASSERT_NE(v.laneIndications, nullptr);
    EXPECT_EQ(v.laneCount, 2u);
    EXPECT_EQ(v.laneIndications[1], osrm::kLaneStraight);
    s.laneIndications.push_back(osrm::kLaneRight);
    EXPECT_EQ(s.view().laneIndications, nullptr);
    EXPECT_EQ(step("turn").view().lanes, nullptr);
}

}  // namespace
