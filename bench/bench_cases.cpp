/*
 * Builds the benchmark calls from the substitute host's sample records and records the host calls
 * they make. Each call is a closure that is handed both the token list and the text buffer and
 * uses the one its export fills. Closures over sample records hold pointers into the sample
 * collections, so those must outlive the cases. benchCases comes first and leaves the traces
 * empty; recordCases then runs the calls with the recording table bound, giving one trace per call
 * in the same order.
 */
#include "bench_cases.h"

#include <cstdio>
#include <cstdlib>

#include "sample_records.h"
#include "substitute_host.h"

namespace bench {
namespace {

using Call = std::function<long(TokenList*, LanglibChar*)>;

// The closure copies the pointer and the count, not the records, so s must be an element that
// stays in place, not a temporary.
Call guideTokens(const subhost::GuideSample& s) {
    const GuideInstruction* records = s.records.data();
    const unsigned count = static_cast<unsigned>(s.records.size());
    return [=](TokenList* list, LanglibChar*) { return langlib_guideInstructionsAsTokens(list, records, count); };
}

Call guideText(const subhost::GuideSample& s) {
    const GuideInstruction* records = s.records.data();
    const int count = static_cast<int>(s.records.size());
    return [=](TokenList*, LanglibChar* text) {
        return langlib_guideInstructionsAsText(records, count, text, kDisplayCapacity);
    };
}

// The five samples of the realistic mix, by name in host/sample_records.
const char* const kMix[] = {
    "turn with distance", "roundabout exit with lanes", "exit with road number and signpost",
    "arrival with destination", "chain of three",
};

// Matches the name exactly. A miss aborts, so a renamed sample stops the program instead of
// quietly shrinking the mix.
const subhost::GuideSample& guideSample(const std::string& name) {
    for (const subhost::GuideSample& s : subhost::guideSamples())
        if (name == s.name) return s;
    std::fprintf(stderr, "no guide sample named %s\n", name.c_str());
    std::abort();
}

// The group's cases, then, when it has several, their mix.
void addGroup(std::vector<BenchCase>* cases, const std::string& group,
              const std::vector<std::pair<std::string, BenchCall>>& singles) {
    std::vector<BenchCall> mix;
    for (const auto& single : singles) {
        cases->push_back({group, single.first, {single.second}, {}});
        mix.push_back(single.second);
    }
    // A group of one gets no mix, which would only repeat its single case. The five guide samples
    // give six cases: five singles and "mix of the 5".
    if (singles.size() > 1) {
        cases->push_back({group, "mix of the " + std::to_string(singles.size()), mix, {}});
    }
}

}  // namespace

std::vector<BenchCase> benchCases() {
    std::vector<BenchCase> cases;
    std::vector<std::pair<std::string, BenchCall>> tokens, text, traffic, safety, phrases;
    for (const char* name : kMix) {
        const subhost::GuideSample& s = guideSample(name);
        tokens.push_back({name, {s.ttsVoice, guideTokens(s)}});
        text.push_back({name, {s.ttsVoice, guideText(s)}});
    }
    for (const subhost::TrafficSample& s : subhost::trafficSamples()) {
        // Captured as a pointer, because capturing s by value would copy the whole sample into the
        // closure.
        const TrafficInstruction* record = &s.record;
        traffic.push_back({s.name, {false, [=](TokenList* list, LanglibChar*) {
                                        return langlib_trafficInstructionAsTokens(list, record);
                                    }}});
    }
    for (const subhost::SafetySample& s : subhost::safetySamples()) {
        const SafetyAlert* record = &s.record;
        safety.push_back({s.name, {true, [=](TokenList* list, LanglibChar*) {
                                       return langlib_safetyAlertAsTokens(list, record);
                                   }}});
    }
    for (const subhost::PhraseSample& s : subhost::phraseSamples()) {
        const subhost::PhraseSample* sample = &s;
        phrases.push_back({s.name, {false, [=](TokenList*, LanglibChar* out) {
                                        // The phrase points at this local, so both are built
                                        // inside the call and stay valid until the export returns.
                                        const LanglibChar* place = sample->place;
                                        const Phrase phrase{sample->phraseType, 0, &place};
                                        return langlib_phraseAsText(&phrase, out, kDisplayCapacity);
                                    }}});
    }
    addGroup(&cases, "guideInstructionsAsTokens", tokens);
    addGroup(&cases, "trafficInstructionAsTokens", traffic);
    addGroup(&cases, "safetyAlertAsTokens", safety);
    addGroup(&cases, "guideInstructionsAsText", text);
    addGroup(&cases, "phraseAsText", phrases);
    addGroup(&cases, "countryNameAsText",
             {{"Finland (246)", {false, [](TokenList*, LanglibChar* out) {
                                     return langlib_countryNameAsText(246, out, kDisplayCapacity);
                                 }}}});
    addGroup(&cases, "tokenAsText",
             {{"käänny oikealle (112)", {false, [](TokenList*, LanglibChar* out) {
                                             return langlib_tokenAsText(out, 112, kDisplayCapacity);
                                         }}}});
    addGroup(&cases, "characterAsTokens",
             {{"E", {false, [](TokenList* list, LanglibChar*) { return langlib_characterAsTokens(list, u'E'); }}}});
    return cases;
}

void recordCases(std::vector<BenchCase>* cases, TokenList* list, LanglibChar* text) {
    langlib_init(&subhost::recordingHostInterface());
    for (BenchCase& bench : *cases) {
        // Recording again replaces the old traces, which keeps traces[i] matched to calls[i].
        bench.traces.clear();
        for (const BenchCall& call : bench.calls) {
            subhost::resetHost();
            // Set after resetHost, which puts the switches back to their defaults and would undo
            // the voice.
            subhost::settings().ttsVoice = call.ttsVoice;
            subhost::clearList(list);
            text[0] = 0;
            bench.traces.emplace_back();
            // The pointer to the last trace holds until the next emplace_back, which may move the
            // elements; recording has stopped by then.
            subhost::startRecording(&bench.traces.back(), text, kDisplayCapacity);
            call.run(list, text);
            subhost::stopRecording();
        }
    }
    // Binds the plain table again, so that later export calls don't pay for the recording
    // functions.
    langlib_init(&subhost::hostInterface());
}

}  // namespace bench
