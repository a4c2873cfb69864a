// The WebAssembly build's host side: the host core (host_core.h) bound as the module's
// callback table, the calls the JavaScript package makes (one per utterance: the module, the
// adapter and the renderers run here, and one result comes back), and a description of every
// record's layout, so that the package writes records at the offsets this compiler gave them
// and counts none itself. Nothing is imported but a caller's own negligible-distance rule.
#include <cstddef>
#include <cstdint>

#include <finnish/langlib.h>

#include "host_core.h"
#include "osrm_adapter.h"
#include "speech.h"

#define SHIM_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// A caller's own rule for negligible distances (a JavaScript function), called only when the
// call's settings ask for it.
extern "C" __attribute__((import_module("host"), import_name("negligible"))) int hostNegligible(
    const Distance* distance);

namespace {

using hostcore::Item;

// What one call of the package takes and answers. The package fills the settings and the
// input, calls one entry with the call's address, and reads the answer.
struct Call {
    // The host's settings.
    uint32_t ttsVoice;
    uint32_t negligible;  // hostcore::Negligible
    double thresholdMetres;
    const char* script;  // Negligible::Script: the answers, '0' and '1'
    uint32_t scriptLength;
    uint32_t restart;  // nonzero: the script starts again from its first answer
    uint32_t display;  // nonzero: the display line is wanted
    uint32_t items;    // nonzero: the items' texts are wanted
    uint32_t speech;   // nonzero: the speakable text is wanted
    // The input: records, steps or UTF-16 units, as many as count; a step's index.
    const void* input;
    uint32_t count;
    uint32_t index;
    osrm::Context context;
    osrm::Options options;
    // The answer. texts is one block of UTF-16: the readable text, the display line, the
    // speakable text, then the list's text pool, each of the lengths given.
    int32_t spokenResult;
    int32_t displayResult;
    uint32_t fault;  // hostcore::Fault
    int32_t faultValue;
    const Item* itemList;
    uint32_t itemCount;
    const char16_t* texts;
    uint32_t spokenLength;
    uint32_t displayLength;
    uint32_t speechLength;
    uint32_t poolLength;
    uint32_t gaps;
    uint32_t records;
    uint32_t chained;
};

// How a field is stored; the package reads and writes each kind in one way.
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
    kRecords = 11,   // records held in the structure (GuideInstruction, or the adapter's settings)
    kU16 = 12,
};

