/*
 * Takes the guidance fields out of a parsed route response, has annotateLeg turn them into
 * instructions and puts the results back into the same tree. annotateResponse finds out which
 * level it was given; annotateRoute handles a route and annotateLegValue a leg, converting all its
 * steps through stepFromJson before it changes one. A path string grows on the way down, so that
 * fail can name the exact place. When a later leg throws, the earlier ones stay annotated.
 */
#include "navigation_json.h"

#include <stdexcept>

namespace osrm {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// The value at a dotted path below `value` ("maneuver.type"); null when a part is absent.
const Json::Value& at(const Json::Value& value, const std::string& path) {
    // Static, because callers keep the returned reference: a local null would be gone by the time
    // they read it.
    static const Json::Value kNull;
    const Json::Value* v = &value;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        // Checked on each level, as jsoncpp allows no lookup by key in a text, number or list. For
        // "maneuver.type" the first round finds the dot at 8 and takes "maneuver"; the second
        // starts at 9, finds no dot and takes "type".
        if (!v->isObject() || !v->isMember(key)) return kNull;
        v = &(*v)[key];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *v;
}

std::string textAt(const Json::Value& step, const std::string& path, const std::string& where) {
    const Json::Value& v = at(step, path);
    if (v.isNull()) return "";
    if (!v.isString()) fail(where + "." + path, "expected a text");
    return v.asString();
}

double numberAt(const Json::Value& step, const std::string& path, const std::string& where, double absent) {
    const Json::Value& v = at(step, path);
    if (v.isNull()) return absent;
    if (!v.isNumeric()) fail(where + "." + path, "expected a number");
    return v.asDouble();
}

int32_t wholeAt(const Json::Value& step, const std::string& path, const std::string& where, int32_t absent) {
    const Json::Value& v = at(step, path);
    if (v.isNull()) return absent;
    // isConvertibleTo checks the range of int but lets a fraction through, so the next check
    // compares with the truncated value: 2.5 becomes 2 and fails, 3.0 passes as 3. The range comes
    // first because casting a double too large for int64_t is undefined.
    if (!v.isNumeric() || !v.isConvertibleTo(Json::intValue)) fail(where + "." + path, "expected a whole number");
    const double d = v.asDouble();
    if (d != static_cast<double>(static_cast<int64_t>(d))) fail(where + "." + path, "expected a whole number");
    return v.asInt();
}

void readLanes(const Json::Value& step, const std::string& where, OwnedStep* out) {
    const Json::Value& intersections = step["intersections"];
    if (intersections.isNull()) return;
    if (!intersections.isArray()) fail(where + ".intersections", "expected a list");
    if (intersections.empty()) return;
    const Json::Value& lanes = intersections[0]["lanes"];
    if (lanes.isNull()) return;
    if (!lanes.isArray()) fail(where + ".intersections[0].lanes", "expected a list");
    for (Json::ArrayIndex i = 0; i < lanes.size(); ++i) {
        const std::string lanePath = where + ".intersections[0].lanes[" + std::to_string(i) + "]";
        const Json::Value& lane = lanes[i];
        if (!lane.isObject() || !lane["valid"].isBool()) fail(lanePath, "expected a lane {\"valid\": true/false, ...}");
        // lanes and laneIndications grow together, one entry per lane, so index i means the same
        // lane in both; a lane without indications gets 0.
        out->lanes.push_back(lane["valid"].asBool() ? 1 : 0);
        uint16_t bits = 0;
        const Json::Value& indications = lane["indications"];
        if (!indications.isNull() && !indications.isArray()) fail(lanePath + ".indications", "expected a list of texts");
        for (const Json::Value& indication : indications) {
            if (!indication.isString()) fail(lanePath + ".indications", "expected a list of texts");
            const std::string word = indication.asString();
            // The Text only borrows the characters of word, which lives until the end of this
            // round. A word laneIndicationOf does not know gives 0 and leaves the bits as they
            // are.
            bits |= laneIndicationOf(Text{word.data(), static_cast<uint32_t>(word.size())});
        }
        out->laneIndications.push_back(bits);
    }
}

Json::Value parsed(const std::string& text) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string error;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &error)) {
        // The text was made by annotateLeg, not by the caller, so a failure here is a logic_error,
        // which a handler for std::runtime_error does not catch.
        throw std::logic_error("the navigation instructions are not JSON: " + error);
    }
    return value;
}

