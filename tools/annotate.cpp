#include "annotate.h"

#include <algorithm>
#include <stdexcept>

#include "navigation_native.h"
#include "substitute_host.h"

namespace say {
namespace {

const std::vector<std::string> kStepKeys = {"voiceInstructions", "bannerInstructions"};
const std::vector<std::string> kRouteKeys = {"voiceLocale"};

// One past the JSON value that begins at text[at], for the compact JSON the navigation
// instructions are written in: strings skipped with their escapes, brackets counted.
size_t valueEnd(const std::string& text, size_t at) {
    int depth = 0;
    for (size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            if (depth == 0) return i + 1;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        } else if (depth == 0 && (c == ',' || c == '}' || c == ']')) {
            return i;
        }
    }
    return text.size();
}

// The values of an object {"key":value,...} written by the navigation instructions, in the
// order of keys; a key it lacks is an internal error.
std::vector<std::string> memberValues(const std::string& object, const std::vector<std::string>& keys) {
    std::vector<std::string> values(keys.size());
    std::vector<bool> found(keys.size(), false);
    size_t at = 1;
    while (at < object.size() && object[at] == '"') {
        const size_t colon = object.find("\":", at + 1);
        if (colon == std::string::npos) break;
        const std::string key = object.substr(at + 1, colon - at - 1);
        const size_t begin = colon + 2;
        const size_t end = valueEnd(object, begin);
        const auto k = std::find(keys.begin(), keys.end(), key);
        if (k != keys.end()) {
            values[k - keys.begin()] = object.substr(begin, end - begin);
            found[k - keys.begin()] = true;
        }
        at = end < object.size() && object[end] == ',' ? end + 1 : end;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!found[i]) throw std::logic_error("the navigation instructions of a step lack " + keys[i]);
    }
    return values;
}

}  // namespace

std::string spliced(const std::string& text, std::vector<Splice> splices) {
    std::stable_sort(splices.begin(), splices.end(), [](const Splice& a, const Splice& b) { return a.begin < b.begin; });
    std::string out;
    size_t extra = 0;
    for (const Splice& s : splices) extra += s.text.size();
    out.reserve(text.size() + extra);
    size_t at = 0;
    for (const Splice& s : splices) {
        if (s.begin < at || s.end < s.begin || s.end > text.size()) throw std::logic_error("overlapping splices");
        out.append(text, at, s.begin - at);
        out += s.text;
        at = s.end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

void setMembers(const std::string& text, const ObjectPlace& place, const std::vector<std::string>& keys,
                const std::vector<std::string>& values, std::vector<Splice>* out) {
    std::string added;
    for (size_t i = 0; i < keys.size(); ++i) {
        const TextRange& current = place.members[i];
        if (current.given()) {
            out->push_back(Splice{current.begin, current.end, values[i]});
            continue;
        }
        if (!added.empty()) added += ",";
        added += "\"" + keys[i] + "\":" + values[i];
    }
    if (added.empty()) return;
    // The members come first, so the object's own members keep their places: before the
    // first of those, joined by a comma and the space that stands before it.
    if (place.empty) {
        out->push_back(Splice{place.open + 1, place.open + 1, added});
        return;
    }
    size_t first = place.open + 1;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r')) {
        ++first;
    }
    out->push_back(Splice{first, first, added + "," + text.substr(place.open + 1, first - place.open - 1)});
}

namespace {

// The splices that annotate one route of the file.
void annotate(const RouteFile& route, const osrm::Voice& voice, const osrm::NavigationOptions& options,
              std::vector<Splice>* splices) {
    // One leg read at a time.
    for (size_t l = 0; l < route.legCount(); ++l) {
        RouteLeg read = route.leg(l);
        osrm::OwnedLeg leg;
        leg.steps = std::move(read.steps);
        leg.finalLeg = read.finalLeg;
        leg.waypointName = std::move(read.destination);
        std::vector<std::string> steps;
        try {
            steps = osrm::annotateLeg(leg, options, voice);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(route.source() + ": leg " + std::to_string(l + 1) + ": " + e.what());
        }
        for (size_t s = 0; s < steps.size(); ++s) {
            setMembers(route.text(), route.stepPlace(l, s, kStepKeys), kStepKeys, memberValues(steps[s], kStepKeys),
                       splices);
        }
    }
    ObjectPlace place;
    if (route.routePlace(kRouteKeys, &place)) {
        setMembers(route.text(), place, kRouteKeys, {std::string("\"") + osrm::kVoiceLocale + "\""}, splices);
    }
}

}  // namespace

std::string annotatedRoute(const Module& module, const RouteFile& route, osrm::Units units, bool ttsVoice) {
    const osrm::NativeVoice voice(module, ttsVoice);
    osrm::NavigationOptions options = osrm::kDefaultNavigation;
    options.adapter.units = units;
    std::vector<Splice> splices;
    annotate(route, voice.voice(), options, &splices);
    // The alternatives of a response, each read from the same text in turn.
    for (size_t r = 1; r < route.routeCount(); ++r) {
        annotate(RouteFile(route.text(), route.source(), r), voice.voice(), options, &splices);
    }
    return spliced(route.text(), std::move(splices));
}

}  // namespace say
