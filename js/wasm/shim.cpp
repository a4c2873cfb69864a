// The WebAssembly build's own host side: the module's callback table made of seventeen
// functions imported from JavaScript (module "host", named as the table's slots), the OSRM
// adapter's entry, and a description of every record's layout for the JavaScript host, so
// that it writes records at the offsets this compiler gave them and counts none itself.
#include <cstddef>
#include <cstdint>

#include <finnish/langlib.h>

#include "osrm_adapter.h"

#define HOST_IMPORT(slot) __attribute__((import_module("host"), import_name(#slot)))
#define SHIM_EXPORT(name) extern "C" __attribute__((export_name(#name)))

extern "C" {
HOST_IMPORT(isDistanceNegligible) int hostIsDistanceNegligible(const Distance* distance);
HOST_IMPORT(isTtsVoice) int hostIsTtsVoice(void);
HOST_IMPORT(addToken) int hostAddToken(TokenList* list, int tokenId);
HOST_IMPORT(addText) void hostAddText(TokenList* list, const LanglibChar* text);
HOST_IMPORT(addPause) void hostAddPause(TokenList* list, int length);
HOST_IMPORT(setTokenCount) void hostSetTokenCount(TokenList* list, int count);
HOST_IMPORT(getToken) int hostGetToken(TokenList* list, int index);
HOST_IMPORT(getTokenCount) int hostGetTokenCount(TokenList* list);
HOST_IMPORT(setToken) void hostSetToken(TokenList* list, int index, int tokenId);
HOST_IMPORT(strCat) void hostStrCat(LanglibChar* destination, const LanglibChar* source);
HOST_IMPORT(strCopy) void hostStrCopy(LanglibChar* destination, const LanglibChar* source);
HOST_IMPORT(strLength) unsigned hostStrLength(const LanglibChar* text);
HOST_IMPORT(strCatBounded) int hostStrCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity);
HOST_IMPORT(toUpper) LanglibChar hostToUpper(LanglibChar c);
HOST_IMPORT(toLower) LanglibChar hostToLower(LanglibChar c);
HOST_IMPORT(numberToText) void hostNumberToText(unsigned value, LanglibChar* buffer);
HOST_IMPORT(reserved) void hostReserved(void);
}

namespace {

const HostInterface kHost = {
    hostIsDistanceNegligible, hostIsTtsVoice, hostAddToken, hostAddText, hostAddPause, hostSetTokenCount,
    hostGetToken, hostGetTokenCount, hostSetToken, hostStrCat, hostStrCopy, hostStrLength,
    hostStrCatBounded, hostToUpper, hostToLower, hostNumberToText, hostReserved,
};

// How a field is stored; the JavaScript host reads and writes each kind in one way.
enum FieldKind : uint32_t {
    kU8 = 1,
    kI16 = 2,
    kU32 = 3,
    kI32 = 4,
    kF64 = 5,
    kUtf16 = 6,      // a zero-terminated UTF-16 text in the record; capacity = size / 2
    kPointer = 7,
    kDistance = 8,   // a Distance record
    kLandmark = 9,   // a Landmark record
    kUtf8 = 10,      // an osrm::Text: address and length of UTF-8 bytes
    kRecords = 11,   // GuideInstruction records
    kU16 = 12,
};

struct FieldInfo {
    const char* name;
    uint32_t offset;
    uint32_t size;
    uint32_t kind;
    const char* family;  // the header's prefix of the field's constant names, or ""
};

struct StructInfo {
    const char* name;
    uint32_t size;
    uint32_t fieldCount;
    const FieldInfo* fields;
};

struct Layout {
    uint32_t structCount;
    const StructInfo* structs;
};

// A number field's kind, from its type.
template <typename T>
constexpr uint32_t numberKind() {
    constexpr bool isSigned = static_cast<T>(-1) < static_cast<T>(0);
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4, "a number field is 8, 16 or 32 bits");
    static_assert(sizeof(T) != 1 || !isSigned, "no signed 8-bit field");
    if (sizeof(T) == 1) return kU8;
    if (sizeof(T) == 2) return isSigned ? kI16 : kU16;
    return isSigned ? kI32 : kU32;
}