struct FieldInfo {
    const char* name;
    uint32_t offset;
    uint32_t size;
    uint32_t kind;
    const char* family;  // the header's prefix of the field's constant names, or ""
    const char* source;  // where the caller's value is (a route step's JSON), or ""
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

#define FIELD(type, field, kind, family) {#field, offsetof(type, field), sizeof(type::field), kind, family, ""},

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

// A route step's fields, made from the adapter's list, each with where it is in the JSON.
constexpr uint32_t kindOfStepField(osrm::StepFieldKind kind) {
    switch (kind) {
        case osrm::StepFieldKind::Number: return kF64;
        case osrm::StepFieldKind::Whole: return kI32;
        case osrm::StepFieldKind::Text: return kUtf8;
        case osrm::StepFieldKind::LaneValid:
        case osrm::StepFieldKind::LaneIndications: return kPointer;
        case osrm::StepFieldKind::LaneCount: return kU32;
    }
    return 0;
}
#define SHIM_STEP_ROW(member, type, kind, json, absent)                                          \
    {#member, offsetof(osrm::Step, member), sizeof(osrm::Step::member),                          \
     kindOfStepField(osrm::StepFieldKind::kind), "", json},
const FieldInfo kStepFields[] = {OSRM_FOR_EACH_STEP_FIELD(SHIM_STEP_ROW)};
#undef SHIM_STEP_ROW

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

const FieldInfo kItemFields[] = {
    FIELD(Item, kind, kU32, "")
    FIELD(Item, value, kI32, "")
    FIELD(Item, textOffset, kU32, "")
    FIELD(Item, textLength, kU32, "")
};

const FieldInfo kCallFields[] = {
    FIELD(Call, ttsVoice, kU32, "")
    FIELD(Call, negligible, kU32, "")
    FIELD(Call, thresholdMetres, kF64, "")
    FIELD(Call, script, kPointer, "")
    FIELD(Call, scriptLength, kU32, "")
    FIELD(Call, restart, kU32, "")
    FIELD(Call, display, kU32, "")
    FIELD(Call, items, kU32, "")
    FIELD(Call, speech, kU32, "")
    FIELD(Call, input, kPointer, "")
    FIELD(Call, count, kU32, "")
    FIELD(Call, index, kU32, "")
    FIELD(Call, context, kRecords, "")
    FIELD(Call, options, kRecords, "")
    FIELD(Call, spokenResult, kI32, "")
    FIELD(Call, displayResult, kI32, "")
    FIELD(Call, fault, kU32, "")
    FIELD(Call, faultValue, kI32, "")
    FIELD(Call, itemList, kPointer, "")
    FIELD(Call, itemCount, kU32, "")
    FIELD(Call, texts, kPointer, "")
    FIELD(Call, spokenLength, kU32, "")
    FIELD(Call, displayLength, kU32, "")
    FIELD(Call, speechLength, kU32, "")
    FIELD(Call, poolLength, kU32, "")
    FIELD(Call, gaps, kU32, "")
    FIELD(Call, records, kU32, "")
    FIELD(Call, chained, kU32, "")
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
    STRUCT(Item, "Item", kItemFields),
    STRUCT(Call, "Call", kCallFields),
};

const Layout kLayout = {sizeof(kStructs) / sizeof(kStructs[0]), kStructs};

static_assert(sizeof(void*) == 4, "the WebAssembly build is ILP32: the records keep the module's 32-bit layout");

// The one list, the display buffer and the block of texts of the answer.
constexpr unsigned kDisplayCapacity = 1024;
// The block holds the longest answer whole: a readable and a speakable text of every item
// (the pool's texts, and for each other item its longest token text and the separators
// around it), the display line and the pool.
constexpr size_t kLongestRendering = hostcore::kTextPoolUnits + hostcore::kMaxItems * (hostcore::kTokenTextCapacity + 4);
constexpr size_t kBlockUnits = 2 * kLongestRendering + kDisplayCapacity + hostcore::kTextPoolUnits;
TokenList g_list;
LanglibChar g_display[kDisplayCapacity];
char16_t g_block[kBlockUnits];
osrm::Announcement g_announcement;


// The vocabulary's texts, asked of the module once: as shown in the readable text, and as
// the module gives them, for the speech renderer.
hostcore::TokenTexts g_shownTokens;
hostcore::TokenTexts g_moduleTokens;

void loadTokens() {
    if (g_shownTokens.loaded) return;
    hostcore::loadTokenTexts(&g_shownTokens, langlib_tokenAsText);
    hostcore::loadModuleTokenTexts(&g_moduleTokens, langlib_tokenAsText);
}

int LANGLIB_CALL cachedTokenText(LanglibChar* text, unsigned tokenId, unsigned capacity) {
    return hostcore::appendTokenText(g_moduleTokens, text, tokenId, capacity);
}

// An item as the speech renderer reads it; a token with its text.
speech::Piece pieceAt(const void* list, uint32_t index) {
    const auto* l = static_cast<const TokenList*>(list);
    const Item& item = l->items[index];
    switch (item.kind) {
        case hostcore::ItemKind::Token: {
            const int id = item.value;
            if (id < 0 || id >= LANGLIB_TOKEN_COUNT || !g_moduleTokens.given[id]) {
                return {speech::PieceKind::Token, id, nullptr, 0};
            }
            return {speech::PieceKind::Token, id, g_moduleTokens.text(id), g_moduleTokens.length(id)};
        }
        case hostcore::ItemKind::Pause: return {speech::PieceKind::Pause, item.value, nullptr, 0};
        case hostcore::ItemKind::Text: break;
    }
    return {speech::PieceKind::Text, 0, l->text + item.textOffset, item.textLength};
}

// The call's settings into the host core's.
void applySettings(const Call* call) {
    hostcore::State& state = hostcore::state();
    hostcore::Settings& s = state.settings;
    s.ttsVoice = call->ttsVoice != 0;
    s.negligible = static_cast<hostcore::Negligible>(call->negligible);
    s.thresholdMetres = call->thresholdMetres;
    s.custom = hostNegligible;
    s.missingDistance = nullptr;
    if (call->restart != 0) {
        s.script.assign(call->script, call->scriptLength);
        state.scriptPosition = 0;
    }
    state.fault = hostcore::Fault::None;
    state.faultValue = 0;
    hostcore::clearList(&g_list);
    g_display[0] = 0;
}

// The answer of an utterance now in the list (and a display line, when written).
void answer(Call* call, int spokenResult, int displayResult, bool display) {
    const hostcore::State& state = hostcore::state();
    call->spokenResult = spokenResult;
    call->displayResult = displayResult;
    call->fault = static_cast<uint32_t>(state.fault);
    call->faultValue = static_cast<int32_t>(state.faultValue);
    call->itemList = g_list.items;
    call->itemCount = static_cast<uint32_t>(g_list.count < 0 ? 0 : g_list.count);

    loadTokens();
    hostcore::Output out{g_block, kBlockUnits, 0, false};
    hostcore::renderReadable(&g_list, hostcore::TokenSource{&g_shownTokens, nullptr}, &out);
    call->spokenLength = static_cast<uint32_t>(out.length);
    size_t used = out.length;
    call->displayLength = 0;
    if (display) {
        size_t n = 0;
        while (n < kDisplayCapacity && g_display[n] != 0) ++n;
        if (used + n > kBlockUnits) n = kBlockUnits - used;
        __builtin_memcpy(g_block + used, g_display, n * sizeof(char16_t));
        used += n;
        call->displayLength = static_cast<uint32_t>(n);
    }
    call->speechLength = 0;
    if (call->speech != 0) {
        const speech::Items items{&g_list, call->itemCount, pieceAt};
        const uint32_t room = static_cast<uint32_t>(kBlockUnits - used);
        uint32_t units = speech::renderSpeakable(items, cachedTokenText, g_block + used, room);
        if (units >= room) {
            // Cut (and terminated) where it stopped.
            units = 0;
            while (units + 1 < room && g_block[used + units] != 0) ++units;
        }
        used += units;
        call->speechLength = units;
    }
    size_t pool = 0;
    if (call->items != 0) {
        pool = g_list.textUsed < 0 ? 0 : static_cast<size_t>(g_list.textUsed);
        if (used + pool > kBlockUnits) pool = kBlockUnits - used;
        __builtin_memcpy(g_block + used, g_list.text, pool * sizeof(char16_t));
        used += pool;
    }
    call->poolLength = static_cast<uint32_t>(pool);
    call->texts = g_block;
    call->gaps = 0;
    call->records = 0;
    call->chained = 0;
}

// The utterance and display line of guidance records.
void speakGuidance(Call* call) {
    applySettings(call);
    const auto* records = static_cast<const GuideInstruction*>(call->input);
    const int spoken = langlib_guideInstructionsAsTokens(&g_list, records, call->count);
    int shown = 0;
    if (call->display != 0) {
        shown = langlib_guideInstructionsAsText(records, static_cast<int>(call->count), g_display, kDisplayCapacity);
    }
    answer(call, spoken, shown, call->display != 0);
    call->records = call->count;
}

// The utterance of steps[index] of a leg of call->count steps, as the adapter makes it.
void speakStep(Call* call) {
    applySettings(call);
    osrm::announceStep(static_cast<const osrm::Step*>(call->input), call->count, call->index, call->context,
                       call->options, &g_announcement);
    if (!g_announcement.distanceGiven) hostcore::state().settings.missingDistance = &g_announcement.records[0].distance;
    const int spoken = langlib_guideInstructionsAsTokens(&g_list, g_announcement.records, g_announcement.count);
    int shown = 0;
    if (call->display != 0) {
        shown = langlib_guideInstructionsAsText(g_announcement.records, static_cast<int>(g_announcement.count),
                                                g_display, kDisplayCapacity);
    }
    answer(call, spoken, shown, call->display != 0);
    call->gaps = g_announcement.gaps;
    call->records = g_announcement.count;
    call->chained = g_announcement.chained;
}

void speakTraffic(Call* call) {
    applySettings(call);
    const int spoken = langlib_trafficInstructionAsTokens(&g_list, static_cast<const TrafficInstruction*>(call->input));
    answer(call, spoken, 0, false);
}

void speakAlert(Call* call) {
    applySettings(call);
    const int spoken = langlib_safetyAlertAsTokens(&g_list, static_cast<const SafetyAlert*>(call->input));
    answer(call, spoken, 0, false);
}

// Each of count UTF-16 units read aloud; the result is 1 when every one was.
void speakCharacters(Call* call) {
    applySettings(call);
    const auto* units = static_cast<const char16_t*>(call->input);
    int result = 1;
    for (uint32_t i = 0; i < call->count; ++i) result &= langlib_characterAsTokens(&g_list, units[i]);
    answer(call, result, 0, false);
}

}  // namespace

