// OSRM route steps as the module's guidance records: a host-side library that sees only the
// public header. The caller parses the route service's JSON (any parser) and hands over the
// plain step data below; the adapter answers with the records to speak for one step, chained
// with the maneuvers that follow it closely, and says what of the step it could not express.
//
// Freestanding: no allocation, no exceptions, no standard library beyond <cstdint> and
// <cstddef>, so the same code runs natively and inside the WebAssembly build.
#pragma once

#include <cstdint>

#include <finnish/langlib.h>

namespace osrm {

// A UTF-8 text as the JSON parser holds it; not terminated. {nullptr, 0} is absent or empty.
struct Text {
    const char* data;
    uint32_t size;
};

// The indications of one lane (intersections[0].lanes[].indications), one bit each, and
// their texts in the route format. X(name, bit, text).
#define OSRM_FOR_EACH_LANE_INDICATION(X)         \
    X(kLaneNone, 1u << 0, "none")                \
    X(kLaneUTurn, 1u << 1, "uturn")              \
    X(kLaneSharpLeft, 1u << 2, "sharp left")     \
    X(kLaneLeft, 1u << 3, "left")                \
    X(kLaneSlightLeft, 1u << 4, "slight left")   \
    X(kLaneStraight, 1u << 5, "straight")        \
    X(kLaneSlightRight, 1u << 6, "slight right") \
    X(kLaneRight, 1u << 7, "right")              \
    X(kLaneSharpRight, 1u << 8, "sharp right")

#define OSRM_LANE_INDICATION_BIT_(name, bit, text) name = bit,
enum LaneIndication : uint16_t { OSRM_FOR_EACH_LANE_INDICATION(OSRM_LANE_INDICATION_BIT_) };
#undef OSRM_LANE_INDICATION_BIT_

// The bit of one indication text as the route format writes it, 0 for a text that is none.
uint16_t laneIndicationOf(Text text);

// The fields of one RouteStep that guidance reads, in the order of Step:
// X(member, type, kind, json, absent).
//   kind    how a reader fills it: Number (a JSON number), Whole (a JSON integer), Text (a JSON
//           string as UTF-8), LaneValid (one byte per lane, nonzero when its "valid" is true),
//           LaneIndications (one LaneIndication mask per lane), LaneCount (how many lanes).
//   json    where the value is in the step's JSON; "[]" is each element of a list.
//   absent  the value of an absent (or null) field: a number, or 0 for an empty text or
//           no lanes (a null pointer).
// Texts are the JSON's values as written ("sharp right", "E18;51", "E18, 51: Turku, Espoo").
// The three lane fields describe the same lanes, from left to right: laneCount of them.
#define OSRM_FOR_EACH_STEP_FIELD(X)                                                    \
    X(distance, double, Number, "distance", 0)                                         \
    X(duration, double, Number, "duration", 0)                                         \
    X(type, Text, Text, "maneuver.type", 0)                                            \
    X(modifier, Text, Text, "maneuver.modifier", 0)                                    \
    X(exit, int32_t, Whole, "maneuver.exit", 0)                                        \
    X(bearingAfter, int32_t, Whole, "maneuver.bearing_after", -1)                      \
    X(name, Text, Text, "name", 0)                                                     \
    X(ref, Text, Text, "ref", 0)                                                       \
    X(pronunciation, Text, Text, "pronunciation", 0)                                   \
    X(destinations, Text, Text, "destinations", 0)                                     \
    X(exits, Text, Text, "exits", 0)                                                   \
    X(rotaryName, Text, Text, "rotary_name", 0)                                        \
    X(rotaryPronunciation, Text, Text, "rotary_pronunciation", 0)                      \
    X(mode, Text, Text, "mode", 0)                                                     \
    X(drivingSide, Text, Text, "driving_side", 0)                                      \
    X(lanes, const uint8_t*, LaneValid, "intersections[0].lanes[].valid", 0)           \
    X(laneIndications, const uint16_t*, LaneIndications,                               \
      "intersections[0].lanes[].indications", 0)                                       \
    X(laneCount, uint32_t, LaneCount, "intersections[0].lanes", 0)

// How a reader fills a field of Step (the kind column of OSRM_FOR_EACH_STEP_FIELD).
enum class StepFieldKind : uint32_t { Number, Whole, Text, LaneValid, LaneIndications, LaneCount };

// One RouteStep, the fields guidance needs (OSRM_FOR_EACH_STEP_FIELD): distance in metres
// from this step's maneuver to the next one's, duration in seconds; a mode "driving" and a
// driving side "right" when empty. laneIndications may be null while lanes is not (the
// indications not read); nothing is read through a null pointer or past laneCount.
#define OSRM_STEP_MEMBER_(member, type, kind, json, absent) type member;
struct Step {
    OSRM_FOR_EACH_STEP_FIELD(OSRM_STEP_MEMBER_)
};
#undef OSRM_STEP_MEMBER_

enum class Units : uint32_t { Metric = 0, Imperial = 1 };

struct Options {
    Units units;
    // A maneuver closer than this to the one before it is chained to it in one utterance.
    double chainWithinMetres;
    // How many following maneuvers one utterance takes at most.
    uint32_t chainedSteps;
};

constexpr Options kDefaultOptions = {Units::Metric, 100.0, 2};

// Where the step stands in the route.
struct Context {
    bool finalLeg;       // an arrival on the last leg is the final destination
    Text waypointName;   // the destination's name for an arrival; the step's name when empty
    // Metres to the maneuver; negative: the length of the step before it, none for the first.
    // A depart never has one.
    double distanceBefore;
};

constexpr Context kLastLeg = {true, {nullptr, 0}, -1.0};

// What the adapter could not put into the records, one bit each; gapText() says it in words.
enum Gap : uint32_t {
    kGapUnknownType = 1u << 0,
    kGapUnknownModifier = 1u << 1,
    kGapNoHeading = 1u << 2,
    kGapExitBeyondTenth = 1u << 3,
    kGapLanesApart = 1u << 4,
    kGapLanesNotSpoken = 1u << 5,
    kGapRoadNumberAtFeature = 1u << 6,
    kGapTrain = 1u << 7,
    kGapConditions = 1u << 8,
    kGapTextCut = 1u << 9,
    kGapDistanceTooLong = 1u << 10,
    kGapTooManyLanes = 1u << 11,
    kGapNoExitNumber = 1u << 12,
};
constexpr uint32_t kGapCount = 13;

// The records of one utterance: the step's own first, then those chained after it.
constexpr uint32_t kMaxRecords = 4;

struct Announcement {
    GuideInstruction records[kMaxRecords];
    uint32_t count;
    // records[0].distance is the distance to the maneuver. False when the step has none (a
    // depart, or a first step without the caller's distance): the host should then treat
    // that distance as negligible.
    bool distanceGiven;
    uint32_t gaps;     // Gap bits of the step's own records
    uint32_t chained;  // how many following steps were chained
};

// The utterance for steps[index] of a leg (steps[0] its depart), or of a single step
// (count 1). Reads steps[index - 1] for the distance and the mode before it and the steps
// after it for chaining. Always writes at least one record.
void announceStep(const Step* steps, uint32_t count, uint32_t index, const Context& context,
                  const Options& options, Announcement* out);

// The distance record for a length in metres, as a host would speak it: metres rounded to
// ten below 1 km, kilometres with one decimal above; yards below a quarter mile, then miles
// in quarters, whole miles from ten. Sets *tooLong when the length was more than the
// module can say.
Distance distanceFor(double metres, Units units, bool* tooLong);

// One gap in words (English), or nullptr for a value that is not one Gap bit.
const char* gapText(uint32_t gap);

}  // namespace osrm
