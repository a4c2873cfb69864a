// The benchmark cases: each export over the sample records, the mixes, and the host calls
// each case made, recorded once through the substitute host (host/host_trace). Shared by
// the timed benchmarks and the instruction counter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <finnish/langlib.h>

#include "host_trace.h"

namespace bench {

constexpr unsigned kDisplayCapacity = 128;

// One export call with the voice the host has for it.
struct BenchCall {
    bool ttsVoice;
    std::function<long(TokenList*, LanglibChar*)> run;
};

struct BenchCase {
    std::string group;  // the export, without its langlib_ prefix
    std::string name;   // the records, or "mix of the N" for every call of the group
    std::vector<BenchCall> calls;
    std::vector<subhost::HostTrace> traces;  // per call, recorded by recordCases
};

// Every case, the mixes after their group's single cases; traces not yet recorded.
std::vector<BenchCase> benchCases();

// Records the host calls of every call through the substitute host (default switches but
// for the voice), on list and a display buffer of kDisplayCapacity units.
void recordCases(std::vector<BenchCase>* cases, TokenList* list, LanglibChar* text);

// The cheapest reset of a list between calls: no items, no text.
inline void emptyList(TokenList* list) {
    list->count = 0;
    list->textUsed = 0;
}

}  // namespace bench
