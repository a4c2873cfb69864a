// OSRM steps written as a route response gives them, and what the module says for them:
// each step's utterance through the adapter, the real module and the substitute host.
#pragma once

#include <string>
#include <vector>

#include "osrm_adapter.h"
#include "support/expect_items.h"

namespace osrmtest {

// One RouteStep with the fields guidance reads, built like the JSON reads:
// step("turn", "right").name("Hämeentie").distance(120).
struct StepData {
    std::string type, modifier, name, ref, pronunciation, destinations, exits, rotaryName,
        rotaryPronunciation, mode = "driving", drivingSide = "right";
    double length = 0;
    int32_t exitNumber = 0;
    int32_t bearing = -1;
    std::vector<uint8_t> laneValid;

    StepData& distance(double metres) { length = metres; return *this; }
    StepData& named(std::string text) { name = std::move(text); return *this; }
    StepData& refs(std::string text) { ref = std::move(text); return *this; }
    StepData& pronounced(std::string text) { pronunciation = std::move(text); return *this; }
    StepData& towards(std::string text) { destinations = std::move(text); return *this; }
    StepData& exitRefs(std::string text) { exits = std::move(text); return *this; }
    StepData& exit(int32_t n) { exitNumber = n; return *this; }
    StepData& bearingAfter(int32_t degrees) { bearing = degrees; return *this; }
    StepData& rotary(std::string text, std::string spoken = "") {
        rotaryName = std::move(text);
        rotaryPronunciation = std::move(spoken);
        return *this;
    }
    StepData& travel(std::string text) { mode = std::move(text); return *this; }
    StepData& leftHand() { drivingSide = "left"; return *this; }
    // The lanes from left to right: '+' valid for the maneuver, '-' not.
    StepData& lanes(const std::string& marks) {
        laneValid.clear();
        for (char c : marks) laneValid.push_back(c == '+' ? 1 : 0);
        return *this;
    }

    osrm::Step view() const;
};

inline StepData step(std::string type, std::string modifier = "") {
    StepData s;
    s.type = std::move(type);
    s.modifier = std::move(modifier);
    return s;
}

using Leg = std::vector<StepData>;

// The plain step data of a leg, pointing into the StepData.
std::vector<osrm::Step> views(const Leg& leg);

// What one step says: the module's answer to the adapter's records.
struct Spoken {
    osrm::Announcement announcement;
    std::string finnish;  // the utterance as readable Finnish
    std::string display;  // the display line of the first record
    int result = 0;
};

// Speaks steps[index] the way a host does, with distances negligible below 50 metres.
Spoken speak(const Leg& leg, size_t index, const osrm::Context& context = osrm::kLastLeg,
             const osrm::Options& options = osrm::kDefaultOptions);

// The gap texts of a bit set, joined with "; ".
std::string gapsText(uint32_t gaps);

}  // namespace osrmtest
