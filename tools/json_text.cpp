/*
 * Loads a request text, checks it in one pass and then serves values straight from that text.
 * readRequestText() fetches the bytes within a size limit; the JsonDocument constructor calls
 * check(), which runs RapidJSON's reader with Checker as its event handler and throws a ToolError
 * with line and column at a fault. No tree is built: a JsonValue is a type and a pair of byte
 * offsets, and members and elements are found by walking the text again. The walking methods test
 * neither bounds nor syntax, so they may run only after check() has passed.
 */
#include "json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>
#include <utf8/core.h>

#include "module.h"

namespace say {
namespace {

// Reads in blocks and joins them once at the end, so that a pipe's text is never copied
// into an ever larger buffer (which would hold it up to three times over).
std::string readAll(int fd, const std::string& name, const std::string& what, size_t expected) {
    constexpr size_t kBlock = 1 << 20;
    std::vector<std::unique_ptr<char[]>> blocks;
    size_t total = 0;
    // Starting as if a block had just been filled makes the first pass allocate one.
    size_t inLast = kBlock;
    std::string text;
    // The expected size is only a hint to reserve by; a file that has grown since is still read to
    // its end.
    if (expected > 0 && expected <= kRequestFileLimit) text.reserve(expected);
    for (;;) {
        if (inLast == kBlock) {
            blocks.push_back(std::make_unique<char[]>(kBlock));
            inLast = 0;
        }
        // A pipe may give fewer bytes than asked, so the next read goes on in the same block at
        // inLast.
        const ssize_t n = read(fd, blocks.back().get() + inLast, kBlock - inLast);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ToolError("cannot read the " + what + " " + name + ": " + std::strerror(errno));
        if (n == 0) break;
        // Tested before the bytes are counted, so an endless pipe is given up at most one block
        // past the limit.
        if (total + static_cast<size_t>(n) > kRequestFileLimit) {
            throw ToolError("the " + what + " " + name + " is larger than " + std::to_string(kRequestFileLimit >> 20) +
                            " MiB, the most a " + what + " may hold");
        }
        total += static_cast<size_t>(n);
        inLast += static_cast<size_t>(n);
    }
    text.reserve(total);
    for (size_t b = 0; b < blocks.size(); ++b) {
        // All blocks but the last are full. A text of exactly 1 MiB fills the first block and
        // leaves a second one with inLast 0, which adds nothing.
        text.append(blocks[b].get(), b + 1 == blocks.size() ? inLast : kBlock);
        // Each block is freed as soon as it is copied, so that memory falls while the text grows.
        blocks[b].reset();
    }
    return text;
}

// The kinds of file that come to an end by themselves; a device might never do so.
bool readable(const struct stat& info) { return S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode); }

std::string refusal(const std::string& path, const struct stat& info, const std::string& what) {
    if (S_ISDIR(info.st_mode)) return "cannot read the " + what + " " + path + ": it is a folder";
    return "cannot read the " + what + " " + path +
           ": it is not a regular file or a pipe (a device or a socket); give a file, or - for standard input";
}

// The character U+FEFF in UTF-8; the comparisons use its three bytes without the closing zero.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// c must be a hexadecimal digit: anything outside the first two ranges is taken for A to F. The
// callers pass only digits that the parser has accepted.
unsigned hexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return static_cast<unsigned>(c - 'A' + 10);
}

unsigned hex4(const char* at) {
    return hexValue(at[0]) << 12 | hexValue(at[1]) << 8 | hexValue(at[2]) << 4 | hexValue(at[3]);
}

// c must be a whole character, with surrogate pairs joined beforehand. U+20AC takes the three-byte
// branch: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC.
void appendUtf8(std::string* out, uint32_t c) {
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | c >> 6);
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += static_cast<char>(0xE0 | c >> 12);
        *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | c >> 18);
        *out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The text between the quotes at [begin, end) decoded; the escapes are known to be whole.
