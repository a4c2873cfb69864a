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

// One RouteStep, the fields guidance needs. Texts are the JSON's values as written
// ("sharp right", "E18;51", "E18, 51: Turku, Espoo"); absent fields are empty texts and the
// numbers noted below.
struct Step {
    double distance;       // metres from this step's maneuver to the next one's
    Text type;             // maneuver.type
    Text modifier;         // maneuver.modifier
    int32_t exit;          // maneuver.exit, 0 when absent
    int32_t bearingAfter;  // maneuver.bearing_after, -1 when absent
    Text name;
    Text ref;
    Text pronunciation;
    Text destinations;
    Text exits;
    Text rotaryName;
    Text rotaryPronunciation;
    Text mode;         // "driving" when empty
    Text drivingSide;  // "right" when empty
    // The lanes of the maneuver's intersection (intersections[0].lanes), from left to right:
    // one byte per lane, nonzero when the lane is valid for the maneuver.
    const uint8_t* lanes;
    uint32_t laneCount;
};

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
};
constexpr uint32_t kGapCount = 12;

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
