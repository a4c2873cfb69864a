// A request file's text and its JSON, read with jsoncpp: strict JSON, duplicate keys
// rejected, nesting bounded, every value with the byte offsets where it stands. Any fault is
// a ToolError "file:line:column: ...", columns counted in characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <json/json.h>

namespace say {

// The most a request file may hold. A request list of that size still runs in a few
// hundred megabytes; larger is not a request file but a mistake.
constexpr size_t kRequestFileLimit = 16u << 20;

// Lists and objects nested deeper than this are refused; a request file needs six levels.
constexpr int kNestingLimit = 32;

// The text of a request file, or of standard input for "-". Only regular files, pipes and
// standard input are read, and at most kRequestFileLimit bytes. what names the file in
// messages ("request file", "route file").
std::string readRequestText(const std::string& path, const std::string& what = "request file");

// What kind of value a JSON value is, as messages say it: "a text", "a list", "null"...
std::string jsonTypeName(const Json::Value& value);

struct Position {
    int line = 1;
    int column = 1;
};

class JsonDocument {
  public:
    // Parses text; source names it in messages.
    JsonDocument(std::string text, std::string source);

    const Json::Value& root() const { return root_; }
    const std::string& text() const { return text_; }
    const std::string& source() const { return source_; }

    // "file:line:column" of a value.
    std::string where(const Json::Value& value) const;
    // The value as written in the file (a number's digits, a text with its quotes).
    std::string raw(const Json::Value& value) const;
    // Line and column of a byte offset.
    Position position(size_t offset) const;
    // Fails with "file:line:column: message" at a byte offset.
    [[noreturn]] void failAt(size_t offset, const std::string& message) const;
    // Fails with "file:line:column: path: message", the readable path of the value at offset
    // ("requests[1].guidance"; "top level" when empty).
    [[noreturn]] void failAt(size_t offset, const std::string& path, const std::string& message) const;

    // A text value must not hold a control character as itself (JSON wants it escaped):
    // fails naming the first one.
    void checkRawText(const Json::Value& value, const std::string& path) const;

  private:
    // "file:line:column" of a byte offset.
    std::string whereAt(size_t offset) const;

    std::string text_;
    std::string source_;
    Json::Value root_;
    std::vector<size_t> lineStarts_;  // the offset of each line's first byte
    // The last position asked for: requests are read in order, so the next one is counted on
    // from here rather than from the start of its line (a file may be one long line).
    mutable size_t cursorOffset_ = 0;
    mutable Position cursor_;
};

}  // namespace say
