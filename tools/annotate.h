// A route file written back with Finnish navigation instructions on every step: the file's
// own text, in which each step's voiceInstructions and bannerInstructions are set (the values
// replaced where the step has them, the members added where it does not) and the route's
// voiceLocale says "fi"; every other byte stays as it was, so the file can be handed to a
// navigation app as it is.
#pragma once

#include <string>
#include <vector>

#include "module.h"
#include "route.h"

namespace say {

// Bytes [begin, end) of a text replaced by text (begin == end: inserted there).
struct Splice {
    size_t begin;
    size_t end;
    std::string text;
};

// The text with every splice made; splices must not overlap.
std::string spliced(const std::string& text, std::vector<Splice> splices);

// The splices that set members of the object at place in text (keys in the order
// place.members has them) to values, JSON texts: a member the object has gets its value
// replaced, the others are added at the start of the object, in order.
void setMembers(const std::string& text, const ObjectPlace& place, const std::vector<std::string>& keys,
                const std::vector<std::string>& values, std::vector<Splice>* out);

// The route's text with the navigation instructions of the loaded module set on every step.
std::string annotatedRoute(const Module& module, const RouteFile& route, osrm::Units units, bool ttsVoice);

}  // namespace say
