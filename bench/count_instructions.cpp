// Instruction counts of every benchmark case, to be run under callgrind
// (bench/instruction_counts.py does): each case once through the module, on the minimal and
// on the substitute host, each in a callgrind dump of its own named "<host> <group>/<case>".
// From each dump's call graph the script takes the inclusive cost of the export calls and of
// the host callbacks they make; the counts are exact and repeatable, unlike times. An
// argument keeps only the cases whose "<group>/<case>" contains it (for callgrind_annotate of
// one case).
#include <callgrind.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_cases.h"
#include "minimal_host.h"
#include "substitute_host.h"

namespace {

using bench::BenchCase;

struct Host {
    const char* name;
    const HostInterface& table;
};

void useVoice(bool ttsVoice) {
    subhost::settings().ttsVoice = ttsVoice;
    minhost::answers().ttsVoice = ttsVoice ? 1 : 0;
}

void runModule(const BenchCase& c, TokenList* list, LanglibChar* text) {
    for (const bench::BenchCall& call : c.calls) {
        useVoice(call.ttsVoice);
        bench::emptyList(list);
        text[0] = 0;
        call.run(list, text);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    std::unique_ptr<TokenList> list = subhost::newList();
    LanglibChar text[bench::kDisplayCapacity];
    const std::vector<BenchCase> cases = bench::benchCases();
    const Host hosts[] = {{"minimal", minhost::minimalHostInterface()}, {"substitute", subhost::hostInterface()}};
    for (const Host& host : hosts) {
        for (const BenchCase& c : cases) {
            if ((c.group + "/" + c.name).find(only) == std::string::npos) continue;
            const std::string dump = std::string(host.name) + " " + c.group + "/" + c.name;
            // Once unmeasured, so that no first-call work of the program is counted.
            langlib_init(&host.table);
            runModule(c, list.get(), text);

            CALLGRIND_ZERO_STATS;
            runModule(c, list.get(), text);
            CALLGRIND_DUMP_STATS_AT(dump.c_str());
        }
    }
    return 0;
}
