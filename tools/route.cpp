#include "route.h"

#include <cmath>
#include <cstdint>

#include "substitute_host.h"

namespace say {
namespace {

// A value of the file with the readable path of where it stands; value is null for a field
// that is not there, which is then placed at the object that lacks it.
struct Node {
    const Json::Value* value;
    std::string path;
    size_t offset;

    bool absent() const { return value == nullptr || value->isNull(); }
};

class RouteReader {
  public:
    RouteReader(const JsonDocument& document, size_t route) : doc_(document), routeIndex_(route) {}

    const Json::Value* route() const { return route_; }
    size_t routeCount() const { return routeCount_; }

    [[noreturn]] void fail(const Node& node, const std::string& message) const {
        doc_.failAt(node.offset, node.path, message);
    }

    static Node member(const Node& object, const char* key) {
        const Json::Value* found = object.value->isObject() ? object.value->find(key, key + std::char_traits<char>::length(key)) : nullptr;
        const size_t offset = found != nullptr ? static_cast<size_t>(found->getOffsetStart()) : object.offset;
        return Node{found, object.path.empty() ? std::string(key) : object.path + "." + key, offset};
    }

    static Node element(const Node& list, Json::ArrayIndex index) {
        const Json::Value& value = (*list.value)[index];
        return Node{&value, list.path + "[" + std::to_string(index) + "]", static_cast<size_t>(value.getOffsetStart())};
    }

    static std::string typeName(const Node& node) { return node.value == nullptr ? "nothing" : jsonTypeName(*node.value); }

    // The legs of whatever part of a response was given: a response (its first route), a
    // route, a leg, a step or a list of steps.
    void legs(const Node& node, std::vector<RouteLeg>* out) const {
        const Json::Value& v = *node.value;
        if (v.isArray()) {
            out->push_back(steps(node));
            return;
        }
        if (!v.isObject()) fail(node, "expected an OSRM response, route, leg, step or list of steps, found " + typeName(node));
        if (v.isMember("routes") || v.isMember("code")) {
            const Node code = member(node, "code");
            if (code.value != nullptr && !(code.value->isString() && code.value->asString() == "Ok")) {
                const Node message = member(node, "message");
                const std::string why = message.value != nullptr && message.value->isString() ? ": " + message.value->asString() : "";
                fail(code, "the route service answered " + doc_.raw(*code.value) + why);
            }
            const Node routes = member(node, "routes");
            if (routes.absent() || !routes.value->isArray() || routes.value->empty()) fail(routes, "the response holds no route");
            routeCount_ = routes.value->size();
            if (routeIndex_ >= routeCount_) fail(routes, "the response holds no route " + std::to_string(routeIndex_));
            const size_t first = out->size();
            legs(element(routes, static_cast<Json::ArrayIndex>(routeIndex_)), out);
            destinations(member(node, "waypoints"), out, first);
            return;
        }
        if (v.isMember("legs")) {
            if (route_ == nullptr) route_ = node.value;
            const Node list = member(node, "legs");
            if (!list.value->isArray()) fail(list, "expected a list [...] of legs, found " + typeName(list));
            for (Json::ArrayIndex i = 0; i < list.value->size(); ++i) legs(element(list, i), out);
            return;
        }
        if (v.isMember("steps")) {
            out->push_back(steps(member(node, "steps")));
            return;
        }
        RouteLeg leg;
        step(node, &leg);
        out->push_back(std::move(leg));
    }

  private:
    // The response's waypoints name the legs' destinations: leg i ends at waypoint i + 1.
    // Waypoints that do not fit the legs name none of them, and the arrivals say so.
    void destinations(const Node& waypoints, std::vector<RouteLeg>* out, size_t first) const {
        if (waypoints.absent()) return;
        if (!waypoints.value->isArray()) fail(waypoints, "expected a list [...] of waypoints, found " + typeName(waypoints));
        std::vector<std::string> names;
        for (Json::ArrayIndex i = 0; i < waypoints.value->size(); ++i) {
            const Node waypoint = element(waypoints, i);
            if (!waypoint.value->isObject()) fail(waypoint, "expected a waypoint {...}, found " + typeName(waypoint));
            names.push_back(text(member(waypoint, "name")));
        }
        const size_t legs = out->size() - first;
        if (names.size() != legs + 1) {
            const std::string why = "the response has " + std::to_string(names.size()) + " waypoints for " +
                                    std::to_string(legs) + (legs == 1 ? " leg" : " legs") +
                                    ": the arrival is named by its step";
            for (size_t leg = first; leg < out->size(); ++leg) (*out)[leg].waypointsApart = why;
            return;
        }
        for (size_t leg = 0; leg < legs; ++leg) (*out)[first + leg].destination = names[leg + 1];
    }

