/*
 * Checks a route response, or a smaller part of one, and turns its steps into guidance requests.
 * The RouteFile constructor has RouteReader walk and check the document once, keeping the offsets
 * of the steps and the range of steps in each leg rather than the steps themselves. leg() and
 * announce() read steps again from those offsets, announce() through a small window of steps
 * already read. announce() passes the neighbouring steps to the adapter, and runStep() runs the
 * resulting records. The window, the static announcement and the host's settings are shared state,
 * so these calls must run one at a time.
 */
#include "route.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "substitute_host.h"

namespace say {
namespace {

// A value of the file with the readable path of where it stands; a field that is not there
// is an absent value placed at the object that lacks it.
struct Node {
    JsonValue value;
    std::string path;

    // Readers use this test where a null may stand for no value, and value.absent() where a null
    // that is present must still be judged by its type.
    bool absent() const { return value.missing(); }
};

// The step's fields that are numbers or texts, from the adapter's list of them: where each
// stands in the step ("maneuver.type") and how it is read. The lanes are read on their own.
enum class Place { Step, Maneuver };

// Only the member pointer that matches kind is set and the other two are null; step() follows the
// one kind selects without a null test.
struct StepField {
    const char* key;
    Place place;
    osrm::StepFieldKind kind;
    double osrm::OwnedStep::*number;
    int32_t osrm::OwnedStep::*whole;
    std::string osrm::OwnedStep::*text;
};

// In "maneuver.type" the dot is at index 8. The tests run left to right and stop at the first
// mismatch, so a short key such as "mode" is not read past its end.
constexpr Place placeOfJson(const char* json) {
    return json[0] == 'm' && json[1] == 'a' && json[2] == 'n' && json[8] == '.' ? Place::Maneuver : Place::Step;
}
// Skips the nine characters of "maneuver.", so "maneuver.type" gives "type"; the result points
// into the same literal and needs no storage.
constexpr const char* keyOfJson(const char* json) { return placeOfJson(json) == Place::Maneuver ? json + 9 : json; }

// One row for each number and text of the list; the lanes' rows are left to lanes().
#define SAY_STEP_ROW_Number(member, json) \
    {keyOfJson(json), placeOfJson(json), osrm::StepFieldKind::Number, &osrm::OwnedStep::member, nullptr, nullptr},
#define SAY_STEP_ROW_Whole(member, json) \
    {keyOfJson(json), placeOfJson(json), osrm::StepFieldKind::Whole, nullptr, &osrm::OwnedStep::member, nullptr},
#define SAY_STEP_ROW_Text(member, json) \
    {keyOfJson(json), placeOfJson(json), osrm::StepFieldKind::Text, nullptr, nullptr, &osrm::OwnedStep::member},
// The three lane kinds expand to nothing, but they must be defined: the list pastes each kind onto
// the macro name, and an undefined one would not compile.
#define SAY_STEP_ROW_LaneValid(member, json)
#define SAY_STEP_ROW_LaneIndications(member, json)
#define SAY_STEP_ROW_LaneCount(member, json)
#define SAY_STEP_ROW_(member, type, kind, json, absent) SAY_STEP_ROW_##kind(member, json)
const StepField kStepFields[] = {OSRM_FOR_EACH_STEP_FIELD(SAY_STEP_ROW_)};
#undef SAY_STEP_ROW_
#undef SAY_STEP_ROW_Number
#undef SAY_STEP_ROW_Whole
#undef SAY_STEP_ROW_Text
#undef SAY_STEP_ROW_LaneValid
#undef SAY_STEP_ROW_LaneIndications
#undef SAY_STEP_ROW_LaneCount

// The range of a number field, in words for messages; whole: no fraction is taken (a
// bearing may have one, and is rounded to the nearest degree).
struct NumberRange {
    const char* key;
    double low;
    double high;
    bool whole;
    const char* words;
};
// HUGE_VAL leaves distance and duration without a practical upper bound. An exit of 2147483647
// passes and 2147483648 is refused.
const NumberRange kRanges[] = {
    {"distance", 0, HUGE_VAL, false, "a distance in metres is 0 or more"},
    {"duration", 0, HUGE_VAL, false, "a duration in seconds is 0 or more"},
    {"exit", 0, INT32_MAX, true, "an exit is 0 to 2147483647"},
    {"bearing_after", 0, 360, false, "a bearing is 0 to 360 degrees"},
};

// Looks up the bare key, without its place, so a step field and a maneuver field of the same name
// would share a range. Null means that number() sets no bounds.
const NumberRange* rangeOf(const char* key) {
    for (const NumberRange& r : kRanges) {
        if (std::string_view(r.key) == key) return &r;
    }
    return nullptr;
}

// The keys a step reader looks for, in the step and in its maneuver, each looked for in one
// walk over the object: the maneuver and the intersections first, then the fields.
constexpr size_t kMostKeys = std::size(kStepFields) + 2;
// Each array has room for all the fields plus the two fixed keys, so filling cannot overrun it
// however the fields divide between step and maneuver.
struct StepKeys {
    std::string_view step[kMostKeys];
    size_t stepCount = 0;
    std::string_view maneuver[kMostKeys];
    size_t maneuverCount = 0;
    size_t at[std::size(kStepFields)];  // each field's place among its object's keys
};

const StepKeys& stepKeys() {
    // Built on the first call and shared afterwards; the views stay valid because they point at
    // string literals.
    static const StepKeys keys = [] {
        StepKeys k;
        k.step[k.stepCount++] = "maneuver";
        k.step[k.stepCount++] = "intersections";
        k.maneuver[k.maneuverCount++] = "type";
        for (size_t i = 0; i < std::size(kStepFields); ++i) {
            const StepField& f = kStepFields[i];
            if (f.place == Place::Maneuver) {
                const std::string_view key(f.key);
                // "type" already has slot 0, where step() checks it before the other fields. Its
                // own row reuses that slot, and the next maneuver key takes slot 1.
                k.at[i] = key == "type" ? 0 : k.maneuverCount;
                if (key != "type") k.maneuver[k.maneuverCount++] = key;
            } else {
                k.at[i] = k.stepCount;
                k.step[k.stepCount++] = f.key;
            }
        }
        return k;
    }();
    return keys;
}

// Holds the document by reference, so the document must outlive the reader. Faults leave through
// fail(), which does not return, so the code after a check may rely on what it tested.
class RouteReader {
  public:
    explicit RouteReader(const JsonDocument& document, size_t route = 0) : doc_(document), routeIndex_(route) {}

