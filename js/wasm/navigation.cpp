// The WebAssembly build's entry of the navigation instructions: a leg's steps annotated with
// their voice and banner instructions, spoken by the linked module through the host core's
// list and callbacks. The module is bound to the host core's table for the call; the caller
// binds its own table again afterwards (finnish_bind).
#include <stddef.h>
#include <stdint.h>

#include <finnish/langlib.h>

#include "host_core.h"
#include "navigation.h"
#include "speech.h"
#include "speech_list.h"

#define NAVIGATION_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

constexpr int kPartPause = 12;  // the module's own pause between the parts of an utterance
constexpr unsigned kDisplayUnits = 512;
constexpr uint32_t kMostNames = 3 * osrm::kMaxRecords * 2;
constexpr uint32_t kPlacementFields = 12;

static_assert(sizeof(osrm::PlacementRule) == kPlacementFields * sizeof(double),
              "the placement rule is twelve numbers, in the order of the header");

TokenList g_list;
bool g_ttsVoice = false;

bool speak(void*, const osrm::Utterance* parts, uint32_t count, osrm::TextBuffer* speakable, osrm::TextBuffer* ssml) {
    hostcore::State& state = hostcore::state();
    state.settings.ttsVoice = g_ttsVoice;
    state.settings.negligible = hostcore::Negligible::Never;
    state.fault = hostcore::Fault::None;
    hostcore::clearList(&g_list);
    speech::Name names[kMostNames];
    uint32_t nameCount = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const osrm::Utterance& part = parts[i];
        if (part.count == 0) continue;
        if (g_list.count > 0) hostcore::hostInterface().addPause(&g_list, kPartPause);
        state.settings.missingDistance = part.distanceGiven ? nullptr : &part.records[0].distance;
        langlib_guideInstructionsAsTokens(&g_list, part.records, part.count);
        nameCount += speech::namesOf(part.records, part.count, names + nameCount, kMostNames - nameCount);
    }
    state.settings.missingDistance = nullptr;
    if (state.fault != hostcore::Fault::None) return false;
    const speech::Items items = speech::itemsOf(&g_list);
    speakable->size = speech::renderSpeakable(items, langlib_tokenAsText, speakable->data, speakable->capacity);
    ssml->size = speech::renderSsml(items, langlib_tokenAsText, names, nameCount, ssml->data, ssml->capacity);
    return speakable->size < speakable->capacity && ssml->size < ssml->capacity;
}

// UTF-16 to UTF-8, a lone surrogate as U+FFFD; false when it did not fit.
bool utf8Of(const LanglibChar* units, uint32_t length, osrm::TextBuffer* out) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < length; ++i) {
        uint32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00u);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        const uint32_t width = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (n + width >= out->capacity) return false;
        char* b = out->data + n;
        if (width == 1) {
            b[0] = static_cast<char>(c);
        } else if (width == 2) {
            b[0] = static_cast<char>(0xC0 | (c >> 6));
            b[1] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (width == 3) {
            b[0] = static_cast<char>(0xE0 | (c >> 12));
            b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[2] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            b[0] = static_cast<char>(0xF0 | (c >> 18));
            b[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            b[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[3] = static_cast<char>(0x80 | (c & 0x3F));
        }
        n += width;
    }
    out->data[n] = 0;
    out->size = n;
    return true;
}

bool display(void*, const GuideInstruction* records, uint32_t count, osrm::TextBuffer* line) {
    LanglibChar text[kDisplayUnits] = {0};
    langlib_guideInstructionsAsText(records, static_cast<int>(count), text, kDisplayUnits);
    uint32_t length = 0;
    while (length < kDisplayUnits && text[length] != 0) ++length;
    return utf8Of(text, length, line);
}

}  // namespace

// What annotating a leg needs besides its steps (written by the caller, read as it stands).
struct NavigationRequest {
    double placement[kPlacementFields];  // osrm::PlacementRule, field by field
    double chainWithinMetres;
    double lanesFromMetres;
    uint32_t units;         // osrm::Units
    uint32_t chainedSteps;
    uint32_t ttsVoice;      // 1: a text-to-speech voice
    uint32_t finalLeg;      // 1: the leg ends at the route's destination
    const char* waypointName;  // UTF-8, not terminated
    uint32_t waypointSize;
};

