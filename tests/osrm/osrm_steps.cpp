/*
 * Takes one step of a leg through the adapter, which turns the step views into records, and hands
 * the same records to the module twice: once for the tokens that are rendered as Finnish and once
 * for the display text.
 */
#include "osrm_steps.h"

namespace osrmtest {

Spoken speak(const Leg& leg, size_t index, const osrm::Context& context, const osrm::Options& options) {
    const std::vector<osrm::Step> steps = osrm::views(leg);
    Spoken out;
    // The index goes on unchecked, so a test can pass one past the leg and see what the adapter
    // makes of it.
    osrm::announceStep(steps.data(), static_cast<uint32_t>(steps.size()), static_cast<uint32_t>(index), context,
                       options, &out.announcement);
    const osrm::Announcement& a = out.announcement;
    // The adapter leaves a missing distance at zero, which the threshold finds negligible.
    subhost::settings().negligible = subhost::Negligible::Threshold;
    // The host settings are shared, so they are set on each call, before the module runs.
    subhost::settings().thresholdMetres = 50;
    std::unique_ptr<TokenList> list = subhost::newList();
    out.result = langlib_guideInstructionsAsTokens(list.get(), a.records, a.count);
    out.finnish = subhost::renderFinnish(list.get(), langlib_tokenAsText);
    // Zeroed, so the display text is empty if the call writes nothing.
    LanglibChar line[1024] = {0};
    langlib_guideInstructionsAsText(a.records, static_cast<int>(a.count), line, 1024);
    out.display = subhost::toUtf8(line);
    return out;
}

std::string gapsText(uint32_t gaps) {
    std::string out;
    for (const std::string& text : osrm::gapTexts(gaps)) out += (out.empty() ? "" : "; ") + text;
    return out;
}

}  // namespace osrmtest