// The package's calls, one row each: X(export name, function). Each takes the address of a
// Call.
#define SHIM_FOR_EACH_ENTRY(X)            \
    X(finnish_guidance, speakGuidance)    \
    X(finnish_step, speakStep)            \
    X(finnish_traffic, speakTraffic)      \
    X(finnish_alert, speakAlert)          \
    X(finnish_characters, speakCharacters)

#define SHIM_ENTRY(name, function) \
    SHIM_EXPORT(name) void name(Call* call) { function(call); }
SHIM_FOR_EACH_ENTRY(SHIM_ENTRY)
#undef SHIM_ENTRY

// Binds the host core's table; 1 when bound.
SHIM_EXPORT(finnish_bind) int bind() { return langlib_init(&hostcore::hostInterface()); }

SHIM_EXPORT(finnish_layout) const Layout* layout() { return &kLayout; }

// The package's one call record.
SHIM_EXPORT(finnish_call) Call* callRecord() {
    static Call call;
    return &call;
}

// A fault of the host core in words.
SHIM_EXPORT(finnish_fault_text) const char* faultText(uint32_t fault) {
    return hostcore::faultText(static_cast<hostcore::Fault>(fault));
}

// The text of one gap bit (its number, from 0), or 0 past the last.
SHIM_EXPORT(osrm_gap_text) const char* gapText(uint32_t bit) {
    return bit < osrm::kGapCount ? osrm::gapText(1u << bit) : nullptr;
}