    [[noreturn]] void fail(const Node& node, const std::string& message) const {
        doc_.failAt(node.value.begin, node.path, message);
    }

    // Extends the readable path: "legs" of "routes[0]" becomes "routes[0].legs", while at the
    // root, whose path is empty, the key stands alone.
    Node member(const Node& object, const char* key) const {
        return Node{doc_.member(object.value, key), object.path.empty() ? std::string(key) : object.path + "." + key};
    }

    // For a value already fetched with others in one walk, so that the object is not searched
    // again.
    static Node child(const Node& object, const char* key, const JsonValue& value) {
        return Node{value, object.path.empty() ? std::string(key) : object.path + "." + key};
    }

    static Node element(const Node& list, size_t index, const JsonValue& value) {
        return Node{value, list.path + "[" + std::to_string(index) + "]"};
    }

    std::string typeName(const Node& node) const { return doc_.typeName(node.value); }

    // What is found while walking the file: each step where it stands, each leg, the route.
    struct Outline {
        std::vector<RouteFile::LegPlace>* legs;
        std::vector<uint32_t>* steps;
        // Stays -1 when the input holds no object with legs; routePlace() then answers false.
        int64_t route = -1;
        size_t routeCount = 1;
    };

    // The legs of whatever part of a response was given: a response (its first route), a
    // route, a leg, a step or a list of steps. Every step is read, to be checked.
    void legs(const Node& node, Outline* out) const {
        const JsonValue& v = node.value;
        // The forms are tried from the outside in, each known by a member: routes or code for a
        // response, legs for a route, steps for a leg. An object with none of these is read as a
        // single step.
        if (v.isList()) {
            steps(node, out);
            return;
        }
        if (!v.isObject()) fail(node, "expected an OSRM response, route, leg, step or list of steps, found " + typeName(node));
        const Node routes = member(node, "routes");
        const Node code = member(node, "code");
        // Testing code as well as routes lets a refusal that carries no routes be reported with
        // the service's own message, not as a malformed step.
        if (!routes.value.absent() || !code.value.absent()) {
            if (!code.value.absent() && !(code.value.isText() && doc_.decoded(code.value) == "Ok")) {
                const Node message = member(node, "message");
                const std::string why = message.value.isText() ? ": " + shownText(doc_.decoded(message.value)) : "";
                fail(code, "the route service answered " + doc_.shown(code.value) + why);
            }
            // Something other than a list counts as 0 and so ends in the same failure as an empty
            // list.
            const size_t count = routes.value.isList() ? doc_.elementCount(routes.value) : 0;
            if (routes.absent() || count == 0) fail(routes, "the response holds no route");
            out->routeCount = count;
            if (routeIndex_ >= count) fail(routes, "the response holds no route " + std::to_string(routeIndex_));
            // Marks where this route's legs begin. The legs must be read before destinations(),
            // which compares their number with the waypoints.
            const size_t first = out->legs->size();
            JsonValue route;
            // The callback returns true to go on. For route 2 it passes elements 0 and 1, then
            // stops with element 2 left in route.
            doc_.forEachElement(routes.value, [&](size_t i, const JsonValue& r) {
                route = r;
                return i < routeIndex_;
            });
            legs(element(routes, routeIndex_, route), out);
            destinations(member(node, "waypoints"), out, first);
            return;
        }
        const Node list = member(node, "legs");
        if (!list.value.absent()) {
            // Set before the legs are read, and only once, so a nested object with legs cannot
            // replace the outer one.
            if (out->route < 0) out->route = v.begin;
            if (!list.value.isList()) fail(list, "expected a list [...] of legs, found " + typeName(list));
            doc_.forEachElement(list.value, [&](size_t i, const JsonValue& leg) {
                legs(element(list, i, leg), out);
                return true;
            });
            return;
        }
        const Node steps = member(node, "steps");
        if (!steps.value.absent()) {
            this->steps(steps, out);
            return;
        }
        // A lone step becomes a leg of its own. The values read are thrown away, since only the
        // check and the offset matter here.
        beginLeg(out);
        osrm::OwnedStep ignored;
        step(node, &ignored);
        out->steps->push_back(v.begin);
        ++out->legs->back().steps;
    }