namespace {

// The names of the placement rule's numbers, in the order of the request's placement.
#define NAVIGATION_NAME_(name) #name,
const char* const kPlacementNames[] = {OSRM_FOR_EACH_PLACEMENT_FIELD(NAVIGATION_NAME_)};
#undef NAVIGATION_NAME_
static_assert(sizeof(kPlacementNames) / sizeof(kPlacementNames[0]) == kPlacementFields, "one name per number");

// Where the caller writes what this entry reads: the request's fields, and the fields of a
// step that the package's step writer leaves zero (its duration, its lanes' indications).
struct Offsets {
    uint32_t requestSize;
    uint32_t placement;
    uint32_t chainWithinMetres;
    uint32_t lanesFromMetres;
    uint32_t units;
    uint32_t chainedSteps;
    uint32_t ttsVoice;
    uint32_t finalLeg;
    uint32_t waypointName;
    uint32_t waypointSize;
    uint32_t stepSize;
    uint32_t stepDuration;
    uint32_t stepLaneIndications;
    uint32_t stepLaneCount;
};

const Offsets kOffsets = {
    sizeof(NavigationRequest),
    offsetof(NavigationRequest, placement),
    offsetof(NavigationRequest, chainWithinMetres),
    offsetof(NavigationRequest, lanesFromMetres),
    offsetof(NavigationRequest, units),
    offsetof(NavigationRequest, chainedSteps),
    offsetof(NavigationRequest, ttsVoice),
    offsetof(NavigationRequest, finalLeg),
    offsetof(NavigationRequest, waypointName),
    offsetof(NavigationRequest, waypointSize),
    sizeof(osrm::Step),
    offsetof(osrm::Step, duration),
    offsetof(osrm::Step, laneIndications),
    offsetof(osrm::Step, laneCount),
};

#define NAVIGATION_LANE_NAME_(name, bit, text) text,
const char* const kLaneNames[] = {OSRM_FOR_EACH_LANE_INDICATION(NAVIGATION_LANE_NAME_)};
#undef NAVIGATION_LANE_NAME_

}  // namespace

NAVIGATION_EXPORT(navigation_offsets) const Offsets* offsets() { return &kOffsets; }

// The name of the placement rule's number i, or 0 past the last.
NAVIGATION_EXPORT(navigation_placement_name) const char* placementName(uint32_t i) {
    return i < kPlacementFields ? kPlacementNames[i] : nullptr;
}

// The text of lane indication bit i (1 << i), or 0 past the last.
NAVIGATION_EXPORT(navigation_lane_indication) const char* laneIndication(uint32_t i) {
    return i < sizeof(kLaneNames) / sizeof(kLaneNames[0]) ? kLaneNames[i] : nullptr;
}

// The defaults of every setting but the voice, the leg and the waypoint.
NAVIGATION_EXPORT(navigation_defaults) void defaults(NavigationRequest* request) {
    const osrm::NavigationOptions& d = osrm::kDefaultNavigation;
    const double* rule = &d.placement.farSeconds;
    for (uint32_t i = 0; i < kPlacementFields; ++i) request->placement[i] = rule[i];
    request->chainWithinMetres = d.adapter.chainWithinMetres;
    request->lanesFromMetres = d.lanesFromMetres;
    request->units = static_cast<uint32_t>(d.adapter.units);
    request->chainedSteps = d.adapter.chainedSteps;
    request->ttsVoice = 1;
    request->finalLeg = 1;
    request->waypointName = nullptr;
    request->waypointSize = 0;
}

// The leg's steps as a JSON array of one object per step ({"voiceInstructions": [...],
// "bannerInstructions": [...]}) in out[0 .. capacity). Returns the JSON's length in bytes:
// complete (and zero-terminated) when less than capacity, otherwise call again with more
// room; 0xFFFFFFFF when the module could not be bound or an utterance failed.
NAVIGATION_EXPORT(navigation_annotate_leg)
uint32_t annotateLeg(const osrm::Step* steps, uint32_t count, const NavigationRequest* request, char* out,
                     uint32_t capacity) {
    constexpr uint32_t kFailed = 0xFFFFFFFFu;
    if (langlib_init(&hostcore::hostInterface()) != 1) return kFailed;
    osrm::NavigationOptions options = osrm::kDefaultNavigation;
    double* rule = &options.placement.farSeconds;
    for (uint32_t i = 0; i < kPlacementFields; ++i) rule[i] = request->placement[i];
    options.adapter.units = request->units == 1 ? osrm::Units::Imperial : osrm::Units::Metric;
    options.adapter.chainWithinMetres = request->chainWithinMetres;
    options.adapter.chainedSteps = request->chainedSteps;
    options.lanesFromMetres = request->lanesFromMetres;
    g_ttsVoice = request->ttsVoice != 0;
    const osrm::Leg leg{steps, count, request->finalLeg != 0, osrm::Text{request->waypointName, request->waypointSize}};
    const osrm::Voice voice{nullptr, speak, display};

    // The steps' objects one after the other, each written where the last one ended.
    uint32_t size = 0;
    const auto put = [&](const char* text) {
        for (; *text != 0; ++text, ++size) {
            if (size + 1 < capacity) out[size] = *text;
        }
    };
    put("[");
    osrm::ChainCursor cursor{};
    for (uint32_t i = 0; i < count; ++i) {
        if (i > 0) put(",");
        const uint32_t room = size < capacity ? capacity - size : 0;
        const osrm::AnnotateResult r = osrm::annotateStep(leg, i, options, voice, out + (room > 0 ? size : 0), room, &cursor);
        if (r.status == osrm::AnnotateStatus::HostFailed) return kFailed;
        size += r.size;
    }
    put("]");
    if (capacity > 0) out[size < capacity ? size : capacity - 1] = 0;
    return size;
}
