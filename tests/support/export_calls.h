// Every export but langlib_init, each over the substitute host's sample records: the calls
// that tests run all of (for allocations, for the replay of host calls, from many threads).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <finnish/langlib.h>

namespace testsupport {

// The display buffer every call that writes text is given, in units.
constexpr unsigned kExportCallCapacity = 128;

// One export call over one sample: it appends to `list` or writes into `text`.
struct ExportCall {
    std::string name;
    bool ttsVoice;
    std::function<int(TokenList* list, LanglibChar* text)> run;
};

std::vector<ExportCall> everyExportCall();

// The text a call wrote into a buffer of kExportCallCapacity units: up to its terminator,
// or the whole buffer when there is none.
std::u16string lineIn(const LanglibChar* text);

}  // namespace testsupport