    // Reads a step.
    void step(const Node& node, osrm::OwnedStep* s) const {
        // Expects a blank OwnedStep: an absent number leaves its member as it was, and lanes are
        // appended to what is there. Slots 0 and 1 of the step are the maneuver and the
        // intersections, in the order stepKeys() sets.
        if (!node.value.isObject()) fail(node, "expected a route step {...}, found " + typeName(node));
        const StepKeys& keys = stepKeys();
        JsonValue stepValues[kMostKeys];
        JsonValue maneuverValues[kMostKeys];
        doc_.members(node.value, keys.step, keys.stepCount, stepValues);
        const Node maneuver = child(node, "maneuver", stepValues[0]);
        if (maneuver.value.absent()) fail(maneuver, "the step has no maneuver {...}");
        if (!maneuver.value.isObject()) fail(maneuver, "expected the step's maneuver {...}, found " + typeName(maneuver));
        doc_.members(maneuver.value, keys.maneuver, keys.maneuverCount, maneuverValues);
        const Node type = child(maneuver, "type", maneuverValues[0]);
        if (type.value.absent()) fail(type, "the maneuver has no type (a text such as \"turn\")");
        if (!type.value.isText()) fail(type, "expected the maneuver type as a text, found " + typeName(type));
        for (size_t i = 0; i < std::size(kStepFields); ++i) {
            const StepField& f = kStepFields[i];
            const bool onManeuver = f.place == Place::Maneuver;
            const Node field = child(onManeuver ? maneuver : node, f.key,
                                     onManeuver ? maneuverValues[keys.at[i]] : stepValues[keys.at[i]]);
            double value = 0;
            switch (f.kind) {
                case osrm::StepFieldKind::Number:
                    if (number(field, f.key, &value)) s->*f.number = value;
                    break;
                case osrm::StepFieldKind::Whole:
                    // Rounds to the nearest whole number with halves going up: 89.4 gives 89 and
                    // 89.5 gives 90. A bearing of 359.6 gives 360, not 0.
                    if (number(field, f.key, &value)) s->*f.whole = static_cast<int32_t>(std::floor(value + 0.5));
                    break;
                case osrm::StepFieldKind::Text: s->*f.text = text(field); break;
                default: break;
            }
        }
        lanes(child(node, "intersections", stepValues[1]), s);
    }

