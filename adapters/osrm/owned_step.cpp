#include "owned_step.h"

namespace osrm {
namespace {

Text textOf(const std::string& s) { return Text{s.data(), static_cast<uint32_t>(s.size())}; }

}  // namespace

Step OwnedStep::view() const {
    return Step{distance,
                textOf(type),
                textOf(modifier),
                exit,
                bearingAfter,
                textOf(name),
                textOf(ref),
                textOf(pronunciation),
                textOf(destinations),
                textOf(exits),
                textOf(rotaryName),
                textOf(rotaryPronunciation),
                textOf(mode),
                textOf(drivingSide),
                lanes.data(),
                static_cast<uint32_t>(lanes.size())};
}

std::vector<Step> views(const std::vector<OwnedStep>& steps) {
    std::vector<Step> out;
    out.reserve(steps.size());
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
