// What the tool is asked to say: guidance records, traffic reports, safety alerts,
// location phrases, country names, single tokens and characters. Read from a request file
// (JSON) with every field checked against the record tables of fields.h; any fault is a
// ToolError naming the file, the line and column, and the field.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <json/json.h>
#include <finnish/langlib.h>

#include "json_text.h"

namespace say {

enum class Kind { Guidance, Traffic, Alert, Phrase, Country, Token, Characters };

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

// A parsed request file: a list of requests, or {"title", "note", "requests"}. Every
// request is checked when the file is read; request(i) reads one again, so that a long
// list is never held as records all at once.
class RequestFile {
  public:
    RequestFile(std::string text, std::string source);

    const std::string& source() const { return document_.source(); }
    const std::string& title() const { return title_; }
    const std::string& note() const { return note_; }
    size_t size() const { return list_->size(); }
    Request request(size_t index) const;

  private:
    JsonDocument document_;
    const Json::Value* list_ = nullptr;
    bool rootIsObject_ = false;
    std::string title_;
    std::string note_;
};

// The request as a request file writes it: fields left at zero or empty are left out,
// codes and flags by their short names, distances as texts where they have one. Reading
// it back gives the same records.
Json::Value requestJson(const Request& request);

// The record fields that are set, on one line: "TURN, turnKind TURN, direction LEFT,
// distance 300 m, streetName "Hämeentie"".
std::string describe(const Request& request);

}  // namespace say