  private:
    // Must run before the leg's first step is recorded, because firstStep is the number of steps
    // so far. Callers raise the leg's step count themselves.
    void beginLeg(Outline* out) const {
        RouteFile::LegPlace leg;
        leg.firstStep = out->steps->size();
        out->legs->push_back(std::move(leg));
    }

    // The response's waypoints name the legs' destinations: leg i ends at waypoint i + 1.
    // Waypoints that do not fit the legs name none of them, and the arrivals say so.
    void destinations(const Node& waypoints, Outline* out, size_t first) const {
        if (waypoints.absent()) return;
        if (!waypoints.value.isList()) fail(waypoints, "expected a list [...] of waypoints, found " + typeName(waypoints));
        // The first walk checks and counts the waypoints, the second hands out names. A bad name
        // is therefore a fault even when the counts do not fit and no name is used.
        size_t count = 0;
        doc_.forEachElement(waypoints.value, [&](size_t i, const JsonValue& v) {
            const Node waypoint = element(waypoints, i, v);
            if (!waypoint.value.isObject()) fail(waypoint, "expected a waypoint {...}, found " + typeName(waypoint));
            (void)text(member(waypoint, "name"));
            ++count;
            return true;
        });
        const size_t legs = out->legs->size() - first;
        // Two legs need three waypoints: waypoint 0 is the start and names nothing, waypoint 1
        // names the first leg's end and waypoint 2 the second's.
        if (count != legs + 1) {
            const std::string why = "the response has " + std::to_string(count) + " waypoints for " +
                                    std::to_string(legs) + (legs == 1 ? " leg" : " legs") +
                                    ": the arrival is named by its step";
            // Each leg of this route keeps the reason, which announce() adds to the notes of its
            // arrival step.
            for (size_t leg = first; leg < out->legs->size(); ++leg) (*out->legs)[leg].waypointsApart = why;
            return;
        }
        doc_.forEachElement(waypoints.value, [&](size_t i, const JsonValue& v) {
            if (i > 0) (*out->legs)[first + i - 1].destination = text(member(element(waypoints, i, v), "name"));
            return true;
        });
    }

    void steps(const Node& node, Outline* out) const {
        if (!node.value.isList()) fail(node, "expected a list [...] of steps, found " + typeName(node));
        // Begun before the walk, so an empty list still yields a leg, one with no steps.
        beginLeg(out);
        osrm::OwnedStep scratch;
        doc_.forEachElement(node.value, [&](size_t i, const JsonValue& v) {
            // Cleared for each step; otherwise lanes would pile up and absent numbers would keep
            // the previous step's values.
            scratch = osrm::OwnedStep{};
            step(element(node, i, v), &scratch);
            out->steps->push_back(v.begin);
            ++out->legs->back().steps;
            return true;
        });
    }