    RouteLeg steps(const Node& node) const {
        if (!node.value->isArray()) fail(node, "expected a list [...] of steps, found " + typeName(node));
        RouteLeg out;
        for (Json::ArrayIndex i = 0; i < node.value->size(); ++i) step(element(node, i), &out);
        return out;
    }

    // A number within [low, high] (range says so in words); absent or null gives none.
    bool number(const Node& node, double low, double high, bool whole, const char* range, double* out) const {
        if (node.absent()) return false;
        const Json::Value& v = *node.value;
        if (!v.isNumeric() || (whole && !v.isIntegral())) {
            fail(node, std::string(whole ? "expected a whole number" : "expected a number") + ", found " + typeName(node));
        }
        const double value = v.asDouble();
        if (!(value >= low && value <= high)) {
            fail(node, "value " + doc_.raw(v) + " is out of range: " + range);
        }
        *out = value;
        return true;
    }

    // A text, or an empty one when the field is absent or null.
    std::string text(const Node& node) const {
        if (node.absent()) return std::string();
        if (!node.value->isString()) fail(node, "expected a text \"...\", found " + typeName(node));
        doc_.checkRawText(*node.value, node.path);
        return node.value->asString();
    }

    // Reads a step onto the end of the leg.
    void step(const Node& node, RouteLeg* leg) const {
        if (!node.value->isObject()) fail(node, "expected a route step {...}, found " + typeName(node));
        osrm::OwnedStep s;
        const Node maneuver = member(node, "maneuver");
        if (maneuver.value == nullptr) fail(maneuver, "the step has no maneuver {...}");
        if (!maneuver.value->isObject()) fail(maneuver, "expected the step's maneuver {...}, found " + typeName(maneuver));
        const Node type = member(maneuver, "type");
        if (type.value == nullptr) fail(type, "the maneuver has no type (a text such as \"turn\")");
        if (!type.value->isString()) fail(type, "expected the maneuver type as a text, found " + typeName(type));
        s.type = text(type);
        s.modifier = text(member(maneuver, "modifier"));
        double value = 0;
        if (number(member(node, "distance"), 0, HUGE_VAL, false, "a distance in metres is 0 or more", &value)) {
            s.distance = value;
        }
        if (number(member(node, "duration"), 0, HUGE_VAL, false, "a duration in seconds is 0 or more", &value)) {
            s.duration = value;
        }
        if (number(member(maneuver, "exit"), 0, INT32_MAX, true, "an exit is 0 to 2147483647", &value)) {
            s.exit = static_cast<int32_t>(value);
        }
        if (number(member(maneuver, "bearing_after"), 0, 360, false, "a bearing is 0 to 360 degrees", &value)) {
            s.bearingAfter = static_cast<int32_t>(std::floor(value + 0.5));
        }
        const struct {
            const char* key;
            std::string osrm::OwnedStep::*field;
        } kTexts[] = {
            {"name", &osrm::OwnedStep::name},
            {"ref", &osrm::OwnedStep::ref},
            {"pronunciation", &osrm::OwnedStep::pronunciation},
            {"destinations", &osrm::OwnedStep::destinations},
            {"exits", &osrm::OwnedStep::exits},
            {"rotary_name", &osrm::OwnedStep::rotaryName},
            {"rotary_pronunciation", &osrm::OwnedStep::rotaryPronunciation},
            {"mode", &osrm::OwnedStep::mode},
            {"driving_side", &osrm::OwnedStep::drivingSide},
        };
        for (const auto& row : kTexts) s.*row.field = text(member(node, row.key));
        lanes(node, &s);
        leg->steps.push_back(std::move(s));
        leg->where.push_back(doc_.where(*node.value));
        leg->values.push_back(node.value);
    }

    // A lane's indications as LaneIndication bits; a text the format does not name adds none.
    uint16_t indications(const Node& list) const {
        if (list.absent()) return 0;
        if (!list.value->isArray()) fail(list, "expected a list [...] of indications, found " + typeName(list));
        uint16_t bits = 0;
        for (Json::ArrayIndex i = 0; i < list.value->size(); ++i) {
            const std::string indication = text(element(list, i));
            bits |= osrm::laneIndicationOf({indication.data(), static_cast<uint32_t>(indication.size())});
        }
        return bits;
    }

