/*
 * Forwards host calls to the substitute host while appending them to an open trace, and plays such
 * a trace back against any host table. A recording function notes its arguments before it
 * forwards, since the forwarded call may change the text being measured. Arguments are kept as
 * values or as offsets into the trace's own pools, so a replay needs none of the module's memory.
 * The open trace and the output buffer's bounds are per-thread state, so the export must run on
 * the thread that called startRecording, between that call and stopRecording.
 */
#include "host_trace.h"

namespace subhost {
namespace {

// The open trace is the calling thread's, like the substitute host's switches.
thread_local HostTrace* g_trace = nullptr;
// Null when the caller named no output buffer; destinations then all go to scratch regions.
thread_local const LanglibChar* g_output = nullptr;
thread_local unsigned g_outputCapacity = 0;

const HostInterface& base() { return hostInterface(); }

// The limit keeps the scan inside a bounded buffer: with no terminator in the first `limit` units
// the result is the limit itself.
size_t length16(const LanglibChar* text, size_t limit = SIZE_MAX) {
    size_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

// Calls made while no trace is open (a module still bound to this table after
// stopRecording) are forwarded unrecorded, into a record that is thrown away.
thread_local TraceCall g_discarded;

// The reference points into the calls vector and holds until the next record, so a slot fills it
// in before forwarding. With no trace open it is the discarded record, cleared anew.
TraceCall& record(int slot) {
    if (g_trace == nullptr) return g_discarded = TraceCall{};
    g_trace->calls.push_back(TraceCall{static_cast<uint8_t>(slot), false, 0, 0, 0, 0, 0, 0, 0});
    return g_trace->calls.back();
}

// Stores the terminator too, so that the replay can pass the offset as an ordinary string. In an
// empty pool "ja" goes to offset 0 and takes three units, so the next text starts at 3. Equal
// texts are stored again.
uint32_t keepText(const LanglibChar* text) {
    if (g_trace == nullptr) return 0;
    const uint32_t offset = static_cast<uint32_t>(g_trace->texts.size());
    g_trace->texts.append(text, length16(text));
    g_trace->texts.push_back(0);
    return offset;
}

// Where the replay writes: the same offset of the output buffer, or a scratch region of
// `units` that holds `length` non-zero units before the call.
void placeDestination(TraceCall& call, const LanglibChar* destination, size_t length, size_t units) {
    if (g_trace == nullptr) return;
    call.destinationLength = static_cast<uint32_t>(length);
    // A pointer into the middle of the buffer counts as well: output + 5 is kept as offset 5.
    if (g_output != nullptr && destination >= g_output && destination < g_output + g_outputCapacity) {
        call.toOutput = true;
        call.destination = static_cast<uint32_t>(destination - g_output);
        return;
    }
    // Kept as an offset because the scratch store may move as it grows. Appending 3 units to a
    // text of 4 asks for 8 units: four 'x' and four zeros. The filler stands in for the real text,
    // of which only the length is kept.
    call.destination = static_cast<uint32_t>(g_trace->scratch.size());
    g_trace->scratch.insert(g_trace->scratch.end(), length, u'x');
    // When the text already fills its units, one zero is still added, so the region ends in a
    // terminator.
    g_trace->scratch.resize(g_trace->scratch.size() + (units > length ? units - length : 1), 0);
}

// The slots, by the names of the table's.
namespace recording {

int LANGLIB_CALL isDistanceNegligible(const Distance* distance) {
    TraceCall& call = record(0);
    // Copied by value, so that the replay doesn't depend on the caller's record. The pool is
    // reached through g_trace, hence the check.
    if (g_trace != nullptr) {
        call.distance = static_cast<uint32_t>(g_trace->distances.size());
        g_trace->distances.push_back(*distance);
    }
    return base().isDistanceNegligible(distance);
}

int LANGLIB_CALL isTtsVoice() {
    record(1);
    return base().isTtsVoice();
}

int LANGLIB_CALL addToken(TokenList* list, int tokenId) {
    record(2).a = tokenId;
    return base().addToken(list, tokenId);
}

void LANGLIB_CALL addText(TokenList* list, const LanglibChar* text) {
    record(3).text = keepText(text);
    base().addText(list, text);
}

void LANGLIB_CALL addPause(TokenList* list, int length) {
    record(4).a = length;
    base().addPause(list, length);
}

void LANGLIB_CALL setTokenCount(TokenList* list, int count) {
    record(5).a = count;
    base().setTokenCount(list, count);
}

int LANGLIB_CALL getToken(TokenList* list, int index) {
    record(6).a = index;
    return base().getToken(list, index);
}

int LANGLIB_CALL getTokenCount(TokenList* list) {
    record(7);
    return base().getTokenCount(list);
}

void LANGLIB_CALL setToken(TokenList* list, int index, int tokenId) {
    TraceCall& call = record(8);
    call.a = index;
    call.b = tokenId;
    base().setToken(list, index, tokenId);
}

void LANGLIB_CALL strCat(LanglibChar* destination, const LanglibChar* source) {
    TraceCall& call = record(9);
    call.text = keepText(source);
    // Measured before the append, as the replay has to start from the old length.
    const size_t length = length16(destination);
    placeDestination(call, destination, length, length + length16(source) + 1);
    base().strCat(destination, source);
}

void LANGLIB_CALL strCopy(LanglibChar* destination, const LanglibChar* source) {
    TraceCall& call = record(10);
    call.text = keepText(source);
    placeDestination(call, destination, 0, length16(source) + 1);
    base().strCopy(destination, source);
}

unsigned LANGLIB_CALL strLength(const LanglibChar* text) {
    record(11).text = keepText(text);
    return base().strLength(text);
}

int LANGLIB_CALL strCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity) {
    TraceCall& call = record(12);
    call.text = keepText(source);
    call.capacity = capacity;
    // The region has the full capacity, since the host may write that far whatever the source's
    // length.
    placeDestination(call, destination, length16(destination, capacity), capacity);
    return base().strCatBounded(destination, source, capacity);
}

LanglibChar LANGLIB_CALL toUpper(LanglibChar c) {
    record(13).a = c;
    return base().toUpper(c);
}

LanglibChar LANGLIB_CALL toLower(LanglibChar c) {
    record(14).a = c;
    return base().toLower(c);
}

void LANGLIB_CALL numberToText(unsigned value, LanglibChar* buffer) {
    TraceCall& call = record(15);
    // The cast back in replayTrace restores the value: 4294967295 is held as -1 and comes out as
    // 4294967295.
    call.a = static_cast<int32_t>(value);
    // Eleven units hold the longest 32-bit value, ten digits, and its terminator.
    placeDestination(call, buffer, 0, 11);
    base().numberToText(value, buffer);
}

// Forwarded without a record; replayTrace has no case for it.
void LANGLIB_CALL reserved() { base().reserved(); }

}  // namespace recording

// The table's order comes from the slot list, but the numbers passed to record and the cases in
// replayTrace are written by hand, so all three must agree.
#define RECORDING_SLOT(index, name, result, parameters) recording::name,
const HostInterface kRecording = {LANGLIB_FOR_EACH_SLOT(RECORDING_SLOT)};
#undef RECORDING_SLOT

}  // namespace

const HostInterface& recordingHostInterface() { return kRecording; }

// Appends to whatever the trace already holds. The trace must stay in place until stopRecording.
void startRecording(HostTrace* trace, const LanglibChar* output, unsigned capacity) {
    g_trace = trace;
    g_output = output;
    g_outputCapacity = capacity;
}

void stopRecording() {
    g_trace = nullptr;
    g_output = nullptr;
    g_outputCapacity = 0;
}

// Results are summed but never steer the replay, so a host that answers differently still gets the
// same calls. The trace is not const because the calls write into its scratch store.
long replayTrace(HostTrace& trace, const HostInterface& host, TokenList* list, LanglibChar* output) {
    long sum = 0;
    const LanglibChar* texts = trace.texts.data();
    LanglibChar* scratch = trace.scratch.data();
    for (const TraceCall& call : trace.calls) {
        // Calls without a destination have offset 0 here and leave the pointer unused.
        LanglibChar* destination = (call.toOutput ? output : scratch) + call.destination;
        switch (call.slot) {
            case 0: sum += host.isDistanceNegligible(&trace.distances[call.distance]); break;
            case 1: sum += host.isTtsVoice(); break;
            case 2: sum += host.addToken(list, call.a); break;
            case 3: host.addText(list, texts + call.text); break;
            case 4: host.addPause(list, call.a); break;
            case 5: host.setTokenCount(list, call.a); break;
            case 6: sum += host.getToken(list, call.a); break;
            case 7: sum += host.getTokenCount(list); break;
            case 8: host.setToken(list, call.a, call.b); break;
            case 9:
                // Cuts the text back to its recorded length, since an earlier replay has already
                // appended here. With 4 units plus 3 in a region of 8, a second append without
                // this would start at 7 and run past the end.
                destination[call.destinationLength] = 0;
                host.strCat(destination, texts + call.text);
                break;
            case 10: host.strCopy(destination, texts + call.text); break;
            case 11: sum += host.strLength(texts + call.text); break;
            case 12:
                // A recorded length equal to the capacity means that no terminator was found, and
                // a zero at that index would fall outside the bounded buffer.
                if (call.destinationLength < call.capacity) destination[call.destinationLength] = 0;
                sum += host.strCatBounded(destination, texts + call.text, call.capacity);
                break;
            case 13: sum += host.toUpper(static_cast<LanglibChar>(call.a)); break;
            case 14: sum += host.toLower(static_cast<LanglibChar>(call.a)); break;
            case 15: host.numberToText(static_cast<unsigned>(call.a), destination); break;
            default: break;
        }
    }
    return sum;
}

}  // namespace subhost
