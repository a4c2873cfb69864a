// The fields of the records a request file describes, one table per record: each row names a
// field, says what kind of value it takes, its range or capacity, and where it lives in the
// public header's struct. Reading, range checks, the one-line description, the request
// written back as JSON and the README's list of fields are all made from these tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <finnish/langlib.h>

#include "names.h"

namespace say {

enum class FieldKind {
    Number,    // a whole number within the field's type
    Code,      // a whole number or one of a family's names
    Flags,     // a number, a name, or a list of names and numbers, combined
    Boolean,   // true, false or a number
    Text,      // a text held in the record; capacity counts the terminator
    TextRef,   // a text the record points to, kept by the request; at most capacity - 1 units
    Distance,  // "300 m", "1,5 km", "2 1/2 mi"... or a Distance record
    Landmark,  // a Landmark record
};

struct Field {
    const char* name;
    FieldKind kind;
    size_t offset;  // where it lives in its record
    size_t size;    // bytes
    bool isSigned;
    int64_t low;      // Number, Code, Flags, Boolean: the range of the field's type
    int64_t high;
    size_t capacity;  // Text, TextRef: units, terminator included
    const CodeFamily* codes;
    const char* meaning;  // one line for the README
};

struct RecordTable {
    const char* name;  // the header's struct name
    std::vector<Field> fields;
};

extern const RecordTable kGuidanceTable;  // GuideInstruction
extern const RecordTable kLandmarkTable;  // Landmark
extern const RecordTable kDistanceTable;  // Distance
extern const RecordTable kTrafficTable;   // TrafficInstruction
extern const RecordTable kAlertTable;     // SafetyAlert
extern const RecordTable kPhraseTable;    // Phrase, but its place name (a request field of its own)

// The limits of a field's value as a short text: "0 to 4294967295", "71 characters".
std::string fieldRange(const Field& field);

// The guidance record's table as Markdown rows (the README's field list is this text).
std::string guidanceFieldsMarkdown();

// The words of a distance text: a unit's by its code ("km" for UNIT_KILOMETRE to "ft"), a
// mile fraction's by its code ("1/8" for FRACTION_EIGHTH to "3/4"; none for 0).
extern const char* const kUnitTexts[UNIT_FOOT + 1];
extern const char* const kFractionTexts[FRACTION_THREE_QUARTERS + 1];

// A distance as a request file writes it ("300 m", "1,5 km", "2 1/2 mi"), or an empty
// text when the record has no such form.
std::string distanceText(const Distance& d);

// Numbers stored in a record field, as the table describes it.
int64_t readNumber(const void* record, const Field& field);
void writeNumber(void* record, const Field& field, int64_t value);

}  // namespace say