void annotateLegValue(Json::Value& leg, const std::string& where, bool finalLeg, const std::string& waypointName,
                      const NavigationOptions& options, const Voice& voice) {
    Json::Value& steps = leg["steps"];
    if (!steps.isArray()) fail(where + ".steps", "expected a list of steps");
    OwnedLeg owned;
    owned.finalLeg = finalLeg;
    owned.waypointName = waypointName;
    for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
        // The whole leg is collected first, since a step's instructions can depend on its
        // neighbours: the length of the step before and the maneuvers that follow closely.
        owned.steps.push_back(stepFromJson(steps[i], where + ".steps[" + std::to_string(i) + "]"));
    }
    const std::vector<std::string> annotated = annotateLeg(owned, options, voice);
    for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
        Json::Value arrays = parsed(annotated[i]);
        steps[i]["voiceInstructions"] = arrays["voiceInstructions"];
        steps[i]["bannerInstructions"] = arrays["bannerInstructions"];
    }
}

void annotateRoute(Json::Value& route, const std::string& where, const Json::Value& waypoints,
                   const NavigationOptions& options, const Voice& voice) {
    Json::Value& legs = route["legs"];
    if (!legs.isArray()) fail(where + ".legs", "expected a list of legs");
    for (Json::ArrayIndex i = 0; i < legs.size(); ++i) {
        const std::string legPath = where + ".legs[" + std::to_string(i) + "]";
        if (!legs[i].isObject()) fail(legPath, "expected a leg {...}");
        std::string name;
        // With two legs and three waypoints, leg 0 takes the name of waypoint 1 and leg 1 that of
        // waypoint 2. A missing waypoint or name leaves the text empty instead of failing.
        if (waypoints.isArray() && i + 1 < waypoints.size() && waypoints[i + 1].isObject() &&
            waypoints[i + 1]["name"].isString()) {
            name = waypoints[i + 1]["name"].asString();
        }
        annotateLegValue(legs[i], legPath, i + 1 == legs.size(), name, options, voice);
    }
    route["voiceLocale"] = kVoiceLocale;
}

}  // namespace

OwnedStep stepFromJson(const Json::Value& step, const std::string& path) {
    if (!step.isObject()) fail(path, "expected a route step {...}");
    if (!step["maneuver"].isObject()) fail(path + ".maneuver", "expected the step's maneuver {...}");
    OwnedStep s;
    s.distance = numberAt(step, "distance", path, 0);
    s.duration = numberAt(step, "duration", path, 0);
    s.type = textAt(step, "maneuver.type", path);
    s.modifier = textAt(step, "maneuver.modifier", path);
    // Exits count from 1, so 0 can stand for no number; a bearing of 0 is north, so there the
    // absent value is -1.
    s.exit = wholeAt(step, "maneuver.exit", path, 0);
    s.bearingAfter = wholeAt(step, "maneuver.bearing_after", path, -1);
    s.name = textAt(step, "name", path);
    s.ref = textAt(step, "ref", path);
    s.pronunciation = textAt(step, "pronunciation", path);
    s.destinations = textAt(step, "destinations", path);
    s.exits = textAt(step, "exits", path);
    s.rotaryName = textAt(step, "rotary_name", path);
    s.rotaryPronunciation = textAt(step, "rotary_pronunciation", path);
    s.mode = textAt(step, "mode", path);
    s.drivingSide = textAt(step, "driving_side", path);
    readLanes(step, path, &s);
    return s;
}

void annotateResponse(Json::Value& response, const NavigationOptions& options, const Voice& voice) {
    if (!response.isObject()) fail("response", "expected an OSRM response, route or leg {...}");
    // The outermost level wins: an object with "routes" is taken as a response even if it has
    // "legs" or "steps" as well.
    if (response.isMember("routes")) {
        Json::Value& routes = response["routes"];
        if (!routes.isArray()) fail("routes", "expected a list of routes");
        for (Json::ArrayIndex i = 0; i < routes.size(); ++i) {
            const std::string where = "routes[" + std::to_string(i) + "]";
            if (!routes[i].isObject()) fail(where, "expected a route {...}");
            annotateRoute(routes[i], where, response["waypoints"], options, voice);
        }
        return;
    }
    // A route on its own comes without waypoints, so the null value here leaves its legs without
    // names.
    if (response.isMember("legs")) return annotateRoute(response, "route", Json::Value(), options, voice);
    if (response.isMember("steps")) return annotateLegValue(response, "leg", true, "", options, voice);
    fail("response", "expected an OSRM response {\"routes\": ...}, a route {\"legs\": ...} or a leg {\"steps\": ...}");
}

}  // namespace osrm
