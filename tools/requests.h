// What the tool is asked to say: guidance records, traffic reports, safety alerts,
// location phrases, country names, single tokens and characters. Read from JSON (a file,
// or the built-in demo) with every field checked; any fault is a ToolError naming the
// file, the line and column, and the field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <finnish/langlib.h>

namespace say {

enum class Kind { Guidance, Traffic, Alert, Phrase, Country, Token, Characters };

const char* kindName(Kind kind);

struct Request {
    Kind kind = Kind::Guidance;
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

struct RequestFile {
    std::string title;
    std::vector<Request> requests;
};

// Tool limits that the record layout does not give.
constexpr unsigned kDisplayCapacity = 1024;     // the display buffer handed to the module
constexpr unsigned kLongestPhrasePrefix = 28;   // "lähellä, läpi tai kohteessa "
constexpr unsigned kLandmarkLabelLimit = 232;   // " ennen" + " " + label fits a 240-unit buffer
constexpr unsigned kRecordsPerRequest = 16;
constexpr unsigned kCharactersLimit = 200;

// Parses and checks the whole text; source names it in messages.
RequestFile parseRequests(const std::string& text, const std::string& source);

}  // namespace say
