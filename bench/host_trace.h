// Recording the host calls of one export call, and making the very same calls again
// without the module: the "null module" that benchmarks set beside the real one, so that
// the module's own cost shows as a ratio over the host calls it cannot avoid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <finnish/langlib.h>

#include "substitute_host.h"

namespace subhost {

// One host call as the module made it. Strings the module handed over are kept in the
// trace's text pool; destinations that are not the caller's output buffer (the module's
// own work buffers) get a region of the trace's scratch store.
struct TraceCall {
    uint8_t slot;             // HostInterface slot, 0 to 15
    bool toOutput;            // destination in the caller's output buffer
    int32_t a;                // token id, index, count, pause length, character or value
    int32_t b;                // second integer argument (setToken: the token id)
    uint32_t capacity;        // strCatBounded
    uint32_t destination;     // offset in the output buffer, or of the scratch region
    uint32_t destinationLength;  // length of the destination text before the call
    uint32_t text;            // offset of the source text in the text pool
    uint32_t distance;        // index into distances
};

struct HostTrace {
    std::vector<TraceCall> calls;
    std::u16string texts;             // source texts, each terminated
    std::vector<Distance> distances;  // copies of the records' distances
    std::vector<LanglibChar> scratch; // destination regions for the replay
};

// A table that forwards every call to the substitute host and records it. output and
// capacity name the caller's display buffer (none for spoken exports).
const HostInterface& recordingHostInterface();
void startRecording(HostTrace* trace, const LanglibChar* output = nullptr, unsigned capacity = 0);
void stopRecording();

// Makes the recorded calls again through host, on list and output, in the same order and
// with the same arguments; destination texts have the length they had when recorded.
// Returns the sum of the integer results, so that nothing of it is optimised away.
long replayTrace(HostTrace& trace, const HostInterface& host, TokenList* list, LanglibChar* output);

}  // namespace subhost