void decodeInto(const char* begin, const char* end, std::string* out) {
    // The buffer is emptied first, so that a caller can use one buffer for many texts.
    out->clear();
    for (const char* p = begin; p < end;) {
        // Runs without a backslash are copied in one piece, which makes a text without escapes a
        // single append.
        const char* escape = static_cast<const char*>(std::memchr(p, '\\', static_cast<size_t>(end - p)));
        if (escape == nullptr) {
            out->append(p, static_cast<size_t>(end - p));
            return;
        }
        out->append(p, static_cast<size_t>(escape - p));
        const char e = escape[1];
        p = escape + 2;
        switch (e) {
            case 'b': *out += '\b'; break;
            case 'f': *out += '\f'; break;
            case 'n': *out += '\n'; break;
            case 'r': *out += '\r'; break;
            case 't': *out += '\t'; break;
            case 'u': {
                uint32_t c = hex4(p);
                p += 4;
                if (c >= 0xD800 && c <= 0xDBFF) {
                    // After the first four digits p stands on the second escape's backslash, so
                    // its digits begin at p + 2. The low half is not tested here: the check has
                    // refused a text where it is missing.
                    c = 0x10000 + ((c - 0xD800) << 10) + (hex4(p + 2) - 0xDC00);
                    p += 6;
                }
                appendUtf8(out, c);
                break;
            }
            default: *out += e; break;  // " \ /
        }
    }
}

// Where the first \u escape of a text stands that is half a surrogate pair (the text holds
// the raw JSON between its quotes), or npos.
size_t loneSurrogate(std::string_view raw) {
    for (size_t i = 0; i + 1 < raw.size(); ++i) {
        if (raw[i] != '\\') continue;
        if (raw[i + 1] != 'u' || i + 6 > raw.size()) {
            ++i;  // a two-character escape
            continue;
        }
        const unsigned c = hex4(raw.data() + i + 2);
        if (c >= 0xD800 && c <= 0xDBFF && i + 12 <= raw.size() && raw[i + 6] == '\\' && raw[i + 7] == 'u') {
            const unsigned low = hex4(raw.data() + i + 8);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // A whole pair takes twelve characters: eleven here and one by the loop.
                i += 11;
                continue;
            }
        }
        // Reached by a low half with no high half before it, and by a high half that no low half
        // follows.
        if (c >= 0xD800 && c <= 0xDFFF) return i;
        i += 5;
    }
    return std::string_view::npos;
}

std::string surrogateMessage(std::string_view escape) {
    const std::string code(escape.substr(0, 6));
    return "invalid JSON: " + code + " is half of a surrogate pair without its other half (a text is Unicode characters)";
}

// The check of a whole document, as a reader of its events: nesting bounded, no key twice
// in one object, no lone surrogate escape; the path to where it is, for messages.
class Checker : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Checker> {
  public:
    // stream must be the one the reader takes its bytes from, and must run over text itself, since
    // its offsets are used as indexes into text.
    Checker(const std::string& text, const rapidjson::StringStream& stream) : text_(text), stream_(stream) {}