#define FIELD(type, field, kind, family) {#field, offsetof(type, field), sizeof(type::field), kind, family},

// The header's records, made from its field lists: one row per field but the reserved ones.
#define SHIM_ROW(Record, shape, name, codes) SHIM_ROW_##shape(Record, name, codes)
#define SHIM_ROW_NUMBER(R, name, codes) FIELD(R, name, numberKind<decltype(R::name)>(), codes)
#define SHIM_ROW_CODE SHIM_ROW_NUMBER
#define SHIM_ROW_FLAGS SHIM_ROW_NUMBER
#define SHIM_ROW_BOOLEAN SHIM_ROW_NUMBER
#define SHIM_ROW_TEXT(R, name, codes) FIELD(R, name, kUtf16, codes)
#define SHIM_ROW_TEXT_POINTER(R, name, codes) FIELD(R, name, kPointer, codes)
#define SHIM_ROW_NAME_POINTER SHIM_ROW_TEXT_POINTER
#define SHIM_ROW_DISTANCE(R, name, codes) FIELD(R, name, kDistance, codes)
#define SHIM_ROW_LANDMARK(R, name, codes) FIELD(R, name, kLandmark, codes)
#define SHIM_ROW_RESERVED(R, name, codes)

#define SHIM_GRAMMAR_ROW(shape, name, codes) SHIM_ROW(GrammarInfo, shape, name, codes)
#define SHIM_GUIDE_ROW(shape, name, codes) SHIM_ROW(GuideInstruction, shape, name, codes)
#define SHIM_DISTANCE_ROW(shape, name, codes) SHIM_ROW(Distance, shape, name, codes)
#define SHIM_LANDMARK_ROW(shape, name, codes) SHIM_ROW(Landmark, shape, name, codes)
#define SHIM_TRAFFIC_ROW(shape, name, codes) SHIM_ROW(TrafficInstruction, shape, name, codes)
#define SHIM_ALERT_ROW(shape, name, codes) SHIM_ROW(SafetyAlert, shape, name, codes)
#define SHIM_PHRASE_ROW(shape, name, codes) SHIM_ROW(Phrase, shape, name, codes)

constexpr FieldInfo kGrammarFields[] = {LANGLIB_FOR_EACH_GRAMMAR_INFO_FIELD(SHIM_GRAMMAR_ROW)};
constexpr FieldInfo kGuideFields[] = {LANGLIB_FOR_EACH_GUIDE_INSTRUCTION_FIELD(SHIM_GUIDE_ROW)};
constexpr FieldInfo kDistanceFields[] = {LANGLIB_FOR_EACH_DISTANCE_FIELD(SHIM_DISTANCE_ROW)};
constexpr FieldInfo kLandmarkFields[] = {LANGLIB_FOR_EACH_LANDMARK_FIELD(SHIM_LANDMARK_ROW)};
constexpr FieldInfo kTrafficFields[] = {LANGLIB_FOR_EACH_TRAFFIC_INSTRUCTION_FIELD(SHIM_TRAFFIC_ROW)};
constexpr FieldInfo kAlertFields[] = {LANGLIB_FOR_EACH_SAFETY_ALERT_FIELD(SHIM_ALERT_ROW)};
constexpr FieldInfo kPhraseFields[] = {LANGLIB_FOR_EACH_PHRASE_FIELD(SHIM_PHRASE_ROW)};

// The lists name the fields in the structures' order: the offsets ascend.
template <size_t N>
constexpr bool ascending(const FieldInfo (&fields)[N]) {
    for (size_t i = 1; i < N; ++i) {
        if (fields[i].offset < fields[i - 1].offset + fields[i - 1].size) return false;
    }
    return true;
}
static_assert(ascending(kGrammarFields) && ascending(kGuideFields) && ascending(kDistanceFields) &&
                  ascending(kLandmarkFields) && ascending(kTrafficFields) && ascending(kAlertFields) &&
                  ascending(kPhraseFields),
              "the header's field lists follow the structures' order");

