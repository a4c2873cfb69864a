/*
 * Scans a JSON text once, in the constructor, and maps the JSON pointer of each value it walks to
 * a line and column. value() looks at the first character and hands over to object() or array(),
 * which extend the pointer and call value() again for what they hold. They share one cursor, at_
 * with line_ and column_, so a step over a byte must keep the three in agreement. Lookups through
 * at() then only read the finished map.
 */
#include "json_positions.h"

#include "substitute_host.h"

#include <set>

namespace say {

JsonPositions::JsonPositions(const std::string& text) : text_(text) {
    skipSpace();
    positions_[""] = here();
    value("");
}

Position JsonPositions::at(const std::string& pointer) const {
    // An unknown pointer, or one inside a part skipped for its depth, gives the default 1:1.
    auto found = positions_.find(pointer);
    return found == positions_.end() ? Position{} : found->second;
}

std::string JsonPositions::escapeKey(const std::string& key) {
    std::string out;
    // One pass over the key, so an escape just written is not escaped again: "a/b~" becomes
    // "a~1b~0".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

Position JsonPositions::positionOf(const std::string& text, size_t offset) {
    Position p;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++p.line;
            p.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++p.column;  // columns count characters, not the bytes of UTF-8
        }
    }
    return p;
}

Position JsonPositions::here() const { return Position{line_, column_}; }

void JsonPositions::skipSpace() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++column_;
        } else {
            return;
        }
        ++at_;
    }
}

void JsonPositions::value(const std::string& pointer) {
    skipSpace();
    if (at_ >= text_.size()) return;
    const char c = text_[at_];
    // Thirty-two levels are walked; a bracket one level deeper keeps its own position, but nothing
    // inside it is recorded or checked for repeated keys.
    if ((c == '{' || c == '[') && depth_ >= kMaxDepth) {
        skipNested();
    } else if (c == '{') {
        object(pointer);
    } else if (c == '[') {
        array(pointer);
    } else if (c == '"') {
        string();
    } else {
        // Numbers, true, false and null are ASCII, so one byte is one column.
        while (at_ < text_.size()) {
            const char d = text_[at_];
            if (d == ',' || d == ']' || d == '}' || d == ' ' || d == '\t' || d == '\r' || d == '\n') break;
            ++at_;
            ++column_;
        }
    }
}

// Steps over a nested object or array without recursion: a file nested deeper than any
// request is rejected by its reader long before this depth, and must not exhaust the stack.
void JsonPositions::skipNested() {
    int open = 0;
    while (at_ < text_.size()) {
        const char c = text_[at_];
        // Brackets inside a text must not count, so string() steps over it whole.
        if (c == '"') {
            string();
            continue;
        }
        if (c == '{' || c == '[') ++open;
        if (c == '}' || c == ']') --open;
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++column_;
        }
        ++at_;
        if (open == 0) return;
    }
}

void JsonPositions::object(const std::string& pointer) {
    ++depth_;
    ++at_;
    ++column_;
    // The set belongs to this one object: the same key in two different objects is no repeat.
    std::set<std::string> keys;
    for (;;) {
        skipSpace();
        if (at_ >= text_.size()) return;
        if (text_[at_] == '}') break;
        if (text_[at_] == ',') {
            ++at_;
            ++column_;
            continue;
        }
        const Position keyPosition = here();
        const std::string key = string();
        const std::string member = pointer + "/" + escapeKey(key);
        // A member's pointer holds at least its slash, so an empty duplicatePointer_ means that no
        // repeat was found yet; later repeats do not replace the first.
        if (!keys.insert(key).second && duplicatePointer_.empty()) {
            duplicatePointer_ = member;
            duplicateKey_ = key;
            duplicatePosition_ = keyPosition;
        }
        // A repeated key keeps the position of its first occurrence.
        if (positions_.find(member) == positions_.end()) positions_[member] = keyPosition;
        skipSpace();
        if (at_ < text_.size() && text_[at_] == ':') {
            ++at_;
            ++column_;
        }
        value(member);
    }
    ++at_;
    ++column_;
    --depth_;
}

void JsonPositions::array(const std::string& pointer) {
    ++depth_;
    ++at_;
    ++column_;
    int index = 0;
    for (;;) {
        skipSpace();
        if (at_ >= text_.size()) return;
        if (text_[at_] == ']') break;
        if (text_[at_] == ',') {
            ++at_;
            ++column_;
            continue;
        }
        // Elements are numbered from 0, so the third one of /requests is /requests/2.
        const std::string element = pointer + "/" + std::to_string(index++);
        positions_[element] = here();
        value(element);
    }
    ++at_;
    ++column_;
    --depth_;
}

namespace {

unsigned hex4(const std::string& text, size_t at) {
    unsigned v = 0;
    for (size_t i = at; i < at + 4 && i < text.size(); ++i) {
        const char c = text[i];
        // Each digit moves the earlier ones up four bits: "00e9" gives 0xE9.
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
    }
    return v;
}

}  // namespace

// Reads a string token and returns its decoded text (as the parser decodes keys).
std::string JsonPositions::string() {
    std::string out;
    // The cursor stands on the opening quote here and is left just past the closing one.
    ++at_;
    ++column_;
    while (at_ < text_.size() && text_[at_] != '"') {
        const unsigned char c = static_cast<unsigned char>(text_[at_]);
        if (c == '\\' && at_ + 1 < text_.size()) {
            const char e = text_[at_ + 1];
            at_ += 2;
            column_ += 2;
            switch (e) {
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned code = hex4(text_, at_);
                    at_ += 4;
                    column_ += 4;
                    if (code >= 0xD800 && code <= 0xDBFF && at_ + 5 < text_.size() && text_[at_] == '\\' &&
                        text_[at_ + 1] == 'u') {
                        const unsigned low = hex4(text_, at_ + 2);
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        at_ += 6;
                        column_ += 6;
                    }
                    subhost::appendUtf8(out, code);
                    break;
                }
                default: out += e; break;
            }
            continue;
        }
        out += static_cast<char>(c);
        if ((c & 0xC0) != 0x80) ++column_;
        ++at_;
    }
    ++at_;
    ++column_;
    return out;
}

}  // namespace say
