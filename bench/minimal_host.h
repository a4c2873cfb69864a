// The cheapest host a module can have: seventeen plain callbacks that append to the
// list's fixed arrays and check nothing. The benchmarks bind it to see the module's own
// cost beside the host calls it must make; the substitute host's checks would hide it.
// It shares the substitute host's TokenList, so that its lists can be shown and compared.
// A module that misbehaves writes past the arrays: use it only with the module under test
// after the substitute host has passed it.
#pragma once

#include <finnish/langlib.h>

#include "substitute_host.h"

namespace minhost {

// The answers of isTtsVoice and isDistanceNegligible (the same for every call).
struct Answers {
    int ttsVoice = 0;
    int negligible = 0;
};
Answers& answers();

const HostInterface& minimalHostInterface();

}  // namespace minhost
