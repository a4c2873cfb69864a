#include "osrm_steps.h"

namespace osrmtest {
namespace {

osrm::Text text(const std::string& s) { return osrm::Text{s.data(), static_cast<uint32_t>(s.size())}; }

}  // namespace

osrm::Step StepData::view() const {
    return osrm::Step{length,
                      text(type),
                      text(modifier),
                      exitNumber,
                      bearing,
                      text(name),
                      text(ref),
                      text(pronunciation),
                      text(destinations),
                      text(exits),
                      text(rotaryName),
                      text(rotaryPronunciation),
                      text(mode),
                      text(drivingSide),
                      laneValid.data(),
                      static_cast<uint32_t>(laneValid.size())};
}

std::vector<osrm::Step> views(const Leg& leg) {
    std::vector<osrm::Step> out;
    for (const StepData& s : leg) out.push_back(s.view());
    return out;
}

Spoken speak(const Leg& leg, size_t index, const osrm::Context& context, const osrm::Options& options) {
    const std::vector<osrm::Step> steps = views(leg);
    Spoken out;
    osrm::announceStep(steps.data(), static_cast<uint32_t>(steps.size()), static_cast<uint32_t>(index), context,
                       options, &out.announcement);
    const osrm::Announcement& a = out.announcement;
    // The adapter leaves a missing distance at zero, which the threshold finds negligible.
    subhost::settings().negligible = subhost::Negligible::Threshold;
    subhost::settings().thresholdMetres = 50;
    std::unique_ptr<TokenList> list = subhost::newList();
    out.result = langlib_guideInstructionsAsTokens(list.get(), a.records, a.count);
    out.finnish = subhost::renderFinnish(list.get(), langlib_tokenAsText);
    LanglibChar line[1024] = {0};
    langlib_guideInstructionsAsText(a.records, static_cast<int>(a.count), line, 1024);
    out.display = subhost::toUtf8(line);
    return out;
}

std::string gapsText(uint32_t gaps) {
    std::string out;
    for (uint32_t bit = 0; bit < 32; ++bit) {
        if ((gaps & (1u << bit)) == 0) continue;
        const char* t = osrm::gapText(1u << bit);
        out += (out.empty() ? "" : "; ") + std::string(t != nullptr ? t : "?");
    }
    return out;
}

}  // namespace osrmtest
