// Benchmarks of the exports, each beside a null module: a replay of the host calls the
// real call made (recorded once, host/host_trace), so the ratio module / null shows the
// module's own cost over the host calls it cannot avoid. Also counts the heap
// allocations made during the exports (there should be none). Times are reported, never
// judged.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "host_trace.h"
#include "sample_records.h"
#include "substitute_host.h"

namespace {

constexpr unsigned kDisplayCapacity = 128;

// The host's switches for a sample; the same for the real call, its recording and replay.
void useVoice(bool ttsVoice) {
    subhost::resetHost();
    subhost::settings().ttsVoice = ttsVoice;
}

struct Step {
    bool ttsVoice;
    std::function<long(TokenList*, LanglibChar*)> call;
};

long runSteps(const std::vector<Step>& steps, TokenList* list, LanglibChar* text) {
    long sum = 0;
    for (const Step& step : steps) {
        subhost::settings().ttsVoice = step.ttsVoice;
        subhost::clearList(list);
        text[0] = 0;
        sum += step.call(list, text);
    }
    return sum;
}

std::function<long(TokenList*, LanglibChar*)> guideTokens(const subhost::GuideSample& s) {
    const GuideInstruction* records = s.records.data();
    const unsigned count = static_cast<unsigned>(s.records.size());
    return [=](TokenList* list, LanglibChar*) { return langlib_guideInstructionsAsTokens(list, records, count); };
}

std::function<long(TokenList*, LanglibChar*)> guideText(const subhost::GuideSample& s) {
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

const subhost::GuideSample& guideSample(const std::string& name) {
    for (const subhost::GuideSample& s : subhost::guideSamples())
        if (name == s.name) return s;
    std::fprintf(stderr, "no guide sample named %s\n", name.c_str());
    std::abort();
}

struct BenchCase {
    std::string group;
    std::string name;
    std::vector<Step> steps;
};

std::vector<BenchCase> benchCases() {
    std::vector<BenchCase> cases;
    std::vector<Step> mixTokens, mixText;
    for (const char* name : kMix) {
        const subhost::GuideSample& s = guideSample(name);
        cases.push_back({"guideInstructionsAsTokens", name, {{s.ttsVoice, guideTokens(s)}}});
        mixTokens.push_back({s.ttsVoice, guideTokens(s)});
        mixText.push_back({s.ttsVoice, guideText(s)});
    }
    cases.push_back({"guideInstructionsAsTokens", "mix of the five", mixTokens});
    for (const subhost::TrafficSample& s : subhost::trafficSamples()) {
        const TrafficInstruction* record = &s.record;
        cases.push_back({"trafficInstructionAsTokens", s.name,
                         {{false, [=](TokenList* list, LanglibChar*) {
                               return langlib_trafficInstructionAsTokens(list, record);
                           }}}});
    }
    for (const subhost::SafetySample& s : subhost::safetySamples()) {
        const SafetyAlert* record = &s.record;
        cases.push_back({"safetyAlertAsTokens", s.name,
                         {{true, [=](TokenList* list, LanglibChar*) {
                               return langlib_safetyAlertAsTokens(list, record);
                           }}}});
    }
    for (const char* name : kMix) {
        const subhost::GuideSample& s = guideSample(name);
        cases.push_back({"guideInstructionsAsText", name, {{s.ttsVoice, guideText(s)}}});
    }
    cases.push_back({"guideInstructionsAsText", "mix of the five", mixText});
    for (const subhost::PhraseSample& s : subhost::phraseSamples()) {
        const subhost::PhraseSample* sample = &s;
        cases.push_back({"phraseAsText", s.name,
                         {{false, [=](TokenList*, LanglibChar* text) {
                               const LanglibChar* place = sample->place;
                               const Phrase phrase{sample->phraseType, 0, &place};
                               return langlib_phraseAsText(&phrase, text, kDisplayCapacity);
                           }}}});
    }
    cases.push_back({"countryNameAsText", "Finland (246)",
                     {{false, [](TokenList*, LanglibChar* text) {
                           return langlib_countryNameAsText(246, text, kDisplayCapacity);
                       }}}});
    return cases;
}

// Recorded once from the real calls: the host calls of every step.
struct Prepared {
    BenchCase bench;
    std::vector<subhost::HostTrace> traces;
};

std::vector<Prepared> g_cases;
std::unique_ptr<TokenList> g_list;
LanglibChar g_text[kDisplayCapacity];

void prepare() {
    g_list = subhost::newList();
    for (BenchCase& bench : benchCases()) {
        Prepared p{bench, {}};
        for (const Step& step : bench.steps) {
            useVoice(step.ttsVoice);
            subhost::clearList(g_list.get());
            g_text[0] = 0;
            p.traces.emplace_back();
            langlib_init(&subhost::recordingHostInterface());
            subhost::startRecording(&p.traces.back(), g_text, kDisplayCapacity);
            step.call(g_list.get(), g_text);
            subhost::stopRecording();
        }
        g_cases.push_back(std::move(p));
    }
    langlib_init(&subhost::hostInterface());
}

void benchModule(benchmark::State& state, const Prepared* p) {
    langlib_init(&subhost::hostInterface());
    subhost::resetHost();
    long sum = 0;
    for (auto _ : state) {
        sum += runSteps(p->bench.steps, g_list.get(), g_text);
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}

void benchNull(benchmark::State& state, Prepared* p) {
    subhost::resetHost();
    const HostInterface& host = subhost::hostInterface();
    long sum = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < p->bench.steps.size(); ++i) {
            subhost::settings().ttsVoice = p->bench.steps[i].ttsVoice;
            subhost::clearList(g_list.get());
            g_text[0] = 0;
            sum += subhost::replayTrace(p->traces[i], host, g_list.get(), g_text);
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
    for (const Prepared& p : g_cases) {
        subhost::resetHost();
        for (int i = 0; i < 100; ++i) {
            const long before = subhost::allocationCount();
            runSteps(p.bench.steps, g_list.get(), g_text);
            allocations += subhost::allocationCount() - before;
            *calls += static_cast<long>(p.bench.steps.size());
        }
    }
    return allocations;
}

// The console output as usual, and a summary: ns per call of module and null module and
// their ratio, by export.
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
        std::printf("\n%-28s %-36s %11s %11s %7s\n", "export (langlib_...)", "records", "module ns",
                    "null ns", "ratio");
        for (const Prepared& p : g_cases) {
            const std::string key = p.bench.group + "/" + p.bench.name;
            auto module = times_.find("module/" + key);
            auto null = times_.find("null/" + key);
            if (module == times_.end() || null == times_.end()) continue;
            const double perCall = static_cast<double>(p.bench.steps.size());
            std::printf("%-28s %-36s %11.1f %11.1f %7.2f\n", p.bench.group.c_str(), p.bench.name.c_str(),
                        module->second / perCall, null->second / perCall, module->second / null->second);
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
    prepare();
    for (Prepared& p : g_cases) {
        const std::string key = p.bench.group + "/" + p.bench.name;
        benchmark::RegisterBenchmark(("module/" + key).c_str(), benchModule, &p)
            ->Unit(benchmark::kNanosecond)
            ->ComputeStatistics("min", fastest);
        benchmark::RegisterBenchmark(("null/" + key).c_str(), benchNull, &p)
            ->Unit(benchmark::kNanosecond)
            ->ComputeStatistics("min", fastest);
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