    // A number within the field's range; absent or null gives none.
    bool number(const Node& node, const char* key, double* out) const {
        if (node.absent()) return false;
        const NumberRange* range = rangeOf(key);
        const bool whole = range != nullptr && range->whole;
        const JsonValue& v = node.value;
        const std::string_view digits = doc_.raw(v);
        double value = 0;
        // Parses the raw digits without regard to the locale. A number such as 1e999 overflows and
        // leaves parsed false, which is reported below as out of range, not as a wrong type.
        const bool parsed = v.isNumber() &&
                            std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc();
        // The type is judged before the range, so an exit of 1.5 is told that a whole number is
        // expected.
        if (!v.isNumber() || (whole && parsed && value != std::floor(value))) {
            fail(node, std::string(whole ? "expected a whole number" : "expected a number") + ", found " + typeName(node));
        }
        if (!parsed || (range != nullptr && !(value >= range->low && value <= range->high))) {
            fail(node, "value " + doc_.shown(v) + " is out of range: " +
                           (range != nullptr ? range->words : "a number the tool can hold"));
        }
        *out = value;
        return true;
    }

    // A text, or an empty one when the field is absent or null; never one holding U+0000.
    std::string text(const Node& node) const {
        if (node.absent()) return std::string();
        if (!node.value.isText()) fail(node, "expected a text \"...\", found " + typeName(node));
        std::string t = doc_.decoded(node.value);
        if (t.find('\0') != std::string::npos) fail(node, "the text contains a NUL character (\\u0000)");
        return t;
    }

    // The lanes of the maneuver's intersection, the first of the step's.
    void lanes(const Node& intersections, osrm::OwnedStep* s) const {
        if (intersections.absent()) return;
        if (!intersections.value.isList()) fail(intersections, "expected a list [...], found " + typeName(intersections));
        JsonValue firstValue;
        // Returning false ends the walk after the first intersection; an empty list leaves
        // firstValue absent, and the step gets no lanes.
        doc_.forEachElement(intersections.value, [&](size_t, const JsonValue& v) {
            firstValue = v;
            return false;
        });
        if (firstValue.absent()) return;
        const Node first = element(intersections, 0, firstValue);
        if (!first.value.isObject()) fail(first, "expected an intersection {...}, found " + typeName(first));
        const Node lanes = member(first, "lanes");
        if (lanes.absent()) return;
        if (!lanes.value.isList()) fail(lanes, "expected a list [...], found " + typeName(lanes));
        doc_.forEachElement(lanes.value, [&](size_t i, const JsonValue& v) {
            const Node lane = element(lanes, i, v);
            static constexpr std::string_view kLaneKeys[] = {"valid", "indications"};
            JsonValue values[2];
            doc_.members(lane.value, kLaneKeys, 2, values);
            // valid is required of each lane, while absent indications simply give no bits.
            if (!values[0].isBoolean()) fail(lane, "expected a lane {\"indications\": [...], \"valid\": true/false}");
            // Both lists grow together, so index i means the same lane in each.
            s->lanes.push_back(doc_.boolean(values[0]) ? 1 : 0);
            s->laneIndications.push_back(indications(child(lane, "indications", values[1])));
            return true;
        });
    }

    // A lane's indications as LaneIndication bits; a text the route format does not have
    // gives no bit.
    uint16_t indications(const Node& node) const {
        if (node.absent()) return 0;
        if (!node.value.isList()) fail(node, "expected a list [...] of indications, found " + typeName(node));
        uint16_t bits = 0;
        doc_.forEachElement(node.value, [&](size_t i, const JsonValue& v) {
            const std::string t = text(element(node, i, v));
            // Bits are joined with OR, so order and repeats make no difference: the same
            // indication twice sets its bit once.
            bits |= osrm::laneIndicationOf(osrm::Text{t.data(), static_cast<uint32_t>(t.size())});
            return true;
        });
        return bits;
    }