    // The handlers return true to go on; false makes the reader stop, after fail() has kept the
    // reason.
    bool StartObject() { return open(false); }
    bool StartArray() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }
    bool Null() { return scalar(); }
    bool Bool(bool) { return scalar(); }
    // Numbers arrive as their characters and are not converted, so no digit is lost or rounded
    // here.
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return scalar(); }

    bool String(const char* chars, rapidjson::SizeType length, bool) {
        if (!checkText(chars, length)) return false;
        return scalar();
    }

    bool Key(const char* chars, rapidjson::SizeType length, bool) {
        if (!checkText(chars, length)) return false;
        // A key comes only inside an open object, so depth_ is at least 1.
        Frame& frame = frames_[depth_ - 1];
        const uint32_t keyBegin = tokenBegin();
        // The key is stored before the test for a repeat, because fail() builds the path from the
        // frame and should name the repeated field.
        frame.key.assign(chars, length);
        frame.awaitingKey = false;
        if (!frame.keys.insert(std::string_view(chars, length), keyBegin, text_)) {
            return fail(keyBegin, "the field \"" + shownText(frame.key) + "\" is given twice in one object");
        }
        return true;
    }

    // The fault the checker stopped at, if it did.
    bool stopped() const { return !message_.empty(); }
    // The fault is of the whole text (the nesting), not of one value.
    bool pathless() const { return pathless_; }
    size_t offset() const { return offset_; }
    const std::string& path() const { return path_; }
    const std::string& message() const { return message_; }

    // The readable path of the value the parse is in: "requests[1].guidance".
    std::string currentPath() const { return pathTo(false); }
    // The path of the value that has just ended (a number the parse stopped right after).
    std::string lastValuePath() const { return pathTo(true); }

  private:
    // The keys of one object, as hashes of their texts: an open-addressing table, so that an
    // object of a million keys costs a few bytes a key. When two hashes meet, the earlier
    // key is read again from the text to tell a repeat from a collision.
    class KeyTable {
      public:
        // Frames are reused for each object at the same depth. Wiping a huge table for every small
        // object after it would cost time for each of its slots, so a table of more than 64 slots
        // is given up instead.
        void clear() {
            if (slots_.size() > 64) {
                std::vector<Slot>().swap(slots_);
            } else {
                std::fill(slots_.begin(), slots_.end(), Slot{});
            }
            used_ = 0;
        }

        // False when key is there already.
        bool insert(std::string_view key, uint32_t keyBegin, const std::string& text) {
            // At most half of the slots are filled, so a search meets an empty one and ends. With
            // 8 slots the fifth key makes the table grow, as 5 * 2 is more than 8; an empty table
            // grows at its first key.
            if ((used_ + 1) * 2 > slots_.size()) grow();
            // Zero marks an empty slot, so the lowest bit is set to keep a real hash from being
            // zero.
            const uint64_t hash = std::hash<std::string_view>()(key) | 1;
            // The number of slots is a power of two, so the mask does the work of a remainder and
            // wraps the search to the start.
            for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                Slot& slot = slots_[i];
                if (slot.hash == 0) {
                    slot = Slot{hash, keyBegin};
                    ++used_;
                    return true;
                }
                if (slot.hash == hash && sameKey(text, slot.keyBegin, key)) return false;
            }
        }

      private:
        struct Slot {
            uint64_t hash = 0;
            uint32_t keyBegin = 0;
        };

        static bool sameKey(const std::string& text, uint32_t begin, std::string_view key) {
            const char* start = text.data() + begin + 1;
            const char* end = start;
            while (*end != '"') end += *end == '\\' ? 2 : 1;
            std::string decoded;
            decodeInto(start, end, &decoded);
            return decoded == key;
        }

        void grow() {
            std::vector<Slot> old;
            old.swap(slots_);
            // Doubling from 8 keeps the size a power of two, which the masks rely on.
            slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
            for (const Slot& slot : old) {
                if (slot.hash == 0) continue;
                for (size_t i = slot.hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
                    // The stored keys are known to differ, so moving one needs just a free slot
                    // and no comparison.
                    if (slots_[i].hash != 0) continue;
                    slots_[i] = slot;
                    break;
                }
            }
        }

        std::vector<Slot> slots_;
        size_t used_ = 0;
    };

    // One open list or object. For a list, completed is also the index of the element being read;
    // awaitingKey and key matter only for an object.
    struct Frame {
        bool list = false;
        bool awaitingKey = true;
        size_t completed = 0;  // elements or members read whole
        std::string key;       // the member being read
        KeyTable keys;
    };

    // Where the stream stands. The parser reads a text or a number through a copy of the
    // stream, so that while it reports one the stream still stands at its first byte; it
    // reports a bracket before it takes it.
    uint32_t tell() const { return static_cast<uint32_t>(stream_.Tell()); }
    uint32_t tokenBegin() const { return tell(); }

    // Joins the open frames from the outermost in. With the key "requests", a list that has
    // completed one element and the key "guidance", the result is requests[1].guidance.
    std::string pathTo(bool ended) const {
        std::string path;
        for (size_t d = 0; d < depth_; ++d) {
            const Frame& frame = frames_[d];
            const bool innermost = d + 1 == depth_;
            if (frame.list) {
                // A value that has just ended is already counted, so its index is one less than
                // completed.
                const size_t index = innermost && ended && frame.completed > 0 ? frame.completed - 1 : frame.completed;
                path += "[" + std::to_string(index) + "]";
            } else {
                // Between two members the key is that of the one before, so it is left out, unless
                // the value that has just ended is the one asked for.
                if (frame.awaitingKey && !(innermost && ended)) break;
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    bool open(bool list) {
        const uint32_t bracket = tell();
        // Tested before depth_ rises, so the path that fail() takes still counts only accepted
        // frames.
        if (depth_ >= kNestingLimit) {
            pathless_ = true;
            return fail(bracket, "invalid JSON: lists and objects nested more than " + std::to_string(kNestingLimit) +
                                     " deep (a request file needs six levels)");
        }
        ++depth_;
        // A frame left from an earlier value at this depth is used again with its storage, which
        // is why each of its fields is reset below.
        if (frames_.size() < depth_) frames_.emplace_back();
        Frame& frame = frames_[depth_ - 1];
        frame.list = list;
        frame.awaitingKey = true;
        frame.completed = 0;
        frame.key.clear();
        frame.keys.clear();
        return true;
    }

    bool close() {
        // The depth falls first, so that scalar() counts the closed list or object as a finished
        // value of the frame around it.
        --depth_;
        return scalar();
    }

    // A value ended: the frame that holds it moves on.
    bool scalar() {
        // At depth 0 the value is the root, which no frame holds.
        if (depth_ > 0) {
            Frame& frame = frames_[depth_ - 1];
            ++frame.completed;
            frame.awaitingKey = true;
        }
        return true;
    }

    // Decoding may give what the raw text could not hold: an escaped lone surrogate.
    bool checkText(const char* chars, size_t length) {
        // check() has already found the raw text to be valid UTF-8, so a fault in the decoded
        // characters comes from an escape.
        if (utf8::find_invalid(chars, chars + length) == chars + length) return true;
        const uint32_t quote = tokenBegin();
        // The decoded characters have no offsets in the file, so the raw text is walked again up
        // to its closing quote to find the escape.
        size_t close = quote + 1;
        while (text_[close] != '"') close += text_[close] == '\\' ? 2 : 1;
        const std::string_view raw(text_.data() + quote + 1, close - quote - 1);
        const size_t at = loneSurrogate(raw);
        // Falls back to the first character of the text if the search finds no lone half.
        const size_t offset = quote + 1 + (at == std::string_view::npos ? 0 : at);
        return fail(offset, surrogateMessage(raw.substr(at == std::string_view::npos ? 0 : at)));
    }

    bool fail(size_t offset, const std::string& message) {
        offset_ = offset;
        message_ = message;
        // The path is taken now, while the frames still describe the place of the fault.
        path_ = currentPath();
        return false;
    }

    const std::string& text_;
    const rapidjson::StringStream& stream_;
    std::vector<Frame> frames_;  // kept for reuse: frames_[0, depth_) are open
    size_t depth_ = 0;
    bool pathless_ = false;
    size_t offset_ = 0;
    std::string path_;
    std::string message_;
};

// How many bytes the UTF-8 character that begins with byte lead has.
size_t characterLength(char lead) {
    // lead must be the first byte of a character; a continuation byte would count as two.
    const unsigned char c = static_cast<unsigned char>(lead);
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

// The fault of a parse that failed at offset, in words.
std::string syntaxMessage(rapidjson::ParseErrorCode code, const std::string& text, size_t offset) {
    using namespace rapidjson;
    // The text ends in a zero byte, so the bytes at and just after a fault near its end can still
    // be looked at.
    const char* at = text.c_str() + offset;
    switch (code) {
        case kParseErrorDocumentEmpty: return "invalid JSON: the file holds no value (a list [...] or an object {...})";
        case kParseErrorDocumentRootNotSingular: return "invalid JSON: more follows the end of the value";
        case kParseErrorValueInvalid: return "invalid JSON: expected a value (a text, a number, true, false, null, [...] or {...})";
        case kParseErrorObjectMissName: return "invalid JSON: expected a field name in double quotes";
        case kParseErrorObjectMissColon: return "invalid JSON: expected a colon after the field name";
        case kParseErrorObjectMissCommaOrCurlyBracket: return "invalid JSON: expected a comma or } after the field's value";
        case kParseErrorArrayMissCommaOrSquareBracket: return "invalid JSON: expected a comma or ] after the list's element";
        case kParseErrorStringUnicodeEscapeInvalidHex:
            return "invalid JSON: \\u must be followed by four hexadecimal digits";
        case kParseErrorStringUnicodeSurrogateInvalid: return surrogateMessage(std::string_view(at, 6));
        case kParseErrorStringEscapeInvalid:
            if (static_cast<unsigned char>(*at) < 0x20) {
                char code4[8];
                std::snprintf(code4, sizeof code4, "%04X", static_cast<unsigned>(static_cast<unsigned char>(*at)));
                return std::string("invalid JSON: the control character U+") + code4 + " must be written as \\u" + code4;
            }
            // The whole character after the backslash is shown, since cutting one of several bytes
            // would put ill-formed UTF-8 into the message.
            return "invalid JSON: \\" + shownText(std::string_view(at + 1, characterLength(at[1]))) +
                   " is not an escape (\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX)";
        case kParseErrorStringMissQuotationMark: return "invalid JSON: a text without its closing quote";
        case kParseErrorNumberTooBig: {
            // Finds the end of the number for the message. strchr also matches the closing zero of
            // its own list, hence the test for a zero byte.
            size_t end = offset;
            while (end < text.size() && std::strchr("0123456789+-.eE", text[end]) != nullptr && text[end] != 0) ++end;
            return "invalid JSON: the number " + shownText(std::string_view(at, end - offset)) + " is too large to read";
        }
        case kParseErrorNumberMissFraction: return "invalid JSON: a digit must follow the decimal point";
        case kParseErrorNumberMissExponent: return "invalid JSON: a digit must follow the exponent";
        default: return "invalid JSON";
    }
}

// The opening quote of the text that offset stands in: the nearest quote before it that no
// backslash escapes (inside a text, a quote is escaped by one backslash after an even run).
size_t openingQuote(const std::string& text, size_t offset) {
    // The search begins with the byte before offset, so a quote at offset itself is not taken.
    for (size_t i = offset; i-- > 0;) {
        if (text[i] != '"') continue;
        size_t backslashes = 0;
        while (backslashes < i && text[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return i;
    }
    return 0;
}

// A number written with a leading zero ("01", "-02") that ends at offset: where it begins.
bool leadingZero(const std::string& text, size_t offset, size_t* begin) {
    // The parser takes the 0 as a whole number and stops at the digit after it. For "01" offset is
    // 1 and begin becomes 0; for "-02" offset is 2 and begin becomes 0, at the minus sign.
    if (offset == 0 || offset >= text.size() || text[offset] < '0' || text[offset] > '9') return false;
    size_t start = offset;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    if (offset - start != 1 || text[start] != '0') return false;
    // A 0 after a point, an exponent letter or a plus sign does not begin a number: in "1.05" the
    // digit 5 follows such a 0.
    if (start > 0 && (text[start - 1] == '.' || text[start - 1] == 'e' || text[start - 1] == 'E' ||
                      text[start - 1] == '+')) {
        return false;
    }
    *begin = start > 0 && text[start - 1] == '-' ? start - 1 : start;
    return true;
}

}  // namespace

std::string readRequestText(const std::string& path, const std::string& what) {
    // Standard input is read as it is, whatever its kind, and is left open.
    if (path == "-") return readAll(STDIN_FILENO, "on standard input", what, 0);
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        throw ToolError("cannot read the " + what + " " + path + ": " + std::strerror(errno));
    }
    // The kind is looked at before opening, because opening a device can itself have an effect.
    if (!readable(info)) throw ToolError(refusal(path, info, what));
    // O_CLOEXEC keeps the descriptor from being passed on to programs this process starts.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ToolError("cannot read the " + what + " " + path + ": " + std::strerror(errno));
    // The file may have been replaced between the two looks.
    if (fstat(fd, &info) != 0 || !readable(info)) {
        close(fd);
        throw ToolError(refusal(path, info, what));
    }
    try {
        // Only a regular file has a useful size; for a pipe 0 means that it is unknown.
        std::string text = readAll(fd, path, what, S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) : 0);
        close(fd);
        return text;
    } catch (...) {
        // The descriptor is a plain number that nothing closes by itself, so a throw from
        // readAll() must pass through here.
        close(fd);
        throw;
    }
}

// The names carry their article, so that they fit into a sentence.
std::string jsonTypeName(const JsonValue& v) {
    switch (v.type) {
        case JsonType::Absent: return "nothing";
        case JsonType::Null: return "null";
        case JsonType::Boolean: return "a true/false value";
        case JsonType::Number: return "a number";
        case JsonType::Text: return "a text";
        case JsonType::List: return "a list";
        case JsonType::Object: return "an object";
    }
    return "a value";
}

std::string shownText(std::string_view text) {
    constexpr size_t kShownCharacters = 40;
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The count rises only at the first byte of a character, so a cut never splits one.
        // Exactly 40 characters are shown whole; the 41st is replaced by the dots.
        if ((c & 0xC0) != 0x80 && characters++ == kShownCharacters) {
            out += "...";
            return out;
        }
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A failed check throws out of the constructor, so no document exists that holds an unchecked
// text.
JsonDocument::JsonDocument(std::string text, std::string source) : text_(std::move(text)), source_(std::move(source)) {
    check();
}

void JsonDocument::check() {
    if (text_.size() > kRequestFileLimit) failAt(0, "the file is larger than 16 MiB");
    // One byte-order mark is not part of the JSON; a second one is a fault of the text.
    if (text_.compare(0, 3, kByteOrderMark) == 0) text_.erase(0, 3);

    // The stream below ends at the first zero byte, so without this test whatever follows one
    // would go unread.
    const size_t nul = text_.find('\0');
    if (nul != std::string::npos) failAt(nul, "invalid JSON: a NUL byte; a request file is text");
    // Later steps rely on valid UTF-8: columns are counted by first bytes, and checkText() puts
    // bad characters down to escapes.
    const auto invalid = utf8::find_invalid(text_.begin(), text_.end());
    if (invalid != text_.end()) {
        failAt(static_cast<size_t>(invalid - text_.begin()), "invalid JSON: ill-formed UTF-8 (a request file is UTF-8 text)");
    }

    // Made after the byte-order mark is removed, so that stream offsets and indexes into text_
    // agree; text_ must not change from here on.
    rapidjson::StringStream stream(text_.c_str());
    Checker checker(text_, stream);
    rapidjson::Reader reader;
    // The iterative parser keeps its state on the heap, so deep nesting does not use up the call
    // stack. Numbers are checked for their form and passed on as characters.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult result = reader.Parse<kFlags>(stream, checker);
    // When the checker stops the reader, the result is an error as well, one that says only that
    // parsing was ended; the checker's own reason is therefore looked at first.
    if (checker.stopped() && checker.pathless()) failAt(checker.offset(), checker.message());
    if (checker.stopped()) failAt(checker.offset(), checker.path(), checker.message());
    if (result.IsError()) {
        // The comparison below throws for a start beyond the end of the text, so the offset is
        // held within it.
        size_t offset = std::min(result.Offset(), text_.size());
        size_t begin = 0;
        if (leadingZero(text_, offset, &begin)) {
            // The 0 has already been reported as a finished number, so the path is that of the
            // last value: in "[7,01]" it is [1], while currentPath() would give [2].
            failAt(begin, checker.lastValuePath(), "invalid JSON: a number does not begin with 0 followed by digits");
        }
        if (text_.compare(offset, 3, kByteOrderMark) == 0) {
            failAt(offset, "invalid JSON: a byte-order mark stands only at the start of the file");
        }
        if (result.Code() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
            // A lone low surrogate earlier in the same text is the first fault.
            const size_t quote = openingQuote(text_, offset);
            // The reader lets a low half pass on its own, and Checker would see it only once the
            // text had ended. Here the reader stopped before that, so the part already read is
            // searched.
            const size_t earlier = loneSurrogate(std::string_view(text_).substr(quote + 1, offset - quote - 1));
            if (earlier != std::string_view::npos) offset = quote + 1 + earlier;
        }
        const std::string message = syntaxMessage(result.Code(), text_, offset);
        // A fault inside a text is placed by its path too; for the other faults line and column
        // stand alone.
        if (result.Code() == rapidjson::kParseErrorStringEscapeInvalid ||
            result.Code() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
            failAt(offset, checker.currentPath(), message);
        }
        failAt(offset, message);
    }
    // The walk over the text starts only now that its form is known to be right.
    root_ = valueAt(skipSpace(0));
}

uint32_t JsonDocument::skipSpace(uint32_t at) const {
    while (isSpace(text_[at])) ++at;
    // The loop needs no test for the end: the zero byte that closes a std::string is not a space.
    return at;
}

// What a byte is to a walk over checked JSON: 1 a quote or a backslash (inside a text),
// 2 an opening and 3 a closing bracket (outside one).
struct ByteClasses {
    // Both tables are indexed by unsigned bytes; a plain char above 0x7F could be a negative
    // index.
    uint8_t inText[256] = {};
    uint8_t outside[256] = {};
    constexpr ByteClasses() {
        inText[static_cast<unsigned char>('"')] = 1;
        inText[static_cast<unsigned char>('\\')] = 1;
        outside[static_cast<unsigned char>('"')] = 1;
        outside[static_cast<unsigned char>('{')] = 2;
        outside[static_cast<unsigned char>('[')] = 2;
        outside[static_cast<unsigned char>('}')] = 3;
        outside[static_cast<unsigned char>(']')] = 3;
    }
};
constexpr ByteClasses kBytes;

// at is the opening quote, and the result is one past the closing one. For "a\"b" with its quotes,
// from 0, the loop stops at the backslash at 2, jumps to 4, finds the quote at 5 and returns 6.
uint32_t JsonDocument::stringEnd(uint32_t at) const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text_.data()) + at + 1;
    for (;;) {
        // Only a quote or a backslash matters inside a text.
        while (kBytes.inText[*p] == 0) ++p;
        if (*p == '"') return static_cast<uint32_t>(p + 1 - reinterpret_cast<const unsigned char*>(text_.data()));
        p += 2;
    }
}

uint32_t JsonDocument::valueEnd(uint32_t at) const {
    switch (text_[at]) {
        case '"': return stringEnd(at);
        case '{':
        case '[': {
            const unsigned char* text = reinterpret_cast<const unsigned char*>(text_.data());
            int depth = 0;
            // One depth serves both kinds of bracket, since checked JSON pairs them rightly. In
            // "[1,{}]" the depth goes 1, 2, 1, 0 and the end is 6.
            for (uint32_t i = at;; ++i) {
                switch (kBytes.outside[text[i]]) {
                    case 0: break;
                    // Brackets inside a text do not count; the 1 taken off is given back by the
                    // loop's own step.
                    case 1: i = stringEnd(i) - 1; break;
                    case 2: ++depth; break;
                    default:
                        if (--depth == 0) return i + 1;
                        break;
                }
            }
        }
        case 't':
        // true and null have four letters, so the first one is enough to know the end.
        case 'n': return at + 4;
        case 'f': return at + 5;
        default: {
            uint32_t i = at;
            // A number ends at the first other character, at the latest at the zero byte that
            // closes the text.
            while ((text_[i] >= '0' && text_[i] <= '9') || text_[i] == '-' || text_[i] == '+' || text_[i] == '.' ||
                   text_[i] == 'e' || text_[i] == 'E') {
                ++i;
            }
            return i;
        }
    }
}

// at must be the first byte of a value, not a space: that byte alone decides the type, and
// whatever is not listed is taken for a number.
JsonValue JsonDocument::valueAt(uint32_t at) const {
    JsonValue v;
    v.begin = at;
    switch (text_[at]) {
        case '"': v.type = JsonType::Text; break;
        case '{': v.type = JsonType::Object; break;
        case '[': v.type = JsonType::List; break;
        case 't':
        case 'f': v.type = JsonType::Boolean; break;
        case 'n': v.type = JsonType::Null; break;
        default: v.type = JsonType::Number; break;
    }
    // The end is found by walking the whole value, so for a list or an object this costs time in
    // proportion to its length.
    v.end = valueEnd(at);
    return v;
}

// Gives the start of the next item or the closing bracket. In "[1, 2]" the 1 ends at 2, where the
// comma stands, and the result is 4; after the 2 it is 5, the bracket.
uint32_t JsonDocument::afterValue(const JsonValue& value) const {
    const uint32_t at = skipSpace(value.end);
    return text_[at] == ',' ? skipSpace(at + 1) : at;
}

std::string_view JsonDocument::decodedKey(uint32_t begin, uint32_t end, std::string* buffer) const {
    // begin is the opening quote and end is one past the closing one, so the text between them is
    // two shorter.
    const std::string_view raw(text_.data() + begin + 1, end - begin - 2);
    // A key without escapes is a view of the document itself. Otherwise the view is of the buffer
    // and holds only until the buffer is used again.
    if (raw.find('\\') == std::string_view::npos) return raw;
    decodeInto(raw.data(), raw.data() + raw.size(), buffer);
    return *buffer;
}

JsonValue JsonDocument::member(const JsonValue& object, std::string_view key) const {
    JsonValue found;
    // A key that is not found leaves the begin of the object, so that a message about the missing
    // field has a place to point to.
    found.begin = object.begin;
    forEachMember(object, [&](const JsonMember& m) {
        if (m.key != key) return true;
        found = m.value;
        return false;
    });
    return found;
}

void JsonDocument::members(const JsonValue& object, const std::string_view* keys, size_t count,
                           JsonValue* values) const {
    // values must have room for count entries; each is reset first, so that nothing from an
    // earlier call remains.
    for (size_t k = 0; k < count; ++k) {
        values[k] = JsonValue{};
        values[k].begin = object.begin;
    }
    forEachMember(object, [&](const JsonMember& m) {
        // One walk over the object serves all the keys, where a call of member() for each would
        // walk it again and again.
        for (size_t k = 0; k < count; ++k) {
            if (m.key == keys[k]) values[k] = m.value;
        }
        return true;
    });
}

// The count is not kept anywhere: each call walks the list, so a loop should ask once.
size_t JsonDocument::elementCount(const JsonValue& list) const {
    size_t count = 0;
    forEachElement(list, [&](size_t, const JsonValue&) {
        ++count;
        return true;
    });
    return count;
}

std::string JsonDocument::decoded(const JsonValue& value) const {
    std::string out;
    // A value of another type gives an empty text, the same as an empty one does, so the caller
    // must look at the type to tell them apart.
    if (!value.isText()) return out;
    // The two quotes are left out.
    decodeInto(text_.data() + value.begin + 1, text_.data() + value.end - 1, &out);
    return out;
}

std::string JsonDocument::typeName(const JsonValue& value) const {
    if (!value.isNumber()) return jsonTypeName(value);
    const std::string_view digits = raw(value);
    // The point is looked for first, so 1.5e3 is called a number with a fraction.
    if (digits.find('.') != std::string_view::npos) return "a number with a fraction";
    if (digits.find_first_of("eE") != std::string_view::npos) return "a number with an exponent";
    return "a number";
}

std::string_view JsonDocument::raw(const JsonValue& value) const {
    // A missing member has a begin but no text of its own, so its view is empty. Other views point
    // into the document and must not outlive it.
    if (value.absent() || value.end <= value.begin) return std::string_view();
    return std::string_view(text_.data() + value.begin, value.end - value.begin);
}

// The value as written in the file, quotes and escapes included, cut to the length that
// shownText() allows.
std::string JsonDocument::shown(const JsonValue& value) const { return shownText(raw(value)); }

Position JsonDocument::position(size_t offset) const {
    offset = std::min(offset, text_.size());
    size_t from = 0;
    Position p;
    // Counting goes on from the last place asked for when that is not behind offset, so questions
    // in rising order read the text only once; an earlier offset starts again from the top.
    if (cursorOffset_ <= offset) {
        from = cursorOffset_;
        p = cursor_;
    }
    const char* text = text_.data();
    for (size_t i = from; i < offset;) {
        const void* newline = std::memchr(text + i, '\n', offset - i);
        const size_t stop = newline == nullptr ? offset : static_cast<size_t>(static_cast<const char*>(newline) - text);
        for (; i < stop; ++i) {
            // columns count characters, not the bytes of UTF-8
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++p.column;
        }
        if (newline != nullptr) {
            ++p.line;
            p.column = 1;
            ++i;
        }
    }
    // This const method changes the remembered place, so threads that share a document must not
    // call it at the same time.
    cursorOffset_ = offset;
    cursor_ = p;
    return p;
}

std::string JsonDocument::whereAt(size_t offset) const {
    const Position p = position(offset);
    return source_ + ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
}

void JsonDocument::failAt(size_t offset, const std::string& message) const {
    throw ToolError(whereAt(offset) + ": " + message);
}

void JsonDocument::failAt(size_t offset, const std::string& path, const std::string& message) const {
    // An empty path means the root value, which has neither a field name nor an index.
    failAt(offset, (path.empty() ? std::string("top level") : path) + ": " + message);
}

}  // namespace say
