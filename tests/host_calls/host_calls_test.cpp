// Every export over a drive's worth of records: no heap allocation during any call, and a
// replay of the recorded host calls (the benchmarks' null module) rebuilds exactly what the
// module produced.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "host_trace.h"
#include "sample_records.h"
#include "support/expect_items.h"

using namespace testsupport;

namespace {

constexpr unsigned kDisplayCapacity = 128;

// One export call over one sample: it works on `list` or writes into `text`.
struct Call {
    std::string name;
    bool ttsVoice;
    std::function<int(TokenList* list, LanglibChar* text)> run;
};

std::vector<Call> everyCall() {
    std::vector<Call> calls;
    for (const subhost::GuideSample& s : subhost::guideSamples()) {
        const GuideInstruction* records = s.records.data();
        const unsigned count = static_cast<unsigned>(s.records.size());
        calls.push_back({std::string("spoken ") + s.name, s.ttsVoice, [=](TokenList* list, LanglibChar*) {
                             return langlib_guideInstructionsAsTokens(list, records, count);
                         }});
        calls.push_back({std::string("display ") + s.name, s.ttsVoice, [=](TokenList*, LanglibChar* text) {
                             return langlib_guideInstructionsAsText(records, static_cast<int>(count), text,
                                                                    kDisplayCapacity);
                         }});
    }
    for (const subhost::TrafficSample& s : subhost::trafficSamples()) {
        const TrafficInstruction* record = &s.record;
        calls.push_back({std::string("traffic ") + s.name, false, [=](TokenList* list, LanglibChar*) {
                             return langlib_trafficInstructionAsTokens(list, record);
                         }});
    }
    for (const subhost::SafetySample& s : subhost::safetySamples()) {
        const SafetyAlert* record = &s.record;
        calls.push_back({std::string("safety ") + s.name, true, [=](TokenList* list, LanglibChar*) {
                             return langlib_safetyAlertAsTokens(list, record);
                         }});
    }
    for (const subhost::PhraseSample& s : subhost::phraseSamples()) {
        const subhost::PhraseSample* sample = &s;
        calls.push_back({std::string("phrase ") + s.name, false, [=](TokenList*, LanglibChar* text) {
                             const LanglibChar* place = sample->place;
                             const Phrase phrase{sample->phraseType, 0, &place};
                             return langlib_phraseAsText(&phrase, text, kDisplayCapacity);
                         }});
    }
    for (int code : subhost::countrySamples()) {
        calls.push_back({"country " + std::to_string(code), false, [=](TokenList*, LanglibChar* text) {
                             return langlib_countryNameAsText(code, text, kDisplayCapacity);
                         }});
    }
    calls.push_back({"token text", false, [](TokenList*, LanglibChar* text) {
                         text[0] = 0;
                         return langlib_tokenAsText(text, 112, kDisplayCapacity);
                     }});
    calls.push_back({"character", false, [](TokenList* list, LanglibChar*) {
                         return langlib_characterAsTokens(list, u'Ä');
                     }});
    return calls;
}

// The text up to its terminator, or the whole buffer when there is none.
std::u16string lineIn(const LanglibChar* text) {
    size_t n = 0;
    while (n < kDisplayCapacity && text[n] != 0) ++n;
    return std::u16string(text, n);
}

class HostCallsTest : public ModuleTest {};

TEST_F(HostCallsTest, NoExportAllocates) {
    if (!subhost::allocationsCounted()) GTEST_SKIP() << "the sanitizers own the allocator";
    const std::vector<Call> calls = everyCall();
    LanglibChar text[kDisplayCapacity];
    for (const Call& call : calls) {
        clear();
        useTtsVoice(call.ttsVoice);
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
    for (const Call& call : everyCall()) {
        SCOPED_TRACE(call.name);
        // The module, bound to the recording table.
        clear();
        subhost::resetHost();
        useTtsVoice(call.ttsVoice);
        ASSERT_EQ(langlib_init(&subhost::recordingHostInterface()), 1);
        subhost::HostTrace trace;
        LanglibChar moduleText[kDisplayCapacity];
        std::memset(moduleText, 0x55, sizeof moduleText);
        subhost::startRecording(&trace, moduleText, kDisplayCapacity);
        call.run(list, moduleText);
        subhost::stopRecording();
        const subhost::SlotCounters moduleCalls = subhost::slotCounters();
        const std::string moduleItems = subhost::describeItems(list, langlib_tokenAsText);
        ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);

        // The null module, on a fresh list and buffer.
        auto replayList = subhost::newList();
        subhost::resetHost();
        useTtsVoice(call.ttsVoice);
        LanglibChar replayText[kDisplayCapacity];
        std::memset(replayText, 0x55, sizeof replayText);
        if (call.name == "token text") replayText[0] = 0;  // the caller's empty string
        subhost::replayTrace(trace, subhost::hostInterface(), replayList.get(), replayText);

        EXPECT_EQ(subhost::describeItems(replayList.get(), langlib_tokenAsText), moduleItems);
        for (int slot = 0; slot < 17; ++slot)
            EXPECT_EQ(subhost::slotCounters().calls[slot], moduleCalls.calls[slot]) << "slot " << slot;
        // The same display text, but for what the module writes itself (the capital letter).
        const std::u16string moduleLine = lineIn(moduleText);
        const std::u16string replayLine = lineIn(replayText);
        ASSERT_EQ(replayLine.size(), moduleLine.size());
        if (!moduleLine.empty()) {
            EXPECT_EQ(replayLine.substr(1), moduleLine.substr(1));
        }
    }
}

}  // namespace