    const JsonDocument& doc_;
    size_t routeIndex_;
};

// The switch of the substitute host for one step's run, set back however the run ends.
class MissingDistance {
  public:
    // Stores the pointer, so the distance must outlive this object. The destructor sets null
    // rather than the earlier value, so two of these must not overlap: the inner one's end would
    // switch off the outer one's.
    explicit MissingDistance(const Distance* distance) { subhost::settings().missingDistance = distance; }
    ~MissingDistance() { subhost::settings().missingDistance = nullptr; }
    MissingDistance(const MissingDistance&) = delete;
    MissingDistance& operator=(const MissingDistance&) = delete;
};

// How many steps after the one announced are read with it: more than the adapter chains.
constexpr size_t kStepsAfter = 2 * osrm::kMaxRecords;

}  // namespace

RouteFile::RouteFile(std::string text, std::string source, size_t route)
    : document_(std::move(text), std::move(source)) {
    // document_ is initialised before this body runs, which the reader needs because it refers to
    // it.
    const RouteReader reader(document_, route);
    RouteReader::Outline outline{&legs_, &stepOffsets_};
    const Node root{document_.root(), ""};
    reader.legs(root, &outline);
    // Checked after the whole walk, because a route may hold legs whose step lists are all empty.
    if (stepOffsets_.empty()) reader.fail(root, "the route holds no step");
    for (LegPlace& leg : legs_) leg.destination.shrink_to_fit();
    stepOffsets_.shrink_to_fit();
    routeOffset_ = outline.route;
    routeCount_ = outline.routeCount;
}

size_t RouteFile::legOf(size_t index) const {
    // Finds the first leg that starts after index and goes one back. With first steps 0, 3 and 3,
    // step 3 belongs to leg 2, as leg 1 is empty. The first leg starts at 0, so there is a leg to
    // go back to.
    const auto after = std::upper_bound(legs_.begin(), legs_.end(), index,
                                        [](size_t i, const LegPlace& leg) { return i < leg.firstStep; });
    // Empty legs share their first step with the next leg: the step's leg is the last of them.
    return static_cast<size_t>(after - 1 - legs_.begin());
}

// The returned reference must stay good while further steps are added, since announce() collects
// views of several steps in a row; window_ has to keep its entries in place on insertion.
const osrm::OwnedStep& RouteFile::stepAt(size_t index) const {
    auto found = window_.find(index);
    if (found != window_.end()) return found->second;
    const RouteReader reader(document_);
    // The new entry starts blank, as step() needs, and is filled in place. The constructor has
    // already put this same step through step() once.
    osrm::OwnedStep& s = window_[index];
    reader.step(Node{document_.valueAt(stepOffsets_[index]), ""}, &s);
    return s;
}

RouteLeg RouteFile::leg(size_t leg) const {
    const LegPlace& place = legs_[leg];
    const RouteReader reader(document_);
    RouteLeg out;
    // Sized once before filling, so the steps do not move while they are read.
    out.steps.resize(place.steps);
    for (size_t i = 0; i < place.steps; ++i) {
        const JsonValue value = document_.valueAt(stepOffsets_[place.firstStep + i]);
        reader.step(Node{value, ""}, &out.steps[i]);
        out.where.push_back(document_.where(value));
    }
    // Taken after the loop, so that the views show filled steps and not blank ones.
    out.views = osrm::views(out.steps);
    out.finalLeg = leg + 1 == legs_.size();
    out.destination = place.destination;
    out.waypointsApart = place.waypointsApart;
    return out;
}

ObjectPlace RouteFile::placeOf(uint32_t offset, const std::vector<std::string>& keys) const {
    const JsonValue object = document_.valueAt(offset);
    ObjectPlace place;
    place.open = object.begin;
    // end is one past the closing brace: an object spanning 10 to 20 opens at 10 and closes at 19.
    place.close = object.end - 1;
    place.members.resize(keys.size());
    document_.forEachMember(object, [&](const JsonMember& m) {
        place.empty = false;
        for (size_t k = 0; k < keys.size(); ++k) {
            // If a key occurs twice, the later member wins; a key that is not found keeps its
            // default range.
            if (m.key == keys[k]) place.members[k] = TextRange{m.value.begin, m.value.end};
        }
        return true;
    });
    return place;
}

// step counts from the start of its leg, and both indexes must be in range.
ObjectPlace RouteFile::stepPlace(size_t leg, size_t step, const std::vector<std::string>& keys) const {
    return placeOf(stepOffsets_[legs_[leg].firstStep + step], keys);
}

bool RouteFile::routePlace(const std::vector<std::string>& keys, ObjectPlace* place) const {
    // No object with legs was found, as when the input was a single leg or step; place is left
    // untouched.
    if (routeOffset_ < 0) return false;
    *place = placeOf(static_cast<uint32_t>(routeOffset_), keys);
    return true;
}

StepAnnouncement RouteFile::announce(size_t index, osrm::Units units) const {
    const size_t leg = legOf(index);
    const LegPlace& place = legs_[leg];
    const size_t at = index - place.firstStep;
    // The step before this one and a few after, as the adapter reads them.
    const size_t from = at > 0 ? at - 1 : 0;
    // Bounded by the leg's own steps, so a step of the next leg is not read as a neighbour.
    const size_t to = std::min(place.steps, at + 1 + kStepsAfter);
    // Forgets the steps before the window, so going forward through a long route keeps few in
    // memory. It comes before the views are built, because erasing later could drop a step that a
    // view still shows.
    window_.erase(window_.begin(), window_.lower_bound(place.firstStep + from));
    std::vector<osrm::Step> views;
    for (size_t i = from; i < to; ++i) views.push_back(stepAt(place.firstStep + i).view());

    // Already in the window from the loop above, so nothing is parsed again here.
    const osrm::OwnedStep& step = stepAt(index);
    const std::string& destination = place.destination;
    // The text is borrowed from the leg's record, not copied, and that record outlasts the call.
    const osrm::Context context{leg + 1 == legs_.size(), {destination.data(), static_cast<uint32_t>(destination.size())},
                                -1.0};
    osrm::Options options = osrm::kDefaultOptions;
    options.units = units;
    // Large, and one at a time; cleared so that no bytes of an earlier step's texts stay
    // behind the terminators of this one's.
    static osrm::Announcement a;
    a = osrm::Announcement{};
    // The adapter gets the step's position among the views, not in the leg: step 5 is passed as 1
    // because step 4 comes first, and step 0 as 0.
    osrm::announceStep(views.data(), static_cast<uint32_t>(views.size()), static_cast<uint32_t>(at - from), context,
                       options, &a);

    StepAnnouncement out;
    out.leg = leg;
    out.step = at;
    out.maneuver = step.modifier.empty() ? step.type : step.type + " " + step.modifier;
    out.name = step.name;
    out.chained = a.chained;
    out.distanceGiven = a.distanceGiven;
    out.notes = osrm::gapTexts(a.gaps);
    // Only an arrival would use the waypoint's name, so the note about waypoints that do not fit
    // goes there alone.
    if (step.type == "arrive" && !place.waypointsApart.empty()) out.notes.push_back(place.waypointsApart);
    out.request.kind = Kind::Guidance;
    out.request.where = document_.whereAt(stepOffsets_[index]);
    // Copies the records out of the static announcement, which the next call overwrites.
    out.request.guidance.assign(a.records, a.records + a.count);
    return out;
}

Outcome runStep(const Module& module, const StepAnnouncement& step) {
    // A step without a given distance must hold at least one record, as front() needs it. The
    // object is named so that it lives until run() has finished; an unnamed temporary would reset
    // the setting before the run began.
    const MissingDistance missing(step.distanceGiven ? nullptr : &step.request.guidance.front().distance);
    return run(module, step.request);
}

}  // namespace say
