// Benchmarks of the exports, each beside a null module: a replay of the host calls the
// real call made (recorded once, host/host_trace), so the ratio module / null shows the
// module's own cost over the host calls it cannot avoid. Each runs on two hosts: the
// substitute host, whose checks make every callback slow, and the minimal host, whose
// plain callbacks leave the module's own cost in view. Also counts the heap allocations
// made during the exports (there should be none). Times are reported, never judged.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bench_cases.h"
#include "minimal_host.h"
#include "substitute_host.h"

namespace {

using bench::BenchCase;
using bench::kDisplayCapacity;
using bench::BenchCall;

std::vector<BenchCase> g_cases;
std::unique_ptr<TokenList> g_list;
LanglibChar g_text[kDisplayCapacity];

// The two hosts, each with its way to set the voice of a call and to empty the list.
struct Host {
    const char* name;
    const HostInterface& (*table)();
    void (*useVoice)(bool ttsVoice);
    void (*empty)(TokenList* list);
};

const Host kHosts[] = {
    {"substitute", subhost::hostInterface, [](bool tts) { subhost::settings().ttsVoice = tts; },
     subhost::clearList},
    {"minimal", minhost::minimalHostInterface, [](bool tts) { minhost::answers().ttsVoice = tts ? 1 : 0; },
     bench::emptyList},
};

long runCalls(const Host& host, const std::vector<BenchCall>& calls, TokenList* list, LanglibChar* text) {
    long sum = 0;
    for (const BenchCall& call : calls) {
        host.useVoice(call.ttsVoice);
        host.empty(list);
        text[0] = 0;
        sum += call.run(list, text);
    }
    return sum;
}

void benchModule(benchmark::State& state, const Host* host, const BenchCase* c) {
    subhost::resetHost();
    minhost::answers() = minhost::Answers{};
    langlib_init(&host->table());
    long sum = 0;
    for (auto _ : state) {
        sum += runCalls(*host, c->calls, g_list.get(), g_text);
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    langlib_init(&subhost::hostInterface());
}

void benchNull(benchmark::State& state, const Host* host, BenchCase* c) {
    subhost::resetHost();
    minhost::answers() = minhost::Answers{};
    const HostInterface& table = host->table();
    long sum = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < c->calls.size(); ++i) {
            host->useVoice(c->calls[i].ttsVoice);
            host->empty(g_list.get());
            g_text[0] = 0;
            sum += subhost::replayTrace(c->traces[i], table, g_list.get(), g_text);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}

// Heap allocations over many calls of every case (outside the timed loops).
long countAllocations(long* calls) {
    langlib_init(&subhost::hostInterface());
    long allocations = 0;
    *calls = 0;
    for (const BenchCase& c : g_cases) {
        subhost::resetHost();
        for (int i = 0; i < 100; ++i) {
            const long before = subhost::allocationCount();
            runCalls(kHosts[0], c.calls, g_list.get(), g_text);
            allocations += subhost::allocationCount() - before;
            *calls += static_cast<long>(c.calls.size());
        }
    }
    return allocations;
}

std::string benchmarkName(const char* kind, const Host& host, const BenchCase& c) {
    return std::string(kind) + "/" + host.name + "/" + c.group + "/" + c.name;
}

// The console output as usual, and a summary per host: ns per call of module and null
// module and their ratio, by export.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the fastest repetition stands for the benchmark (the least
        // disturbed by the rest of the machine), else its one run.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min") {
                times_[name] = run.GetAdjustedRealTime();
                fastest_[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !fastest_[name]) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Host& host : kHosts) {
            std::printf("\n%s host\n%-28s %-36s %11s %11s %7s\n", host.name, "export (langlib_...)", "records",
                        "module ns", "null ns", "ratio");
            for (const BenchCase& c : g_cases) {
                auto module = times_.find(benchmarkName("module", host, c));
                auto null = times_.find(benchmarkName("null", host, c));
                if (module == times_.end() || null == times_.end()) continue;
                const double perCall = static_cast<double>(c.calls.size());
                std::printf("%-28s %-36s %11.1f %11.1f %7.2f\n", c.group.c_str(), c.name.c_str(),
                            module->second / perCall, null->second / perCall, module->second / null->second);
            }
        }
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> fastest_;
};

double fastest(const std::vector<double>& values) {
    double best = values.empty() ? 0.0 : values[0];
    for (double v : values) best = v < best ? v : best;
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    g_list = subhost::newList();
    g_cases = bench::benchCases();
    bench::recordCases(&g_cases, g_list.get(), g_text);
    for (const Host& host : kHosts) {
        for (BenchCase& c : g_cases) {
            benchmark::RegisterBenchmark(benchmarkName("module", host, c).c_str(), benchModule, &host, &c)
                ->Unit(benchmark::kNanosecond)
                ->ComputeStatistics("min", fastest);
            benchmark::RegisterBenchmark(benchmarkName("null", host, c).c_str(), benchNull, &host, &c)
                ->Unit(benchmark::kNanosecond)
                ->ComputeStatistics("min", fastest);
        }
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    long calls = 0;
    const long allocations = countAllocations(&calls);
    if (subhost::allocationsCounted()) {
        std::printf("\nheap allocations during %ld export calls: %ld\n", calls, allocations);
    } else {
        std::printf("\nheap allocations not counted in this build\n");
    }
    return allocations == 0 ? 0 : 1;
}
