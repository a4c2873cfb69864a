// Every export over a drive's worth of records: no heap allocation during any call, and a
// replay of the recorded host calls (the benchmarks' null module) rebuilds exactly what the
// module produced. And a display buffer of capacity 0 is never handed to the host.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "host_trace.h"
#include "minimal_host.h"
#include "sample_records.h"
#include "support/expect_items.h"
#include "support/export_calls.h"

using namespace testsupport;

namespace {

class HostCallsTest : public ModuleTest {};

TEST_F(HostCallsTest, NoExportAllocates) {
    if (!subhost::allocationsCounted()) GTEST_SKIP() << "the sanitizers own the allocator";
    const std::vector<ExportCall> calls = everyExportCall();
    LanglibChar text[kExportCallCapacity];
    for (const ExportCall& call : calls) {
        clear();
        useTtsVoice(call.ttsVoice);
        text[0] = 0;
        const long before = subhost::allocationCount();
        call.run(list, text);
        EXPECT_EQ(subhost::allocationCount() - before, 0) << call.name;
    }
}

TEST_F(HostCallsTest, TheCounterSeesAnAllocation) {
    if (!subhost::allocationsCounted()) GTEST_SKIP() << "the sanitizers own the allocator";
    const long before = subhost::allocationCount();
    std::vector<int> grown(1000, 1);
    EXPECT_GT(subhost::allocationCount(), before);
    EXPECT_EQ(grown.back(), 1);
}

TEST_F(HostCallsTest, TheReplayMakesTheSameCallsWithTheSameEffect) {
    for (const ExportCall& call : everyExportCall()) {
        SCOPED_TRACE(call.name);
        // The module, bound to the recording table.
        clear();
        subhost::resetHost();
        useTtsVoice(call.ttsVoice);
        ASSERT_EQ(langlib_init(&subhost::recordingHostInterface()), 1);
        subhost::HostTrace trace;
        LanglibChar moduleText[kExportCallCapacity];
        // The caller's buffer: an empty string followed by stale units.
        std::memset(moduleText, 0x55, sizeof moduleText);
        moduleText[0] = 0;
        subhost::startRecording(&trace, moduleText, kExportCallCapacity);
        call.run(list, moduleText);
        subhost::stopRecording();
        const subhost::SlotCounters moduleCalls = subhost::slotCounters();
        // Describing the items asks the module for token texts: bound to the plain host again.
        ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
        const std::string moduleItems = subhost::describeItems(list, langlib_tokenAsText);

        // The null module, on a fresh list and buffer.
        auto replayList = subhost::newList();
        subhost::resetHost();
        useTtsVoice(call.ttsVoice);
        LanglibChar replayText[kExportCallCapacity];
        std::memset(replayText, 0x55, sizeof replayText);
        replayText[0] = 0;
        subhost::replayTrace(trace, subhost::hostInterface(), replayList.get(), replayText);
        const subhost::SlotCounters replayCalls = subhost::slotCounters();

        EXPECT_EQ(subhost::describeItems(replayList.get(), langlib_tokenAsText), moduleItems);
        for (int slot = 0; slot < 17; ++slot)
            EXPECT_EQ(replayCalls.calls[slot], moduleCalls.calls[slot]) << "slot " << slot;
        // The same display text, but for what the module writes itself (the capital letter).
        const std::u16string moduleLine = lineIn(moduleText);
        const std::u16string replayLine = lineIn(replayText);
        ASSERT_EQ(replayLine.size(), moduleLine.size());
        if (!moduleLine.empty()) {
            EXPECT_EQ(replayLine.substr(1), moduleLine.substr(1));
        }
    }
}

// The benchmarks' minimal host checks nothing; with the same answers it must build the
// very lists and texts that the substitute host does, or its timings would be of other work.
TEST_F(HostCallsTest, TheMinimalHostBuildsWhatTheSubstituteHostBuilds) {
    auto minimalList = subhost::newList();
    for (const ExportCall& call : everyExportCall()) {
        for (bool always : {false, true}) {
            SCOPED_TRACE(call.name + (always ? ", every distance negligible" : ""));
            clear();
            subhost::resetHost();
            useTtsVoice(call.ttsVoice);
            negligible(always);
            LanglibChar text[kExportCallCapacity];
            text[0] = 0;
            const int result = call.run(list, text);
            const std::string items = subhost::describeItems(list, langlib_tokenAsText);

            ASSERT_EQ(langlib_init(&minhost::minimalHostInterface()), 1);
            minhost::answers() = {call.ttsVoice ? 1 : 0, always ? 1 : 0};
            subhost::clearList(minimalList.get());
            LanglibChar minimalText[kExportCallCapacity];
            minimalText[0] = 0;
            const int minimalResult = call.run(minimalList.get(), minimalText);
            ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);

            EXPECT_EQ(minimalResult, result);
            EXPECT_EQ(subhost::describeItems(minimalList.get(), langlib_tokenAsText), items);
            EXPECT_EQ(lineIn(minimalText), lineIn(text));
        }
    }
}

