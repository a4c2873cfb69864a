// Eight threads call every export at the same time, each with a list, a buffer and host
// switches of its own, and every answer must be the one the same call gives on one thread.
// The tsan build runs this under ThreadSanitizer, which fails on any data race among them.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/expect_items.h"
#include "support/export_calls.h"

using namespace testsupport;

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 50;

struct Answer {
    int result = 0;
    std::string items;
    std::u16string text;
    bool operator==(const Answer& other) const {
        return result == other.result && items == other.items && text == other.text;
    }
};

// One call on a cleared list and a buffer holding an empty text followed by stale units.
Answer answerOf(const ExportCall& call, TokenList* list) {
    subhost::clearList(list);
    subhost::settings().ttsVoice = call.ttsVoice;
    LanglibChar text[kExportCallCapacity];
    for (LanglibChar& unit : text) unit = 0x55;
    text[0] = 0;
    Answer answer;
    answer.result = call.run(list, text);
    answer.items = subhost::describeItems(list, langlib_tokenAsText);
    answer.text = lineIn(text);
    return answer;
}

long totalCalls(const subhost::SlotCounters& counters) {
    long total = 0;
    for (long calls : counters.calls) total += calls;
    return total;
}

TEST(Threads, EveryExportFromEightThreadsAnswersAsOnOne) {
    subhost::resetHost();
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
    const std::vector<ExportCall> calls = everyExportCall();

    // The answers on one thread, and the host calls one round of them makes.
    std::vector<Answer> expected;
    {
        auto list = subhost::newList();
        for (const ExportCall& call : calls) expected.push_back(answerOf(call, list.get()));
    }
    const long callsPerRound = totalCalls(subhost::slotCounters());
    ASSERT_GT(callsPerRound, 0);

    struct Outcome {
        long mismatches = 0;
        std::string first;
        long hostCalls = 0;
    };
    std::vector<Outcome> outcomes(kThreads);
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Outcome& outcome = outcomes[static_cast<size_t>(t)];
            auto list = subhost::newList();
            subhost::resetHost();
            // All start together, so that the calls overlap.
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                for (size_t k = 0; k < calls.size(); ++k) {
                    // Each thread in an order of its own, so that different exports overlap.
                    const size_t i = (k + static_cast<size_t>(t) * 7 + static_cast<size_t>(round)) % calls.size();
                    const Answer answer = answerOf(calls[i], list.get());
                    if (answer == expected[i]) continue;
                    if (outcome.mismatches++ == 0) outcome.first = calls[i].name + ": " + answer.items;
                }
            }
            outcome.hostCalls = totalCalls(subhost::slotCounters());
        });
    }
    for (std::thread& thread : threads) thread.join();

    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        const Outcome& outcome = outcomes[static_cast<size_t>(t)];
        EXPECT_EQ(outcome.mismatches, 0) << outcome.first;
        // Each thread counted its own host calls, and only those.
        EXPECT_EQ(outcome.hostCalls, callsPerRound * kRounds);
    }
}

}  // namespace
