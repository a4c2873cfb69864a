// What navigation apps read on every OSRM route step: where the maneuver at the step's end
// is announced (the announcement points), what is said there (voiceInstructions: the
// speakable text and SSML of the module's utterance) and what is shown (bannerInstructions:
// the display line, exit numbers, names, signposts, lanes), written as JSON text.
//
// It reaches the module only through a Voice: function pointers of a host that runs the
// module's exports on records (natively, the tool's loaded module and the substitute host;
// in the WebAssembly build, the linked module and its own host). Freestanding like the
// adapter: no allocation, no exceptions, no standard library.
#pragma once

#include <cstdint>

#include "osrm_adapter.h"

namespace osrm {

// ---------------------------------------------------------------------------
// Announcement points
// ---------------------------------------------------------------------------
//
// For a step of length L (metres) driven at its average speed v (distance / duration; a
// default speed when the step has no duration), the points at which the maneuver at its end
// is announced, each as the metres remaining to it:
// - start: at L, "jatka N kilometriä" on a step of at least continueMinMetres (the depart
//   step instead says where the route starts, with how far to go when long);
// - far:   farSeconds ahead (v x farSeconds), clamped to farMinMetres..farMaxMetres and
//   rounded down to a distance as it is spoken (hundreds of metres below a kilometre, half
//   kilometres above; hundreds of yards, quarter miles), never past the step's start; left
//   out when that is under farMinMetres;
// - near:  nearSeconds ahead, clamped to nearMinMetres..nearMaxMetres, rounded (tens of
//   metres below a hundred, fifties above), at most L;
// - at the maneuver: atSeconds ahead, clamped to atMinMetres..atMaxMetres, at most L,
//   spoken without a distance (a maneuver that follows closely is chained to it).
// Points are kept from the maneuver outwards: one closer than minGapSeconds (at v) to the
// point kept after it is left out, so short steps get fewer points. The start point of a
// depart step is always kept.
// The rule's numbers, X(name), in the order of PlacementRule (callers that set them by name,
// such as the JavaScript package, are made from this list). defaultSpeed is in metres per
// second, for a step without a duration.
#define OSRM_FOR_EACH_PLACEMENT_FIELD(X)                                                  \
    X(farSeconds) X(farMinMetres) X(farMaxMetres) X(nearSeconds) X(nearMinMetres)        \
    X(nearMaxMetres) X(atSeconds) X(atMinMetres) X(atMaxMetres) X(minGapSeconds)         \
    X(continueMinMetres) X(defaultSpeed)

#define OSRM_PLACEMENT_MEMBER_(name) double name;
struct PlacementRule {
    OSRM_FOR_EACH_PLACEMENT_FIELD(OSRM_PLACEMENT_MEMBER_)
};
#undef OSRM_PLACEMENT_MEMBER_

// 30 s (200-2 000 m), 10 s (50-400 m), 3 s (15-80 m), 5 s apart, "jatka" from 2 km on,
// 50 km/h without a duration.
constexpr PlacementRule kDefaultPlacement = {30.0, 200.0, 2000.0, 10.0, 50.0, 400.0, 3.0,
                                             15.0, 80.0, 5.0, 2000.0, 50.0 / 3.6};

enum class PointKind : uint32_t { Start = 0, Far = 1, Near = 2, AtManeuver = 3 };

struct Point {
    PointKind kind;
    double metres;  // distanceAlongGeometry: metres remaining to the step's end
};

constexpr uint32_t kMostPoints = 4;

struct Placement {
    Point points[kMostPoints];  // by decreasing metres
    uint32_t count;
};

// The points of a step of `length` metres taking `seconds` (0 or less: unknown). depart: the
// step starts the route (its start point is kept); ferry: the step is a ferry ride (only the
// point at the maneuver); maneuver: whether a maneuver ends the step (false for an arrival:
// only the start point, if any).
Placement placePoints(double length, double seconds, bool depart, bool ferry, bool maneuver,
                      Units units, const PlacementRule& rule);

// ---------------------------------------------------------------------------
// The host
// ---------------------------------------------------------------------------

// A UTF-8 buffer the host writes a text into (zero-terminated); size is the text's length.
struct TextBuffer {
    char* data;
    uint32_t capacity;
    uint32_t size;
};

// One utterance: records as the adapter made them, and whether records[0].distance is to
// be spoken (otherwise the host treats it as negligible).
struct Utterance {
    const GuideInstruction* records;
    uint32_t count;
    bool distanceGiven;
};

struct Voice {
    void* host;
    // The utterances spoken one after the other into one list (a pause between them), as
    // the speakable text and as SSML; false when the host failed or a text did not fit.
    bool (*speak)(void* host, const Utterance* parts, uint32_t count, TextBuffer* speakable, TextBuffer* ssml);
    // The display line of the records; false when it failed or did not fit.
    bool (*display)(void* host, const GuideInstruction* records, uint32_t count, TextBuffer* line);
};

// ---------------------------------------------------------------------------
// Voice and banner instructions of a leg's steps
// ---------------------------------------------------------------------------

struct NavigationOptions {
    Options adapter;  // units; chaining (chainedSteps 0: none)
    PlacementRule placement;
    // The step before which lanes are shown in a banner of their own, in metres before the
    // maneuver.
    double lanesFromMetres;
};

constexpr NavigationOptions kDefaultNavigation = {kDefaultOptions, kDefaultPlacement, 500.0};

// A leg: its steps (steps[0] the depart; each step's duration gives its speed, its lanes
// and their indications the banner's lanes) and where it stands in the route.
struct Leg {
    const Step* steps;
    uint32_t count;
    bool finalLeg;
    Text waypointName;  // where the leg ends
};

enum class AnnotateStatus : uint32_t {
    Ok = 0,
    NoRoom = 1,      // the JSON did not fit: the result says how much it needs
    HostFailed = 2,  // the host could not speak or show an utterance
};

struct AnnotateResult {
    AnnotateStatus status;
    uint32_t size;  // bytes of the JSON text (without terminator), when Ok or NoRoom
};

// What the annotation of one step leaves for the next: whether a maneuver was already said
// with an earlier one depends on the whole run of short steps before it, which a caller going
// through the leg in order need not walk again for every step. Start with {} (not valid).
struct ChainCursor {
    bool valid;
    uint32_t maneuver;  // the maneuver the fields below are for
    uint32_t start;     // the first maneuver of its run of short steps
    uint32_t reach;     // the last maneuver an utterance of the run took in
    bool answer;        // whether that maneuver was said with an earlier one
};

// The step's two arrays as one JSON object, {"voiceInstructions":[...],
// "bannerInstructions":[...]}, into out[0 .. capacity), zero-terminated when it fits. A
// caller annotating a leg's steps in order passes the same cursor to every call; without
// one (nullptr) each call walks back over the run of short steps before its maneuver.
AnnotateResult annotateStep(const Leg& leg, uint32_t index, const NavigationOptions& options, const Voice& voice,
                            char* out, uint32_t capacity, ChainCursor* cursor = nullptr);

// The language the announcements are in, for the route's "voiceLocale".
constexpr const char* kVoiceLocale = "fi";

}  // namespace osrm
