#include "fields.h"

#include <cstring>
#include <limits>
#include <type_traits>

namespace say {
namespace {

// What a member's type says about its range or capacity.
template <typename T, bool = std::is_integral<T>::value>
struct TypeLimits {
    static constexpr bool kSigned = false;
    static constexpr int64_t kLow = 0;
    static constexpr int64_t kHigh = 0;
    // A text held in the record: its units, terminator included.
    static constexpr size_t kUnits = std::is_array<T>::value ? std::extent<T>::value : 0;
};

template <typename T>
struct TypeLimits<T, true> {
    static_assert(sizeof(T) <= 4, "a number field of a record is at most 32 bits wide");
    static constexpr bool kSigned = std::is_signed<T>::value;
    static constexpr int64_t kLow = static_cast<int64_t>(std::numeric_limits<T>::min());
    static constexpr int64_t kHigh = static_cast<int64_t>(std::numeric_limits<T>::max());
    static constexpr size_t kUnits = 0;
};

// One row: the member's name, offset, size and limits come from the struct itself.
// refCapacity is the capacity of a TextRef field, which the struct does not hold.
#define SAY_FIELD(Record, member, kind, codes, refCapacity, meaning)                                    \
    Field {                                                                                         \
        #member, FieldKind::kind, offsetof(Record, member), sizeof(Record::member),                   \
            TypeLimits<decltype(Record::member)>::kSigned, TypeLimits<decltype(Record::member)>::kLow, \
            TypeLimits<decltype(Record::member)>::kHigh,                                              \
            TypeLimits<decltype(Record::member)>::kUnits ? TypeLimits<decltype(Record::member)>::kUnits \
                                                         : static_cast<size_t>(refCapacity),          \
            codes, meaning                                                                            \
    }

// A landmark label is spoken as " ennen" + " " + label in a work buffer of 240 units.
constexpr size_t kLandmarkLabelCapacity = 233;
// A landmark's name is only tested for being empty; any sensible length is taken.
constexpr size_t kLandmarkNameCapacity = 100001;

const char* kindText(FieldKind kind) {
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
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// value cut to type T, at a field's bytes.
template <typename T>
void store(char* at, int64_t value) {
    const T v = static_cast<T>(value);
    std::memcpy(at, &v, sizeof v);
}

}  // namespace

const RecordTable kGuidanceTable = {"GuideInstruction", {
    SAY_FIELD(GuideInstruction, instructionType, Code, &kInstructionTypes, 0, "what kind of instruction (turn, exit, arrival, announcement...)"),
    SAY_FIELD(GuideInstruction, subType, Number, nullptr, 0, "type 7: 1 check your direction, otherwise make a U-turn when possible"),
    SAY_FIELD(GuideInstruction, turnKind, Code, &kTurnKinds, 0, "bear, turn, sharp, straight on, keep"),
    SAY_FIELD(GuideInstruction, ordinal, Number, nullptr, 0, "1 to 10 the n-th junction or exit, 0 none given, -1 the next one"),
    SAY_FIELD(GuideInstruction, direction, Code, &kDirections, 0, "left, straight on, right, the current road, compass points"),
    SAY_FIELD(GuideInstruction, distance, Distance, nullptr, 0, "the distance to the maneuver"),
    SAY_FIELD(GuideInstruction, featureOrdinal, Number, nullptr, 0, "the n-th roundabout or road feature, 0 none"),
    SAY_FIELD(GuideInstruction, flags, Flags, &kFlags, 0, "road features, roundabout, landmark, lane guidance, spoken distance, no comma"),
    SAY_FIELD(GuideInstruction, landmark, Landmark, nullptr, 0, "the landmark, spoken with the flag LANDMARK"),
    SAY_FIELD(GuideInstruction, laneSide, Code, &kLaneSides, 0, "the side of the lanes to take"),
    SAY_FIELD(GuideInstruction, laneNumber, Number, nullptr, 0, "the lane to take"),
    SAY_FIELD(GuideInstruction, laneCount, Number, nullptr, 0, "how many lanes"),
    SAY_FIELD(GuideInstruction, roadNumber, Text, nullptr, 0, "the road number, such as E18 or 51"),
    SAY_FIELD(GuideInstruction, roadDirection, Text, nullptr, 0, "the compass suffix of the road number (N, S, E, W)"),
    SAY_FIELD(GuideInstruction, exitNumber, Text, nullptr, 0, "the exit's number"),
    SAY_FIELD(GuideInstruction, streetName, Text, nullptr, 0, "the street or road name"),
    SAY_FIELD(GuideInstruction, streetNamePhonetic, Text, nullptr, 0, "its phonetic form, without markers"),
    SAY_FIELD(GuideInstruction, destinationNumber, Number, nullptr, 0, "the number of an intermediate destination, 0 none"),
    SAY_FIELD(GuideInstruction, destinationName, Text, nullptr, 0, "the destination's name"),
    SAY_FIELD(GuideInstruction, destinationNamePhonetic, Text, nullptr, 0, "its phonetic form, without markers"),
    SAY_FIELD(GuideInstruction, signpostText, Text, nullptr, 0, "the signpost's text"),
    SAY_FIELD(GuideInstruction, signpostTextPhonetic, Text, nullptr, 0, "its phonetic form, without markers"),
}};

const RecordTable kLandmarkTable = {"Landmark", {
    SAY_FIELD(Landmark, position, Code, &kLandmarkPositions, 0, "after, before or at the landmark"),
    SAY_FIELD(Landmark, name, TextRef, nullptr, kLandmarkNameCapacity, "the landmark's name; must not be empty for it to be spoken"),
    SAY_FIELD(Landmark, category, Number, nullptr, 0, "the host's category code, 0 none"),
    SAY_FIELD(Landmark, label, TextRef, nullptr, kLandmarkLabelCapacity, "spoken before the category word, a genitive such as \"Kallion\""),
}};

const RecordTable kDistanceTable = {"Distance", {
    SAY_FIELD(Distance, format, Code, &kFormats, 0, "whole, decimal or mile fraction"),
    SAY_FIELD(Distance, unit, Code, &kUnits, 0, "kilometre, metre, mile, yard, foot"),
    SAY_FIELD(Distance, whole, Number, nullptr, 0, "the whole count in the unit"),
    SAY_FIELD(Distance, decimal, Number, nullptr, 0, "the digit after the decimal comma"),
    SAY_FIELD(Distance, fraction, Code, &kFractions, 0, "the mile fraction"),
}};

const RecordTable kTrafficTable = {"TrafficInstruction", {
    SAY_FIELD(TrafficInstruction, trafficType, Number, nullptr, 0, "the kind of traffic event, 0 to 7"),
    SAY_FIELD(TrafficInstruction, changeKind, Code, &kChangeKinds, 0, "report, route changed, cleared, eased, worsened, changed"),
    SAY_FIELD(TrafficInstruction, onRoute, Boolean, nullptr, 0, "on the route: spoken instead of a distance"),
    SAY_FIELD(TrafficInstruction, distance, Distance, nullptr, 0, "the distance to the event"),
}};

const RecordTable kAlertTable = {"SafetyAlert", {
    SAY_FIELD(SafetyAlert, alertText, Text, nullptr, 0, "what the alert is about"),
    SAY_FIELD(SafetyAlert, distance, Distance, nullptr, 0, "the distance to it"),
}};

const RecordTable kPhraseTable = {"Phrase", {
    SAY_FIELD(Phrase, phraseType, Code, &kPhraseTypes, 0, "the kind of phrase"),
    SAY_FIELD(Phrase, param, Number, nullptr, 0, "the host's; not used by the module"),
}};

#undef SAY_FIELD

std::string fieldRange(const Field& field) {
    switch (field.kind) {
        case FieldKind::Number:
        case FieldKind::Code:
        case FieldKind::Flags:
        case FieldKind::Boolean:
            return std::to_string(field.low) + " to " + std::to_string(field.high);
        case FieldKind::Text:
        case FieldKind::TextRef:
            return std::to_string(field.capacity - 1) + " characters";
        case FieldKind::Distance:
        case FieldKind::Landmark:
            return std::string();
    }
    return std::string();
}

std::string guidanceFieldsMarkdown() {
    std::string out = "| Field | Value | Range or length | Meaning |\n|---|---|---|---|\n";
    for (const Field& f : kGuidanceTable.fields) {
        std::string value = kindText(f.kind);
        if (f.codes != nullptr) value += std::string(" (`") + f.codes->prefix + "`)";
        const std::string range = fieldRange(f);
        out += std::string("| `") + f.name + "` | " + value + " | " + (range.empty() ? "" : range) + " | " +
               f.meaning + " |\n";
    }
    return out;
}

const char* const kUnitTexts[UNIT_FOOT + 1] = {"km", "m", "mi", "yd", "ft"};
const char* const kFractionTexts[FRACTION_THREE_QUARTERS + 1] = {nullptr, "1/8", "1/4", "1/3", "1/2", "2/3", "3/4"};

std::string distanceText(const Distance& d) {
    if (d.unit > UNIT_FOOT) return std::string();
    const std::string unit = kUnitTexts[d.unit];
    switch (d.format) {
        case FORMAT_WHOLE:
            if (d.decimal != 0 || d.fraction != 0) return std::string();
            return std::to_string(d.whole) + " " + unit;
        case FORMAT_DECIMAL:
            if (d.decimal > 9 || d.fraction != 0) return std::string();
            return std::to_string(d.whole) + "," + std::to_string(d.decimal) + " " + unit;
        case FORMAT_MILE_FRACTION:
            if (d.unit != UNIT_MILE || d.decimal != 0 || d.fraction < FRACTION_EIGHTH ||
                d.fraction > FRACTION_THREE_QUARTERS) {
                return std::string();
            }
            return (d.whole != 0 ? std::to_string(d.whole) + " " : std::string()) + kFractionTexts[d.fraction] + " mi";
        default:
            return std::string();
    }
}

int64_t readNumber(const void* record, const Field& field) {
    const char* at = static_cast<const char*>(record) + field.offset;
    switch (field.size) {
        case 1: return load<uint8_t>(at);
        case 2: return field.isSigned ? load<int16_t>(at) : load<uint16_t>(at);
        default: return field.isSigned ? load<int32_t>(at) : load<uint32_t>(at);
    }
}

void writeNumber(void* record, const Field& field, int64_t value) {
    char* at = static_cast<char*>(record) + field.offset;
    switch (field.size) {
        case 1: store<uint8_t>(at, value); break;
        case 2: store<uint16_t>(at, value); break;
        default: store<uint32_t>(at, value); break;
    }
}

}  // namespace say
