// Sensible records of a drive, each as a host would send it: the mix that benchmarks
// time, the seeds of the fuzz harness and what the Windows host speaks. They make no
// claim about what the module answers; tests that check answers keep their own rows.
#pragma once

#include <string>
#include <vector>

#include <finnish/langlib.h>

namespace subhost {

// One call of langlib_guideInstructionsAsTokens (or, with the first record, of the
// display export): the records in order and the voice they are spoken with.
struct GuideSample {
    const char* name;
    bool ttsVoice;
    std::vector<GuideInstruction> records;
};

struct TrafficSample {
    const char* name;
    TrafficInstruction record;
};

struct SafetySample {
    const char* name;
    SafetyAlert record;
};

struct PhraseSample {
    const char* name;
    uint32_t phraseType;
    const LanglibChar* place;  // static text
};

// A zeroed guidance record whose landmark texts point to an empty string.
GuideInstruction emptyGuideInstruction();

// A turn with a distance, a roundabout exit with lanes, a motorway exit with road number
// and signpost, an arrival with destination, a chain of three, and a few more.
const std::vector<GuideSample>& guideSamples();
const std::vector<TrafficSample>& trafficSamples();
const std::vector<SafetySample>& safetySamples();
const std::vector<PhraseSample>& phraseSamples();
// Country codes: a few in the module's table and one outside it.
const std::vector<int>& countrySamples();

// Copies text into a fixed field, cut to fit and terminated.
template <size_t N>
void copyText(LanglibChar (&field)[N], const std::u16string& text) {
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    for (size_t i = 0; i < n; ++i) field[i] = text[i];
    field[n] = 0;
}

}  // namespace subhost
