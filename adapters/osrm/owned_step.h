// A step of an OSRM route that owns its texts, for hosts with a C++ standard library (the
// tool, the tests): the fields as a JSON parser reads them, and the adapter's plain step data
// over them. Not part of the WebAssembly build, which has no standard library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "osrm_adapter.h"

namespace osrm {

// One RouteStep, its texts held; the fields and their absent values are those of Step.
struct OwnedStep {
    double distance = 0;
    double duration = 0;
    std::string type, modifier;
    int32_t exit = 0;
    int32_t bearingAfter = -1;
    std::string name, ref, pronunciation, destinations, exits, rotaryName, rotaryPronunciation, mode, drivingSide;
    std::vector<uint8_t> lanes;  // intersections[0].lanes, from the left: nonzero valid
    // Each lane's LaneIndication bits, beside lanes; empty when not read. A list of another
    // length than lanes is not handed to the adapter.
    std::vector<uint16_t> laneIndications;

    // The adapter's data over this step's texts, valid while the step is unchanged.
    Step view() const;
};

// The adapter's data of a leg's steps, in order, pointing into them.
std::vector<Step> views(const std::vector<OwnedStep>& steps);

// The Gap bits of an announcement in words, lowest bit first; a bit the adapter does not
// name is said with its number.
std::vector<std::string> gapTexts(uint32_t gaps);

}  // namespace osrm