// The slots the public header names for each export (by slot number, as in HostInterface):
// every call over the samples, with either voice and either answer of isDistanceNegligible,
// calls no other slot.
TEST_F(HostCallsTest, EachExportCallsOnlyTheSlotsItsDocumentationNames) {
    enum Slot { Negligible, Tts, AddToken, AddText, AddPause, SetTokenCount, GetToken, GetTokenCount,
                SetToken, StrCat, StrCopy, StrLength, StrCatBounded, ToUpper, ToLower, NumberToText };
    struct Documented {
        const char* callPrefix;
        std::vector<int> slots;
    };
    const Documented documented[] = {
        {"spoken ", {Negligible, Tts, AddToken, AddText, AddPause, GetToken, GetTokenCount, SetToken, StrCopy,
                     StrCatBounded, ToUpper, NumberToText}},
        {"display ", {StrCatBounded, StrCopy, NumberToText, ToUpper}},
        {"traffic ", {Negligible, Tts, AddToken, GetToken, GetTokenCount, SetToken}},
        {"safety ", {Negligible, Tts, AddText, AddPause, AddToken}},
        {"phrase ", {StrCatBounded}},
        {"country ", {StrCatBounded}},
        {"token text", {StrLength, StrCatBounded, ToLower}},
        {"character", {AddToken}},
        {"grammar info", {}},
        {"speech file check", {}},
    };
    LanglibChar text[kExportCallCapacity];
    for (const ExportCall& call : everyExportCall()) {
        const Documented* doc = nullptr;
        for (const Documented& d : documented) {
            if (call.name.rfind(d.callPrefix, 0) == 0) doc = &d;
        }
        ASSERT_NE(doc, nullptr) << call.name;
        for (bool tts : {false, true}) {
            for (bool always : {false, true}) {
                clear();
                subhost::resetHost();
                useTtsVoice(tts);
                negligible(always);
                text[0] = 0;
                call.run(list, text);
                for (int slot = 0; slot < 17; ++slot) {
                    const bool named = std::find(doc->slots.begin(), doc->slots.end(), slot) != doc->slots.end();
                    if (!named) {
                        EXPECT_EQ(subhost::slotCounters().calls[slot], 0) << call.name << ": slot " << slot;
                    }
                }
            }
        }
    }
}

// A table that passes every call on and notes whether a string callback was handed the
// caller's buffer.
const LanglibChar* g_callerBuffer = nullptr;
bool g_bufferHandedOver = false;

void noteBuffer(const LanglibChar* text) {
    if (text == g_callerBuffer) g_bufferHandedOver = true;
}
void LANGLIB_CALL watchStrCat(LanglibChar* d, const LanglibChar* s) {
    noteBuffer(d);
    subhost::hostInterface().strCat(d, s);
}
void LANGLIB_CALL watchStrCopy(LanglibChar* d, const LanglibChar* s) {
    noteBuffer(d);
    subhost::hostInterface().strCopy(d, s);
}
unsigned LANGLIB_CALL watchStrLength(const LanglibChar* t) {
    noteBuffer(t);
    return subhost::hostInterface().strLength(t);
}
int LANGLIB_CALL watchStrCatBounded(LanglibChar* d, const LanglibChar* s, unsigned capacity) {
    noteBuffer(d);
    return subhost::hostInterface().strCatBounded(d, s, capacity);
}
void LANGLIB_CALL watchNumberToText(unsigned value, LanglibChar* buffer) {
    noteBuffer(buffer);
    subhost::hostInterface().numberToText(value, buffer);
}

HostInterface watchingHost() {
    HostInterface host = subhost::hostInterface();
    host.strCat = watchStrCat;
    host.strCopy = watchStrCopy;
    host.strLength = watchStrLength;
    host.strCatBounded = watchStrCatBounded;
    host.numberToText = watchNumberToText;
    return host;
}

// A buffer of capacity 0 holds not even a terminator: the module neither measures nor
// writes it (a text appended to it, as by langlib_tokenAsText, is read only when it fits).
TEST_F(HostCallsTest, ACapacityOfZeroLeavesTheBufferUnread) {
    const HostInterface host = watchingHost();
    ASSERT_EQ(langlib_init(&host), 1);
    const GuideInstruction& record = subhost::guideSamples()[0].records[0];
    const LanglibChar* place = u"Kotka";
    const Phrase phrase{PHRASE_NEAR, 0, &place};
    const std::vector<std::pair<const char*, std::function<int(LanglibChar*)>>> calls = {
        {"token text", [](LanglibChar* t) { return langlib_tokenAsText(t, 112, 0); }},
        {"guidance line", [&](LanglibChar* t) { return langlib_guideInstructionsAsText(&record, 1, t, 0); }},
        {"phrase", [&](LanglibChar* t) { return langlib_phraseAsText(&phrase, t, 0); }},
        {"country", [](LanglibChar* t) { return langlib_countryNameAsText(246, t, 0); }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.first);
        LanglibChar buffer[1] = {0x55};
        g_callerBuffer = buffer;
        g_bufferHandedOver = false;
        EXPECT_EQ(call.second(buffer), 0);
        EXPECT_EQ(buffer[0], 0x55);
        EXPECT_FALSE(g_bufferHandedOver);
    }
    g_callerBuffer = nullptr;
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
}

}  // namespace
