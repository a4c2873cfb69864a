/*
 * Turns steps that own their strings and lane lists into plain Step records that only borrow them,
 * and spells gap bits out as strings. The views copy pointers, not characters, so the owning steps
 * must outlive them unchanged.
 */
#include "owned_step.h"

namespace osrm {
namespace {

Text textOf(const std::string& s) { return Text{s.data(), static_cast<uint32_t>(s.size())}; }

}  // namespace

Step OwnedStep::view() const {
    Step s{};
    s.distance = distance;
    s.duration = duration;
    s.type = textOf(type);
    s.modifier = textOf(modifier);
    s.exit = exit;
    s.bearingAfter = bearingAfter;
    s.name = textOf(name);
    s.ref = textOf(ref);
    s.pronunciation = textOf(pronunciation);
    s.destinations = textOf(destinations);
    s.exits = textOf(exits);
    s.rotaryName = textOf(rotaryName);
    s.rotaryPronunciation = textOf(rotaryPronunciation);
    s.mode = textOf(mode);
    s.drivingSide = textOf(drivingSide);
    s.lanes = lanes.empty() ? nullptr : lanes.data();
    // Step has one laneCount for both lists, so indications of another length (2 for 3 lanes)
    // become null rather than be read past their end.
    s.laneIndications = laneIndications.size() == lanes.size() && !lanes.empty() ? laneIndications.data() : nullptr;
    s.laneCount = static_cast<uint32_t>(lanes.size());
    return s;
}

std::vector<Step> views(const std::vector<OwnedStep>& steps) {
    std::vector<Step> out;
    out.reserve(steps.size());
    // By reference, since a copy's texts would be gone after each turn.
    for (const OwnedStep& step : steps) out.push_back(step.view());
    return out;
}

std::vector<std::string> gapTexts(uint32_t gaps) {
    std::vector<std::string> out;
    for (uint32_t bit = 0; bit < 32; ++bit) {
        if ((gaps & (1u << bit)) == 0) continue;
        const char* text = gapText(1u << bit);
        out.push_back(text != nullptr ? text : "a gap the adapter does not name (" + std::to_string(bit) + ")");
    }
    return out;
}

}  // namespace osrm
