// The step's UTF-8 texts as the adapter reads them: comparing, trimming, splitting lists
// ("E18;51", "Turku, Espoo") and writing into the record's fixed UTF-16 fields. Internal to
// the adapter; freestanding like it.
#pragma once

#include <cstdint>

#include "osrm_adapter.h"

namespace osrm {

constexpr Text kEmptyText = {nullptr, 0};

inline bool isEmpty(Text text) { return text.size == 0; }

// The text is exactly the zero-terminated word.
bool equals(Text text, const char* word);

// The text without the white space at its ends.
Text trimmed(Text text);

// The same bytes.
bool sameText(Text a, Text b);

// The same text after trimming and folding case (Latin, Greek and Cyrillic letters).
bool sameFolded(Text a, Text b);

// Any ASCII digit in the text.
bool hasDigit(Text text);

// The items of a list separated by one character, trimmed, empty ones skipped.
struct Splitter {
    Text rest;
    char separator;
    bool done;

    bool next(Text* item);
};

inline Splitter split(Text text, char separator) { return Splitter{text, separator, false}; }

// The list's first item, or an empty text.
Text firstItem(Text list, char separator);

// Reads one code point of UTF-8 at *at and moves past it; an ill-formed sequence reads as
// U+FFFD and moves one byte.
uint32_t decodeUtf8(Text text, uint32_t* at);

// A fixed UTF-16 field of the record being filled, with room for its terminator.
struct Field {
    LanglibChar* units;
    uint32_t capacity;
    uint32_t used;

    // Appends the text whole and returns true, or appends nothing and returns false.
    // Control characters (which include the module's phonetic marker) become spaces.
    bool appendWhole(Text text);

    // As much of the text as fits, cut at a character; false when it was cut.
    bool appendCut(Text text);

    // Back to `length` units, as before an append that is taken back.
    void truncate(uint32_t length) {
        used = length;
        units[used] = 0;
    }
};

// The field over a record's text array, emptied.
template <uint32_t N>
Field field(LanglibChar (&units)[N]) {
    units[0] = 0;
    return Field{units, N, 0};
}

}  // namespace osrm
