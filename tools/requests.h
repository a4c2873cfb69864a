// What the tool is asked to say: guidance records, traffic reports, safety alerts,
// location phrases, country names, single tokens and characters, as one request of a
// request file holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <finnish/langlib.h>

namespace say {

enum class Kind { Guidance, Traffic, Alert, Phrase, Country, Token, Characters };

// The request field of each kind ("guidance", ... "characters"), in the order messages name them.
constexpr size_t kKindCount = 7;
extern const char* const kKindFields[kKindCount];
extern const Kind kKinds[kKindCount];

const char* kindName(Kind kind);

struct Request {
    Kind kind = Kind::Guidance;
    std::string title;  // a short name of the request (the phrasebook's case)
    std::string note;   // the file's description of the request, shown above it
    std::string where;  // "file:line:column", for messages about this request

    std::vector<GuideInstruction> guidance;  // the first record and the ones chained after it
    TrafficInstruction traffic{};
    SafetyAlert alert{};
    Phrase phrase{};
    std::u16string phraseName;
    int32_t country = 0;
    uint32_t token = 0;
    std::u16string characters;

    // Landmark texts the records point to; a unique_ptr keeps each text where it is.
    std::vector<std::unique_ptr<std::u16string>> texts;
};

// Tool limits that the record layout does not give.
constexpr unsigned kDisplayCapacity = 1024;     // the display buffer handed to the module
constexpr unsigned kLongestPhrasePrefix = 28;   // "lähellä, läpi tai kohteessa "
constexpr unsigned kRecordsPerRequest = 16;
constexpr unsigned kCharactersLimit = 200;
constexpr unsigned kNoteLimit = 1000;

}  // namespace say
