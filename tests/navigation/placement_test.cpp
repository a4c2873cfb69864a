// Where a step's maneuver is announced: step length x speed -> points.
#include <gtest/gtest.h>

#include <string>

#include "navigation.h"

namespace {

using osrm::PointKind;

struct Row {
    double metres;
    double kmh;  // 0: the step has no duration
    const char* points;  // kind@metres, earliest first: S start, F far, N near, A at the maneuver
    bool depart = false;
    bool ferry = false;
    osrm::Units units = osrm::Units::Metric;
};

std::string describe(const osrm::Placement& p) {
    static const char kKinds[] = {'S', 'F', 'N', 'A'};
    std::string out;
    for (uint32_t i = 0; i < p.count; ++i) {
        if (!out.empty()) out += ' ';
        out += kKinds[static_cast<uint32_t>(p.points[i].kind)];
        out += '@' + std::to_string(static_cast<long>(p.points[i].metres + 0.5));
    }
    return out;
}

TEST(Placement, StepLengthAndSpeedGiveThePoints) {
    const Row rows[] = {
        // A motorway: far at 30 s capped at 2 km, near 10 s (rounded to fifty), at 3 s capped at 80 m;
        // "jatka" from 2 km.
        {10000, 110, "S@10000 F@900 N@300 A@80"},
        {10000, 120, "S@10000 F@1000 N@350 A@80"},
        {5000, 200, "S@5000 F@1500 N@400 A@80"},
        {30000, 250, "S@30000 F@2000 A@80"},  // near is 4.6 s before the maneuver point
        // Town streets: far clamped up to 200 m; near clamped to 50 m at walking pace.
        {1500, 50, "F@400 N@150 A@42"},
        {800, 30, "F@200 N@80 A@25"},
        {800, 5, "F@200 N@50 A@15"},
        // Short steps: the far point goes first, then the near one; the start only from 2 km on.
        {250, 50, "N@150 A@42"},
        {120, 50, "N@120 A@42"},  // near at the step's start
        {100, 50, "A@42"},
        {60, 50, "A@42"},
        {20, 50, "A@20"},
        {1999, 50, "F@400 N@150 A@42"},
        {2000, 50, "S@2000 F@400 N@150 A@42"},
        // Far rounded down to a spoken distance inside the step.
        {680, 90, "F@600 N@250 A@75"},
        // No duration: 50 km/h.
        {3000, 0, "S@3000 F@400 N@150 A@42"},
        // The route's start is always said; points too close after it give way, but not the one at the maneuver.
        {300, 50, "S@300 N@150 A@42", true},
        {100, 50, "S@100 A@42", true},
        {30, 50, "S@30 A@30", true},
        // A ferry ride: only at the maneuver.
        {5000, 20, "A@17", false, true},
        // Yards and miles: far in quarter miles (402 m), near in fifties of yards.
        {10000, 110, "S@10000 F@805 N@320 A@80", false, false, osrm::Units::Imperial},
        {1500, 50, "F@402 N@137 A@42", false, false, osrm::Units::Imperial},
    };
    for (const Row& r : rows) {
        const double seconds = r.kmh > 0 ? r.metres / (r.kmh / 3.6) : 0;
        const osrm::Placement p =
            osrm::placePoints(r.metres, seconds, r.depart, r.ferry, true, r.units, osrm::kDefaultPlacement);
        EXPECT_EQ(describe(p), r.points) << r.metres << " m at " << r.kmh << " km/h";
    }
}

// Never two points closer than the gap at the step's speed, for any length and speed.
TEST(Placement, PointsKeepTheirDistanceApart) {
    for (double metres = 5; metres < 40000; metres *= 1.07) {
        for (double kmh : {5.0, 20.0, 50.0, 80.0, 130.0, 250.0}) {
            const double speed = kmh / 3.6;
            const osrm::Placement p = osrm::placePoints(metres, metres / speed, false, false, true,
                                                        osrm::Units::Metric, osrm::kDefaultPlacement);
            ASSERT_GE(p.count, 1u);
            EXPECT_EQ(p.points[p.count - 1].kind, PointKind::AtManeuver);
            for (uint32_t i = 0; i < p.count; ++i) {
                EXPECT_LE(p.points[i].metres, metres);
                if (i == 0) continue;
                EXPECT_GE(p.points[i - 1].metres - p.points[i].metres, speed * 5.0 - 1e-6) << metres << " " << kmh;
            }
        }
    }
}

}  // namespace
