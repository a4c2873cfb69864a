// The tool's readers under the fuzzer: any bytes as a request file and as a route file. A
// file is read, or refused with "file:line:column: " and a message; never a crash or a
// hang, and every text a reader gives back (a message, a request's texts, a step's name and
// maneuver, the adapter's notes) is well-formed UTF-8 or UTF-16.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <utf8/core.h>

#include "module.h"
#include "request_reader.h"
#include "route.h"

namespace {

// Requests and steps answered per input: enough to reach every kind, few enough to stay fast.
constexpr size_t kMostAnswered = 64;

// Aborts rather than throws, so a failed check cannot end up in the readers' catch clauses and
// pass for an ordinary refusal; the fuzzer sees the abort as a crash and keeps the input.
[[noreturn]] void fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, text.c_str());
    std::abort();
}

// find_invalid gives the end iterator when the whole text is well-formed, so an empty text passes.
void checkUtf8(const std::string& text, const char* what) {
    if (utf8::find_invalid(text.begin(), text.end()) != text.end()) fault(what, text);
}

// A high surrogate followed by a low one is stepped over as a pair, so any surrogate that reaches
// the later test is unpaired. D83D DE00 passes; DE00 D83D fails at its first unit.
void checkUtf16(const std::u16string& text, const char* what) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) fault(what, std::string(text.begin(), text.end()));
        if (c == 0) fault(what, "a NUL inside a text");
    }
}

// The scan stops at the capacity, so a field without a terminator is reported without reading past
// its end. With a capacity of 4, at most 3 units of text pass.
void checkUnits(const LanglibChar* units, size_t capacity, const char* what) {
    size_t n = 0;
    while (n < capacity && units[n] != 0) ++n;
    if (n == capacity) fault(what, "a text without its terminator");
    checkUtf16(std::u16string(units, units + n), what);
}

// A refusal names the file and a position, "f:LINE:COLUMN: ", and is UTF-8.
void checkRefusal(const say::ToolError& e) {
    const std::string message = e.what();
    checkUtf8(message, "a message that is not UTF-8");
    unsigned line = 0;
    unsigned column = 0;
    int used = 0;
    if (std::sscanf(message.c_str(), "f:%u:%u: %n", &line, &column, &used) != 2 || used == 0 || line == 0 ||
        column == 0) {
        fault("a message without its position", message);
    }
}

// The name "f" given to the file must stay the one checkRefusal scans for. A ToolError from the
// constructor or from any single request ends the loop and is checked as a refusal; an exception
// of another type is not caught here.
void readRequests(const std::string& text) {
    try {
        const say::RequestFile file(text, "f");
        checkUtf8(file.title(), "a title that is not UTF-8");
        checkUtf8(file.note(), "a note that is not UTF-8");
        for (size_t i = 0; i < file.size() && i < kMostAnswered; ++i) {
            const say::Request r = file.request(i);
            checkUtf8(r.title, "a request's title that is not UTF-8");
            checkUtf8(r.note, "a request's note that is not UTF-8");
            checkUtf16(r.characters, "characters that are not UTF-16");
            checkUtf16(r.phraseName, "a place name that is not UTF-16");
            for (const auto& t : r.texts) checkUtf16(*t, "a landmark text that is not UTF-16");
            for (const GuideInstruction& g : r.guidance) {
                checkUnits(g.streetName, LANGLIB_STREET_NAME_CAPACITY, "a street name");
                checkUnits(g.signpostText, LANGLIB_SIGNPOST_TEXT_CAPACITY, "a signpost");
                checkUnits(g.roadNumber, LANGLIB_ROAD_NUMBER_CAPACITY, "a road number");
            }
            checkUnits(r.alert.alertText, LANGLIB_ALERT_TEXT_CAPACITY, "an alert's text");
        }
    } catch (const say::ToolError& e) {
        checkRefusal(e);
    }
}

void readRoute(const std::string& text) {
    try {
        const say::RouteFile route(text, "f");
        for (size_t i = 0; i < route.size() && i < kMostAnswered; ++i) {
            // Even steps are announced in metric and odd ones in imperial units, so a route of two
            // steps already reaches both.
            const say::StepAnnouncement a = route.announce(i, i % 2 == 0 ? osrm::Units::Metric : osrm::Units::Imperial);
            checkUtf8(a.name, "a step's name that is not UTF-8");
            checkUtf8(a.maneuver, "a maneuver that is not UTF-8");
            for (const std::string& note : a.notes) checkUtf8(note, "a note that is not UTF-8");
            if (a.request.guidance.empty()) fault("a step without records", a.request.where);
            for (const GuideInstruction& g : a.request.guidance) {
                checkUnits(g.streetName, LANGLIB_STREET_NAME_CAPACITY, "a step's street name");
                checkUnits(g.destinationName, LANGLIB_DESTINATION_NAME_CAPACITY, "a step's destination");
                checkUnits(g.signpostText, LANGLIB_SIGNPOST_TEXT_CAPACITY, "a step's signpost");
                checkUnits(g.roadNumber, LANGLIB_ROAD_NUMBER_CAPACITY, "a step's road number");
                checkUnits(g.exitNumber, LANGLIB_EXIT_NUMBER_CAPACITY, "a step's exit number");
            }
        }
        // Together with the step limit this asks for at most 4 * 64 = 256 places per input.
        for (size_t leg = 0; leg < route.legCount() && leg < 4; ++leg) {
            const say::RouteLeg read = route.leg(leg);
            for (size_t s = 0; s < read.steps.size() && s < kMostAnswered; ++s) {
                const say::ObjectPlace place = route.stepPlace(leg, s, {"voiceInstructions"});
                // Both ends are inclusive: for {"a":1} starting at offset 10, open is 10 and close
                // is 16, the brace itself. The size test comes first so that close is within the
                // text before it is used as an index.
                if (place.close >= route.text().size() || route.text()[place.open] != '{' ||
                    route.text()[place.close] != '}') {
                    fault("a step's place that is not its object", read.where[s]);
                }
            }
        }
    } catch (const say::ToolError& e) {
        checkRefusal(e);
    }
}

}  // namespace

// The length is passed explicitly, so zero bytes in the input reach the readers. Both get the same
// bytes, and a refusal by the first is handled inside it, so the route reader still runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    readRequests(text);
    readRoute(text);
    return 0;
}