const FieldInfo kStepFields[] = {
    FIELD(osrm::Step, distance, kF64, "")
    FIELD(osrm::Step, type, kUtf8, "")
    FIELD(osrm::Step, modifier, kUtf8, "")
    FIELD(osrm::Step, exit, kI32, "")
    FIELD(osrm::Step, bearingAfter, kI32, "")
    FIELD(osrm::Step, name, kUtf8, "")
    FIELD(osrm::Step, ref, kUtf8, "")
    FIELD(osrm::Step, pronunciation, kUtf8, "")
    FIELD(osrm::Step, destinations, kUtf8, "")
    FIELD(osrm::Step, exits, kUtf8, "")
    FIELD(osrm::Step, rotaryName, kUtf8, "")
    FIELD(osrm::Step, rotaryPronunciation, kUtf8, "")
    FIELD(osrm::Step, mode, kUtf8, "")
    FIELD(osrm::Step, drivingSide, kUtf8, "")
    FIELD(osrm::Step, lanes, kPointer, "")
    FIELD(osrm::Step, laneCount, kU32, "")
};

const FieldInfo kOptionsFields[] = {
    FIELD(osrm::Options, units, kU32, "")
    FIELD(osrm::Options, chainWithinMetres, kF64, "")
    FIELD(osrm::Options, chainedSteps, kU32, "")
};

const FieldInfo kContextFields[] = {
    FIELD(osrm::Context, finalLeg, kU8, "")
    FIELD(osrm::Context, waypointName, kUtf8, "")
    FIELD(osrm::Context, distanceBefore, kF64, "")
};

const FieldInfo kAnnouncementFields[] = {
    FIELD(osrm::Announcement, records, kRecords, "")
    FIELD(osrm::Announcement, count, kU32, "")
    FIELD(osrm::Announcement, distanceGiven, kU8, "")
    FIELD(osrm::Announcement, gaps, kU32, "")
    FIELD(osrm::Announcement, chained, kU32, "")
};

#define STRUCT(type, name, fields) {name, sizeof(type), sizeof(fields) / sizeof(fields[0]), fields}

const StructInfo kStructs[] = {
    STRUCT(GrammarInfo, "GrammarInfo", kGrammarFields),
    STRUCT(GuideInstruction, "GuideInstruction", kGuideFields),
    STRUCT(Distance, "Distance", kDistanceFields),
    STRUCT(Landmark, "Landmark", kLandmarkFields),
    STRUCT(TrafficInstruction, "TrafficInstruction", kTrafficFields),
    STRUCT(SafetyAlert, "SafetyAlert", kAlertFields),
    STRUCT(Phrase, "Phrase", kPhraseFields),
    STRUCT(osrm::Step, "Step", kStepFields),
    STRUCT(osrm::Options, "Options", kOptionsFields),
    STRUCT(osrm::Context, "Context", kContextFields),
    STRUCT(osrm::Announcement, "Announcement", kAnnouncementFields),
};

const Layout kLayout = {sizeof(kStructs) / sizeof(kStructs[0]), kStructs};

static_assert(sizeof(void*) == 4, "the WebAssembly build is ILP32: the records keep the module's 32-bit layout");

}  // namespace

// Binds the table of imported callbacks; 1 when bound.
SHIM_EXPORT(finnish_bind) int bind() { return langlib_init(&kHost); }

SHIM_EXPORT(finnish_layout) const Layout* layout() { return &kLayout; }

SHIM_EXPORT(osrm_announce) void announce(const osrm::Step* steps, uint32_t count, uint32_t index,
                                         const osrm::Context* context, const osrm::Options* options,
                                         osrm::Announcement* out) {
    osrm::announceStep(steps, count, index, *context, *options, out);
}

// The text of one gap bit (its number, from 0), or 0 past the last.
SHIM_EXPORT(osrm_gap_text) const char* gapText(uint32_t bit) {
    return bit < osrm::kGapCount ? osrm::gapText(1u << bit) : nullptr;
}
