/*
 * Builds one table of fields for each record of the language library's header, and answers from
 * its rows what a field may hold, how a value reads as text and where its bytes lie. The header's
 * list macros call a row macro for each member; the member's shape picks the field kind, while
 * offset, size and range are taken from the struct itself. The tables are filled during static
 * initialisation and are constant afterwards. Reading and writing a number uses only the row's
 * offset, size and sign, so a row must be used with a record of its own table's type.
 */
#include "fields.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

namespace say {
namespace {

// What a member's type says about its range or capacity.
template <typename T, bool = std::is_integral<T>::value>
struct TypeLimits {
    // Arrays, pointers and nested records have no number range, so the limits stay 0. An enum type
    // is not integral either and would land here with the range 0 to 0, so a code or flags member
    // needs an integer type to get a usable range.
    static constexpr bool kSigned = false;
    static constexpr int64_t kLow = 0;
    static constexpr int64_t kHigh = 0;
    // A text held in the record: its units, terminator included.
    static constexpr size_t kUnits = std::is_array<T>::value ? std::extent<T>::value : 0;
};

template <typename T>
struct TypeLimits<T, true> {
    // With at most 32 bits, both ends of a range fit in int64_t, even for uint32_t with its 0 to
    // 4294967295. A 64-bit unsigned maximum would not fit in kHigh, and readNumber and writeNumber
    // have no case for eight bytes.
    static_assert(sizeof(T) <= 4, "a number field of a record is at most 32 bits wide");
    static constexpr bool kSigned = std::is_signed<T>::value;
    static constexpr int64_t kLow = static_cast<int64_t>(std::numeric_limits<T>::min());
    static constexpr int64_t kHigh = static_cast<int64_t>(std::numeric_limits<T>::max());
    // Zero makes SAY_FIELD take the capacity its row macro passes instead.
    static constexpr size_t kUnits = 0;
};

const char* kindText(FieldKind kind) {
    // There is no default case, so a compiler that warns about switches points out a kind added to
    // FieldKind but not here. The return after the switch serves only values outside the enum.
    switch (kind) {
        case FieldKind::Number: return "number";
        case FieldKind::Code: return "code";
        case FieldKind::Flags: return "flags";
        case FieldKind::Boolean: return "true/false";
        case FieldKind::Text: return "text";
        case FieldKind::TextRef: return "text";
        case FieldKind::Distance: return "distance: a text or a record";
        case FieldKind::Landmark: return "landmark record";
    }
    return "?";
}

// The number of type T at a field's bytes (the record is reached as bytes, so through memcpy).
template <typename T>
int64_t load(const char* at) {
    // Copying into a local avoids reading through a cast pointer, which would break the aliasing
    // rules and could be misaligned. The return widens by T's own sign: the bytes FF FF give 65535
    // as uint16_t and -1 as int16_t.
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// value cut to type T, at a field's bytes.
template <typename T>
void store(char* at, int64_t value) {
    // The cast keeps the low bits, so -1 stored as uint16_t becomes FF FF, which reads back as -1
    // through int16_t. That is why writeNumber needs only unsigned types.
    const T v = static_cast<T>(value);
    std::memcpy(at, &v, sizeof v);
}

// The tool's words for each field of the records, for the README's list.
struct Meaning {
    const char* record;
    const char* field;
    const char* meaning;
};
// Found by record and field name together, because "distance" occurs in three of the records. The
// names must be spelled as the header's members are. The meanings end up in a Markdown table cell,
// so a vertical bar in one would split its row.
constexpr Meaning kMeanings[] = {
    {"GuideInstruction", "instructionType", "what kind of instruction (turn, exit, arrival, announcement...)"},
    {"GuideInstruction", "subType", "type 7: 1 check your direction, otherwise make a U-turn when possible"},
    {"GuideInstruction", "turnKind", "bear, turn, sharp, straight on, keep"},
    {"GuideInstruction", "ordinal", "1 to 10 the n-th junction or exit, 0 none given, -1 the next one"},
    {"GuideInstruction", "direction", "left, straight on, right, the current road, compass points"},
    {"GuideInstruction", "distance", "the distance to the maneuver"},
    {"GuideInstruction", "featureOrdinal", "the n-th roundabout or road feature, 0 none"},
    {"GuideInstruction", "flags", "road features, roundabout, landmark, lane guidance, spoken distance, no comma"},
    {"GuideInstruction", "landmark", "the landmark, spoken with the flag LANDMARK"},
    {"GuideInstruction", "laneSide", "the side of the lanes to take"},
    {"GuideInstruction", "laneNumber", "the lane to take"},
    {"GuideInstruction", "laneCount", "how many lanes"},
    {"GuideInstruction", "roadNumber", "the road number, such as E18 or 51"},
    {"GuideInstruction", "roadDirection", "the compass suffix of the road number (N, S, E, W)"},
    {"GuideInstruction", "exitNumber", "the exit's number"},
    {"GuideInstruction", "streetName", "the street or road name"},
    {"GuideInstruction", "streetNamePhonetic", "its phonetic form, without markers"},
    {"GuideInstruction", "destinationNumber", "the number of an intermediate destination, 0 none"},
    {"GuideInstruction", "destinationName", "the destination's name"},
    {"GuideInstruction", "destinationNamePhonetic", "its phonetic form, without markers"},
    {"GuideInstruction", "signpostText", "the signpost's text"},
    {"GuideInstruction", "signpostTextPhonetic", "its phonetic form, without markers"},
    {"Landmark", "position", "after, before or at the landmark"},
    {"Landmark", "name", "the landmark's name; must not be empty for it to be spoken"},
    {"Landmark", "category", "the host's category code, 0 none"},
    {"Landmark", "label", "spoken before the category word, a genitive such as \"Kallion\""},
    {"Distance", "format", "whole, decimal or mile fraction"},
    {"Distance", "unit", "kilometre, metre, mile, yard, foot"},
    {"Distance", "whole", "the whole count in the unit"},
    {"Distance", "decimal", "the digit after the decimal comma"},
    {"Distance", "fraction", "the mile fraction"},
    {"TrafficInstruction", "trafficType", "the kind of traffic event, 0 to 7"},
    {"TrafficInstruction", "changeKind", "report, route changed, cleared, eased, worsened, changed"},
    {"TrafficInstruction", "onRoute", "on the route: spoken instead of a distance"},
    {"TrafficInstruction", "distance", "the distance to the event"},
    {"SafetyAlert", "alertText", "what the alert is about"},
    {"SafetyAlert", "distance", "the distance to it"},
    {"Phrase", "phraseType", "the kind of phrase"},
    {"Phrase", "param", "the host's; not used by the module"},
};

const char* meaningOf(const char* record, const char* field) {
    for (const Meaning& m : kMeanings) {
        if (std::strcmp(m.record, record) == 0 && std::strcmp(m.field, field) == 0) return m.meaning;
    }
    // An empty text and not null, because the README's list appends the meaning to a string. A
    // member without a row above still gets its field, only with nothing said about it.
    return "";
}

// A landmark label is spoken as " ennen" + " " + label in a work buffer of 240 units.
constexpr size_t kLandmarkLabelCapacity = 233;
// A landmark's name is only tested for being empty; any sensible length is taken.
constexpr size_t kLandmarkNameCapacity = 100001;

// The capacity of a text the record points to, which the struct does not hold.
size_t referenceCapacity(const char* field) {
    // Of the 240 units " ennen" takes 6 and the space 1, which leaves 233 with the terminator, or
    // 232 characters of label. Any other pointer field gets the name's capacity, so a new one with
    // a limit of its own needs a line here.
    if (std::strcmp(field, "label") == 0) return kLandmarkLabelCapacity;
    return kLandmarkNameCapacity;
}

// The family of names of a code or flags field, by the prefix the header's list gives it.
const CodeFamily* familyOf(const char* prefix) {
    // The prefix must match in full, underscore included. Only the addresses of the families are
    // taken here, so it does not matter whether the families have been initialised when the tables
    // are built.
    const struct {
        const char* prefix;
        const CodeFamily* family;
    } kFamilies[] = {
        {"INSTRUCTION_", &kInstructionTypes}, {"TURN_", &kTurnKinds},         {"DIRECTION_", &kDirections},
        {"LANE_SIDE_", &kLaneSides},          {"LANDMARK_", &kLandmarkPositions}, {"FORMAT_", &kFormats},
        {"UNIT_", &kUnits},                   {"FRACTION_", &kFractions},     {"FLAG_", &kFlags},
        {"CHANGE_", &kChangeKinds},           {"PHRASE_", &kPhraseTypes},
    };
    for (const auto& row : kFamilies) {
        if (std::strcmp(row.prefix, prefix) == 0) return row.family;
    }
    // A prefix that is not listed still gives a row, but one without names; guidanceFieldsMarkdown
    // tests for this null before it reads the family's prefix.
    return nullptr;
}

// One row: the member's name, offset, size and limits come from the struct itself, which
// fields it has and their shapes from the header's list of them. The header's shapes are
// the tool's kinds; reserved bytes and the phrase's name (a request field of its own) have
// no row.
#define SAY_FIELD(Record, member, kind, codes, capacity)                                                \
    Field{#member,                                                                                        \
          FieldKind::kind,                                                                                \
          offsetof(Record, member),                                                                       \
          sizeof(Record::member),                                                                         \
          TypeLimits<decltype(Record::member)>::kSigned,                                                  \
          TypeLimits<decltype(Record::member)>::kLow,                                                     \
          TypeLimits<decltype(Record::member)>::kHigh,                                                    \
          TypeLimits<decltype(Record::member)>::kUnits ? TypeLimits<decltype(Record::member)>::kUnits    \
                                                       : static_cast<size_t>(capacity),                   \
          codes,                                                                                          \
          meaningOf(#Record, #member)},
// Code and flags rows are the ones that use the prefix. The other row macros take it too, and
// ignore it, because the header's lists pass the same three arguments for every shape.
#define SAY_ROW_CODE(Record, member, prefix) SAY_FIELD(Record, member, Code, familyOf(prefix), 0)
#define SAY_ROW_FLAGS(Record, member, prefix) SAY_FIELD(Record, member, Flags, familyOf(prefix), 0)
#define SAY_ROW_NUMBER(Record, member, prefix) SAY_FIELD(Record, member, Number, nullptr, 0)
#define SAY_ROW_BOOLEAN(Record, member, prefix) SAY_FIELD(Record, member, Boolean, nullptr, 0)
#define SAY_ROW_TEXT(Record, member, prefix) SAY_FIELD(Record, member, Text, nullptr, 0)
// The member is only a pointer, so its type tells nothing about the length and the capacity comes
// from referenceCapacity. The row's size is that of the pointer, not of the text.
#define SAY_ROW_TEXT_POINTER(Record, member, prefix) \
    SAY_FIELD(Record, member, TextRef, nullptr, referenceCapacity(#member))
#define SAY_ROW_DISTANCE(Record, member, prefix) SAY_FIELD(Record, member, Distance, nullptr, 0)
#define SAY_ROW_LANDMARK(Record, member, prefix) SAY_FIELD(Record, member, Landmark, nullptr, 0)
// Expands to nothing. SAY_FIELD ends with its own comma, so a skipped member leaves the
// initialiser list well formed.
#define SAY_ROW_NAME_POINTER(Record, member, prefix)
#define SAY_ROW_RESERVED(Record, member, prefix)

// Pastes the header's shape onto SAY_ROW_, so the shape CODE becomes SAY_ROW_CODE with
// GuideInstruction as the record. A shape the header gains without a SAY_ROW_ macro here stops the
// build.
#define SAY_GUIDE_ROW(shape, member, prefix) SAY_ROW_##shape(GuideInstruction, member, prefix)
#define SAY_LANDMARK_ROW(shape, member, prefix) SAY_ROW_##shape(Landmark, member, prefix)
#define SAY_DISTANCE_ROW(shape, member, prefix) SAY_ROW_##shape(Distance, member, prefix)
#define SAY_TRAFFIC_ROW(shape, member, prefix) SAY_ROW_##shape(TrafficInstruction, member, prefix)
#define SAY_ALERT_ROW(shape, member, prefix) SAY_ROW_##shape(SafetyAlert, member, prefix)
#define SAY_PHRASE_ROW(shape, member, prefix) SAY_ROW_##shape(Phrase, member, prefix)

// A table in the header's order but for its lead: the field that names what the record is
// (written first, and written even at zero) goes first.
std::vector<Field> ledBy(std::vector<Field> fields, const char* lead) {
    // Names are compared by their characters, since equal literals need not share an address.
    const auto found = std::find_if(fields.begin(), fields.end(),
                                    [&](const Field& f) { return std::strcmp(f.name, lead) == 0; });
    // Rotating moves the lead to the front and shifts those before it by one: a, b, c led by c
    // becomes c, a, b. A swap would disturb the order of the others. If no field has the lead's
    // name, the table stays as it was.
    if (found != fields.end()) std::rotate(fields.begin(), found, found + 1);
    return fields;
}

}  // namespace

// The extern declarations in the header give these constants external linkage. The vectors are
// filled at run time before main, so a static initialiser in another source file must not count on
// finding them ready.
const RecordTable kGuidanceTable = {"GuideInstruction", {LANGLIB_FOR_EACH_GUIDE_INSTRUCTION_FIELD(SAY_GUIDE_ROW)}};
const RecordTable kLandmarkTable = {"Landmark", {LANGLIB_FOR_EACH_LANDMARK_FIELD(SAY_LANDMARK_ROW)}};
const RecordTable kDistanceTable = {"Distance", {LANGLIB_FOR_EACH_DISTANCE_FIELD(SAY_DISTANCE_ROW)}};
const RecordTable kTrafficTable = {"TrafficInstruction", {LANGLIB_FOR_EACH_TRAFFIC_INSTRUCTION_FIELD(SAY_TRAFFIC_ROW)}};
// An alert is named by its text.
const RecordTable kAlertTable = {"SafetyAlert", ledBy({LANGLIB_FOR_EACH_SAFETY_ALERT_FIELD(SAY_ALERT_ROW)}, "alertText")};
// The phrase's name has the shape that expands to nothing, so it has no row here.
const RecordTable kPhraseTable = {"Phrase", {LANGLIB_FOR_EACH_PHRASE_FIELD(SAY_PHRASE_ROW)}};

#undef SAY_GUIDE_ROW
#undef SAY_LANDMARK_ROW
#undef SAY_DISTANCE_ROW
#undef SAY_TRAFFIC_ROW
#undef SAY_ALERT_ROW
#undef SAY_PHRASE_ROW
#undef SAY_ROW_CODE
#undef SAY_ROW_FLAGS
#undef SAY_ROW_NUMBER
#undef SAY_ROW_BOOLEAN
#undef SAY_ROW_TEXT
#undef SAY_ROW_TEXT_POINTER
#undef SAY_ROW_DISTANCE
#undef SAY_ROW_LANDMARK
#undef SAY_ROW_NAME_POINTER
#undef SAY_ROW_RESERVED
#undef SAY_FIELD

// Number kinds give the range of the member's type, not the smaller set of values the module may
// know.
std::string fieldRange(const Field& field) {
    switch (field.kind) {
        case FieldKind::Number:
        case FieldKind::Code:
        case FieldKind::Flags:
        case FieldKind::Boolean:
            return std::to_string(field.low) + " to " + std::to_string(field.high);
        case FieldKind::Text:
        case FieldKind::TextRef:
            // The capacity counts the terminator, so 72 units give "71 characters". It must be at
            // least 1, as 0 would wrap round to a huge number.
            return std::to_string(field.capacity - 1) + " characters";
        case FieldKind::Distance:
        case FieldKind::Landmark:
            return std::string();
    }
    return std::string();
}

std::string guidanceFieldsMarkdown() {
    std::string out = "| Field | Value | Range or length | Meaning |\n|---|---|---|---|\n";
    // Rows come out in table order. A distance or landmark has no range text, so its third cell
    // stays blank.
    for (const Field& f : kGuidanceTable.fields) {
        std::string value = kindText(f.kind);
        if (f.codes != nullptr) value += std::string(" (`") + f.codes->prefix + "`)";
        const std::string range = fieldRange(f);
        out += std::string("| `") + f.name + "` | " + value + " | " + (range.empty() ? "" : range) + " | " +
               f.meaning + " |\n";
    }
    return out;
}

// Indexed by the unit's code, so the order must follow the UNIT_ values. The size is tied to the
// last unit: a new one after it leaves a null entry until its text is added.
const char* const kUnitTexts[UNIT_FOOT + 1] = {"km", "m", "mi", "yd", "ft"};
// Entry 0 stands for no fraction and is null, so a code must be checked before its text is put
// into a string.
const char* const kFractionTexts[FRACTION_THREE_QUARTERS + 1] = {nullptr, "1/8", "1/4", "1/3", "1/2", "2/3", "3/4"};

std::string distanceText(const Distance& d) {
    // Must come before the lookup, which would otherwise read past the end of kUnitTexts.
    if (d.unit > UNIT_FOOT) return std::string();
    const std::string unit = kUnitTexts[d.unit];
    switch (d.format) {
        case FORMAT_WHOLE:
            // A whole distance with a decimal or fraction set has no text form: writing only "3
            // km" would silently lose the rest, so the caller gets an empty text instead.
            if (d.decimal != 0 || d.fraction != 0) return std::string();
            return std::to_string(d.whole) + " " + unit;
        case FORMAT_DECIMAL:
            // The decimal is one digit. With 1 and 12 the text would be "1,12 km", which says
            // something else than the record does.
            if (d.decimal > 9 || d.fraction != 0) return std::string();
            return std::to_string(d.whole) + "," + std::to_string(d.decimal) + " " + unit;
        case FORMAT_MILE_FRACTION:
            // Fractions go with miles only, and the range test also keeps out entry 0, which is
            // null.
            if (d.unit != UNIT_MILE || d.decimal != 0 || d.fraction < FRACTION_EIGHTH ||
                d.fraction > FRACTION_THREE_QUARTERS) {
                return std::string();
            }
            // The whole count is left out when it is 0: 0 and three quarters give "3/4 mi", 2 and
            // a half give "2 1/2 mi". The parentheses matter, as + binds tighter than the
            // conditional.
            return (d.whole != 0 ? std::to_string(d.whole) + " " : std::string()) + kFractionTexts[d.fraction] + " mi";
        default:
            return std::string();
    }
}

int64_t readNumber(const void* record, const Field& field) {
    const char* at = static_cast<const char*>(record) + field.offset;
    // Sizes other than 1 and 2 are read as four bytes, so only number, code, flags and boolean
    // rows belong here.
    switch (field.size) {
        case 1: return load<uint8_t>(at);
        case 2: return field.isSigned ? load<int16_t>(at) : load<uint16_t>(at);
        // Both branches of the conditional are already int64_t, so a negative value is not turned
        // unsigned on the way out.
        default: return field.isSigned ? load<int32_t>(at) : load<uint32_t>(at);
    }
}

// Does not check the range: the value must lie between the field's low and high beforehand, or its
// upper bits are lost. In a two-byte field 65536 would be stored as 0.
void writeNumber(void* record, const Field& field, int64_t value) {
    char* at = static_cast<char*>(record) + field.offset;
    switch (field.size) {
        case 1: store<uint8_t>(at, value); break;
        case 2: store<uint16_t>(at, value); break;
        // Writes four bytes whatever the row's size, so a text, distance or landmark row passed
        // here would have its first bytes overwritten.
        default: store<uint32_t>(at, value); break;
    }
}

}  // namespace say
