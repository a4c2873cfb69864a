// What a speech engine is given for an utterance, made from the items of a token list:
// - the speakable text: plain text for a phone's own speech engine, pauses as the commas it
//   pauses at, the phonetic form of a name where one is given and no markers;
// - SSML: <speak xml:lang="fi-FI">, every text XML-escaped, the module's pauses as <break>,
//   a name's pronunciation as <sub alias="spoken">written</sub>.
// Both are UTF-8.
//
// Freestanding: no allocation, no exceptions, no standard library beyond <cstdint>, so that
// the same code runs in the tool, the tests and the WebAssembly build. The renderers read
// the items through a small view, whatever list the host keeps them in.
#pragma once

#include <cstdint>

#include <finnish/langlib.h>

namespace speech {

enum class PieceKind : uint8_t { Token, Text, Pause };

// One item of an utterance: a token (value its id), a free text (text and length, UTF-16,
// not terminated) or a pause (value its length). A token may carry its text as the module
// gives it (a host that keeps the vocabulary's texts); without one it is asked of tokenText.
struct Piece {
    PieceKind kind;
    int32_t value;
    const LanglibChar* text;
    uint32_t length;
};

// The items of a list, read one by one through the host's own accessor.
struct Items {
    const void* list;
    uint32_t count;
    Piece (*at)(const void* list, uint32_t index);
};

// Token text as the module gives it (langlib_tokenAsText's signature).
using TokenTextFn = int(LANGLIB_CALL*)(LanglibChar* text, unsigned tokenId, unsigned capacity);

// How long a pause of the module lasts in SSML, per unit of its length: the module's pauses
// of 12 (between the parts of an utterance) and 25 (before an alert's distance) become
// 300 ms and 625 ms.
constexpr uint32_t kBreakMillisecondsPerUnit = 25;

// The names an utterance was made from: a written form and the phonetic form the module
// spoke in its place (both UTF-16, zero-terminated). The SSML renderer finds the written
// form of each phonetic form it meets here; the records of a guidance utterance give them
// (namesOf below).
struct Name {
    const LanglibChar* written;
    const LanglibChar* spoken;
};

// Both renderers write into out[0 .. capacity) and return the length of the whole text in
// bytes, without its terminator, as snprintf does: the text is complete when the result is
// less than capacity, and is then zero-terminated. A text that did not fit is cut at a
// character and terminated (when capacity is not 0); call again with more room.
uint32_t renderSpeakable(const Items& items, TokenTextFn tokenText, char* out, uint32_t capacity);
// The same in UTF-16, its length in units (for the WebAssembly build, whose texts are UTF-16).
uint32_t renderSpeakable(const Items& items, TokenTextFn tokenText, char16_t* out, uint32_t capacity);
uint32_t renderSsml(const Items& items, TokenTextFn tokenText, const Name* names, uint32_t nameCount, char* out,
                    uint32_t capacity);

// The written and phonetic forms of guidance records (street, destination and signpost
// names that have a phonetic form), at most `capacity` of them; returns how many.
uint32_t namesOf(const GuideInstruction* records, uint32_t count, Name* names, uint32_t capacity);

}  // namespace speech