    // The lanes of the maneuver's intersection, the first of the step's.
    void lanes(const Node& step, osrm::OwnedStep* s) const {
        const Node intersections = member(step, "intersections");
        if (intersections.absent()) return;
        if (!intersections.value->isArray()) fail(intersections, "expected a list [...], found " + typeName(intersections));
        if (intersections.value->empty()) return;
        const Node first = element(intersections, 0);
        if (!first.value->isObject()) fail(first, "expected an intersection {...}, found " + typeName(first));
        const Node lanes = member(first, "lanes");
        if (lanes.absent()) return;
        if (!lanes.value->isArray()) fail(lanes, "expected a list [...], found " + typeName(lanes));
        for (Json::ArrayIndex i = 0; i < lanes.value->size(); ++i) {
            const Node lane = element(lanes, i);
            const Node valid = lane.value->isObject() ? member(lane, "valid") : Node{nullptr, "", 0};
            if (valid.value == nullptr || !valid.value->isBool()) {
                fail(lane, "expected a lane {\"indications\": [...], \"valid\": true/false}");
            }
            s->lanes.push_back(valid.value->asBool() ? 1 : 0);
            s->laneIndications.push_back(indications(member(lane, "indications")));
        }
    }

    const JsonDocument& doc_;
    size_t routeIndex_;
    mutable const Json::Value* route_ = nullptr;
    mutable size_t routeCount_ = 1;
};

ObjectPlace placeOf(const Json::Value& object, const std::vector<std::string>& keys) {
    ObjectPlace place;
    place.open = static_cast<size_t>(object.getOffsetStart());
    place.empty = object.empty();
    for (const std::string& key : keys) {
        const Json::Value* found = object.find(key.data(), key.data() + key.size());
        TextRange range;
        if (found != nullptr) {
            range.begin = static_cast<size_t>(found->getOffsetStart());
            range.end = static_cast<size_t>(found->getOffsetLimit());
        }
        place.members.push_back(range);
    }
    return place;
}

// The switch of the substitute host for one step's run, set back however the run ends.
class MissingDistance {
  public:
    explicit MissingDistance(const Distance* distance) { subhost::settings().missingDistance = distance; }
    ~MissingDistance() { subhost::settings().missingDistance = nullptr; }
    MissingDistance(const MissingDistance&) = delete;
    MissingDistance& operator=(const MissingDistance&) = delete;
};

}  // namespace

RouteFile::RouteFile(std::string text, std::string source, size_t route)
    : document_(std::move(text), std::move(source)) {
    const RouteReader reader(document_, route);
    const Node root{&document_.root(), "", static_cast<size_t>(document_.root().getOffsetStart())};
    reader.legs(root, &legs_);
    for (size_t leg = 0; leg < legs_.size(); ++leg) {
        for (size_t step = 0; step < legs_[leg].steps.size(); ++step) order_.emplace_back(leg, step);
    }
    if (order_.empty()) reader.fail(root, "the route holds no step");
    for (RouteLeg& leg : legs_) leg.views = osrm::views(leg.steps);
    route_ = reader.route();
    routeCount_ = reader.routeCount();
}

ObjectPlace RouteFile::stepPlace(size_t leg, size_t step, const std::vector<std::string>& keys) const {
    return placeOf(*legs_[leg].values[step], keys);
}

bool RouteFile::routePlace(const std::vector<std::string>& keys, ObjectPlace* place) const {
    if (route_ == nullptr) return false;
    *place = placeOf(*route_, keys);
    return true;
}

StepAnnouncement RouteFile::announce(size_t index, osrm::Units units) const {
    const size_t leg = order_[index].first;
    const size_t at = order_[index].second;
    const std::vector<osrm::Step>& steps = legs_[leg].views;
    const osrm::OwnedStep& step = legs_[leg].steps[at];
    const std::string& destination = legs_[leg].destination;
    const osrm::Context context{leg + 1 == legs_.size(), {destination.data(), static_cast<uint32_t>(destination.size())},
                                -1.0};
    osrm::Options options = osrm::kDefaultOptions;
    options.units = units;
    static osrm::Announcement a;  // large, and one at a time
    osrm::announceStep(steps.data(), static_cast<uint32_t>(steps.size()), static_cast<uint32_t>(at), context, options, &a);

    StepAnnouncement out;
    out.leg = leg;
    out.step = at;
    out.maneuver = step.modifier.empty() ? step.type : step.type + " " + step.modifier;
    out.name = step.name;
    out.chained = a.chained;
    out.distanceGiven = a.distanceGiven;
    out.notes = osrm::gapTexts(a.gaps);
    if (step.type == "arrive" && !legs_[leg].waypointsApart.empty()) out.notes.push_back(legs_[leg].waypointsApart);
    out.request.kind = Kind::Guidance;
    out.request.where = legs_[leg].where[at];
    out.request.guidance.assign(a.records, a.records + a.count);
    return out;
}

Outcome runStep(const Module& module, const StepAnnouncement& step) {
    const MissingDistance missing(step.distanceGiven ? nullptr : &step.request.guidance.front().distance);
    return run(module, step.request);
}

}  // namespace say
