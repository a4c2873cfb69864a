// OSRM steps written as a route response gives them, and what the module says for them:
// each step's utterance through the adapter, the real module and the substitute host.
#pragma once

#include <string>
#include <vector>

#include "owned_step.h"
#include "support/expect_items.h"

namespace osrmtest {

// One RouteStep built like the JSON reads: step("turn", "right").named("Hämeentie").distance(120).
// The setters that share a field's name (distance, exit, bearingAfter, lanes) reach the field
// as OwnedStep::.
struct StepData : osrm::OwnedStep {
    StepData() {
        mode = "driving";
        drivingSide = "right";
    }

    StepData& distance(double metres) { OwnedStep::distance = metres; return *this; }
    StepData& named(std::string text) { name = std::move(text); return *this; }
    StepData& refs(std::string text) { ref = std::move(text); return *this; }
    StepData& pronounced(std::string text) { pronunciation = std::move(text); return *this; }
    StepData& towards(std::string text) { destinations = std::move(text); return *this; }
    StepData& exitRefs(std::string text) { exits = std::move(text); return *this; }
    StepData& exit(int32_t n) { OwnedStep::exit = n; return *this; }
    StepData& bearingAfter(int32_t degrees) { OwnedStep::bearingAfter = degrees; return *this; }
    StepData& rotary(std::string text, std::string spoken = "") {
        rotaryName = std::move(text);
        rotaryPronunciation = std::move(spoken);
        return *this;
    }
    StepData& travel(std::string text) { mode = std::move(text); return *this; }
    StepData& leftHand() { drivingSide = "left"; return *this; }
    // The lanes from left to right: '+' valid for the maneuver, '-' not.
    StepData& lanes(const std::string& marks) {
        OwnedStep::lanes.clear();
        for (char c : marks) OwnedStep::lanes.push_back(c == '+' ? 1 : 0);
        return *this;
    }
};

inline StepData step(std::string type, std::string modifier = "") {
    StepData s;
    s.type = std::move(type);
    s.modifier = std::move(modifier);
    return s;
}

// A leg's steps, each StepData kept as the step it built.
using Leg = std::vector<osrm::OwnedStep>;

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
