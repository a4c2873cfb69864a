// A request or route file's text and its JSON: strict JSON (RFC 8259 without exceptions:
// no leading zeros, no lone surrogates, one byte-order mark at most, no repeated key in an
// object, lists and objects nested at most kNestingLimit deep), checked once when the file
// is read, then walked in place: a value is where it stands in the text, and a reader takes
// only the values it needs, one request or step at a time, without a tree of the whole file.
// Any fault is a ToolError "file:line:column: ...", columns counted in characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

enum class JsonType : uint8_t { Absent, Null, Boolean, Number, Text, List, Object };

// One value of a document: its type and the bytes it spans in the text. Absent stands for a
// member an object does not have.
struct JsonValue {
    JsonType type = JsonType::Absent;
    uint32_t begin = 0;  // the value's first byte
    uint32_t end = 0;    // one past its last byte

    bool absent() const { return type == JsonType::Absent; }
    // Absent or null: what an optional field left out is.
    bool missing() const { return type == JsonType::Absent || type == JsonType::Null; }
    bool isObject() const { return type == JsonType::Object; }
    bool isList() const { return type == JsonType::List; }
    bool isText() const { return type == JsonType::Text; }
    bool isNumber() const { return type == JsonType::Number; }
    bool isBoolean() const { return type == JsonType::Boolean; }
};

// What kind of value a value is, as messages say it: "a text", "a list", "null"...
std::string jsonTypeName(const JsonValue& value);

// A member of an object as a walk over the object finds it.
struct JsonMember {
    std::string_view key;  // decoded; valid until the walk moves on
    uint32_t keyBegin;     // where the key's opening quote stands
    JsonValue value;
};

struct Position {
    int line = 1;
    int column = 1;
};

class JsonDocument {
  public:
    // Checks text; source names it in messages.
    JsonDocument(std::string text, std::string source);

    const std::string& text() const { return text_; }
    const std::string& source() const { return source_; }
    JsonValue root() const { return root_; }

    // The members of an object in the order of the text: visit(const JsonMember&) returns
    // false to stop.
    template <typename Visit>
    void forEachMember(const JsonValue& object, Visit visit) const {
        if (!object.isObject()) return;
        std::string buffer;
        for (uint32_t at = firstInside(object); text_[at] != '}';) {
            JsonMember m;
            m.keyBegin = at;
            const uint32_t keyEnd = stringEnd(at);
            m.key = decodedKey(at, keyEnd, &buffer);
            m.value = valueAt(skipSpace(skipSpace(keyEnd) + 1));
            if (!visit(static_cast<const JsonMember&>(m))) return;
            at = afterValue(m.value);
        }
    }

    // The elements of a list in order: visit(size_t index, const JsonValue&) returns false to stop.
    template <typename Visit>
    void forEachElement(const JsonValue& list, Visit visit) const {
        if (!list.isList()) return;
        size_t index = 0;
        for (uint32_t at = firstInside(list); text_[at] != ']'; ++index) {
            const JsonValue element = valueAt(at);
            if (!visit(index, element)) return;
            at = afterValue(element);
        }
    }

    // The member named key, or an absent value placed at the object.
    JsonValue member(const JsonValue& object, std::string_view key) const;
    // The members named keys[0 .. count) into values (absent ones placed at the object), in
    // one walk over the object.
    void members(const JsonValue& object, const std::string_view* keys, size_t count, JsonValue* values) const;
    // How many elements a list has (0 for anything else).
    size_t elementCount(const JsonValue& list) const;
    // The value that begins at offset (an offset a value of this document had).
    JsonValue valueAt(uint32_t offset) const;

    // A text value decoded to UTF-8 (it may hold U+0000); empty for anything else.
    std::string decoded(const JsonValue& value) const;
    // What kind of value a value is, as messages say it, numbers told apart by how they are
    // written: "a number", "a number with a fraction", "a number with an exponent".
    std::string typeName(const JsonValue& value) const;
    // A true/false value.
    bool boolean(const JsonValue& value) const { return value.isBoolean() && text_[value.begin] == 't'; }
    // The value as written in the file (a number's digits, a text with its quotes).
    std::string_view raw(const JsonValue& value) const;
    // The same, cut to a few dozen characters for a message ("..." marks the cut).
    std::string shown(const JsonValue& value) const;

    // "file:line:column" of a value, or of a byte offset.
    std::string where(const JsonValue& value) const { return whereAt(value.begin); }
    std::string whereAt(size_t offset) const;
    // Line and column of a byte offset.
    Position position(size_t offset) const;
    // Fails with "file:line:column: message" at a byte offset.
    [[noreturn]] void failAt(size_t offset, const std::string& message) const;
    // Fails with "file:line:column: path: message", the readable path of the value at offset
    // ("requests[1].guidance"; "top level" when empty).
    [[noreturn]] void failAt(size_t offset, const std::string& path, const std::string& message) const;

  private:
    void check();
    uint32_t skipSpace(uint32_t at) const;
    uint32_t firstInside(const JsonValue& container) const { return skipSpace(container.begin + 1); }
    // One past the closing quote of the text whose opening quote is at offset.
    uint32_t stringEnd(uint32_t at) const;
    // One past the value that begins at offset.
    uint32_t valueEnd(uint32_t at) const;
    // Where the next member or element begins after value (or the closing bracket).
    uint32_t afterValue(const JsonValue& value) const;
    std::string_view decodedKey(uint32_t begin, uint32_t end, std::string* buffer) const;

    std::string text_;
    std::string source_;
    JsonValue root_;
    // The last position asked for: values are read in order, so the next one is counted on
    // from here rather than from the start of the file.
    mutable size_t cursorOffset_ = 0;
    mutable Position cursor_;
};

// A short text for a message: at most a few dozen characters of text ("..." marks the cut),
// control characters escaped, and cut only between characters.
std::string shownText(std::string_view text);

}  // namespace say
