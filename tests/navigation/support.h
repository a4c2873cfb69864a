// A leg built step by step, annotated through the real module and the substitute host.
#pragma once

#include <string>
#include <vector>

#include "navigation_native.h"
#include "osrm/osrm_steps.h"

namespace navtest {

using osrmtest::step;
using osrmtest::StepData;

// The module linked into the test, as a host would have resolved it.
inline subhost::ModuleExports linkedModule() {
    subhost::ModuleExports m;
#define NAVTEST_BIND(name, type, result, parameters) m.name = langlib_##name;
    LANGLIB_FOR_EACH_EXPORT(NAVTEST_BIND)
#undef NAVTEST_BIND
    return m;
}

struct LegBuilder {
    osrm::OwnedLeg leg;

    // A step and its duration in seconds; lanes: one text of indications per lane.
    LegBuilder& add(const StepData& s, double seconds, std::vector<std::string> lanes = {}) {
        leg.steps.push_back(s);
        leg.durations.push_back(seconds);
        leg.laneDirections.push_back(std::move(lanes));
        return *this;
    }
};

}  // namespace navtest
