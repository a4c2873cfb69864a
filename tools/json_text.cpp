#include "json_text.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>

#include "module.h"

namespace say {
namespace {

std::string readAll(int fd, const std::string& name, const std::string& what) {
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw ToolError("cannot read the " + what + " " + name + ": " + std::strerror(errno));
        if (n == 0) return text;
        if (text.size() + static_cast<size_t>(n) > kRequestFileLimit) {
            throw ToolError("the " + what + " " + name + " is larger than " + std::to_string(kRequestFileLimit >> 20) +
                            " MiB, the most a " + what + " may hold");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

bool readable(const struct stat& info) { return S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode); }

std::string refusal(const std::string& path, const struct stat& info, const std::string& what) {
    if (S_ISDIR(info.st_mode)) return "cannot read the " + what + " " + path + ": it is a folder";
    return "cannot read the " + what + " " + path +
           ": it is not a regular file or a pipe (a device or a socket); give a file, or - for standard input";
}

// The jsoncpp reader: strict JSON, no comments, one value, nesting bounded, and unless
// asked otherwise no repeated key.
std::unique_ptr<Json::CharReader> strictReader(bool rejectRepeatedKeys = true) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    builder["stackLimit"] = kNestingLimit;
    builder["collectComments"] = false;
    builder["rejectDupKeys"] = rejectRepeatedKeys;
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// The readable path of the innermost list or object that holds offset: "requests[1].guidance".
std::string pathAt(const Json::Value& value, size_t offset, const std::string& path) {
    if (!value.isObject() && !value.isArray()) return path;
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (static_cast<size_t>(item->getOffsetStart()) > offset || static_cast<size_t>(item->getOffsetLimit()) <= offset) {
            continue;
        }
        const std::string step = value.isArray() ? "[" + std::to_string(item.index()) + "]"
                                                 : (path.empty() ? "" : ".") + item.name();
        return pathAt(*item, offset, path + step);
    }
    return path;
}

// The parser's first message is "* Line L, Column C\n  reason\n..." (the column in bytes).
bool firstError(const std::string& messages, int* line, int* byteColumn, std::string* reason) {
    if (std::sscanf(messages.c_str(), "* Line %d, Column %d", line, byteColumn) != 2) return false;
    const size_t start = messages.find("\n  ");
    if (start == std::string::npos) return false;
    const size_t end = messages.find('\n', start + 3);
    *reason = messages.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
    return true;
}

}  // namespace

std::string readRequestText(const std::string& path, const std::string& what) {
    if (path == "-") return readAll(STDIN_FILENO, "on standard input", what);
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        throw ToolError("cannot read the " + what + " " + path + ": " + std::strerror(errno));
    }
    if (!readable(info)) throw ToolError(refusal(path, info, what));
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ToolError("cannot read the " + what + " " + path + ": " + std::strerror(errno));
    // The file may have been replaced between the two looks.
    if (fstat(fd, &info) != 0 || !readable(info)) {
        close(fd);
        throw ToolError(refusal(path, info, what));
    }
    try {
        std::string text = readAll(fd, path, what);
        close(fd);
        return text;
    } catch (...) {
        close(fd);
        throw;
    }
}

std::string jsonTypeName(const Json::Value& v) {
    switch (v.type()) {
        case Json::nullValue: return "null";
        case Json::booleanValue: return "a true/false value";
        case Json::realValue: return "a number with a fraction";
        case Json::intValue:
        case Json::uintValue: return "a number";
        case Json::stringValue: return "a text";
        case Json::arrayValue: return "a list";
        case Json::objectValue: return "an object";
    }
    return "a value";
}

JsonDocument::JsonDocument(std::string text, std::string source) : text_(std::move(text)), source_(std::move(source)) {
    // A byte-order mark is not part of the JSON.
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) text_.erase(0, 3);
    lineStarts_.push_back(0);
    for (size_t at = 0; (at = text_.find('\n', at)) != std::string::npos; ++at) lineStarts_.push_back(at + 1);

    const size_t nul = text_.find('\0');
    if (nul != std::string::npos) failAt(nul, "invalid JSON: a NUL byte; a request file is text");

    iconv_t utf8 = iconv_open("UTF-16LE", "UTF-8");
    if (utf8 != reinterpret_cast<iconv_t>(-1)) {
        char* in = &text_[0];
        size_t inLeft = text_.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            if (iconv(utf8, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno != E2BIG) {
                const size_t at = static_cast<size_t>(in - text_.data());
                iconv_close(utf8);
                failAt(at, "invalid JSON: ill-formed UTF-8 (a request file is UTF-8 text)");
            }
        }
        iconv_close(utf8);
    }

    const std::unique_ptr<Json::CharReader> reader = strictReader();
    const char* begin = text_.data();
    std::string messages;
    bool parsed = false;
    try {
        parsed = reader->parse(begin, begin + text_.size(), &root_, &messages);
    } catch (const std::exception&) {
        // The only throw is the nesting bound, without a position. A beginning of the text
        // that ends just after the deepest bracket allowed makes the parser throw too (it
        // would read a value there): the shortest such beginning ends before the bracket
        // that went too deep.
        size_t low = 0;
        size_t high = text_.size();
        while (low + 1 < high) {
            const size_t middle = low + (high - low) / 2;
            Json::Value ignored;
            std::string ignoredMessages;
            bool threw = false;
            try {
                reader->parse(begin, begin + middle, &ignored, &ignoredMessages);
            } catch (const std::exception&) {
                threw = true;
            }
            if (threw) {
                high = middle;
            } else {
                low = middle;
            }
        }
        failAt(std::min(high, text_.size() - 1), "invalid JSON: lists and objects nested more than " + std::to_string(kNestingLimit) +
                             " deep (a request file needs six levels)");
    }
    if (!parsed) {
        int line = 1;
        int byteColumn = 1;
        std::string reason = messages;
        if (!firstError(messages, &line, &byteColumn, &reason)) failAt(0, "invalid JSON: " + messages);
        size_t offset = 0;
        for (int l = 1; l < line && offset < text_.size(); ++l) {
            const size_t newline = text_.find('\n', offset);
            offset = newline == std::string::npos ? text_.size() : newline + 1;
        }
        offset = std::min(offset + static_cast<size_t>(byteColumn - 1), text_.size());
        // When the text reads once a repeated key is let pass, that key was the fault: it
        // stands at offset, and the object that holds it is found in what was read.
        Json::Value lenient;
        Json::Value key;
        std::string ignored;
        Json::CharReaderBuilder keyReader;
        keyReader["failIfExtra"] = false;
        if (strictReader(false)->parse(begin, begin + text_.size(), &lenient, &ignored) &&
            std::unique_ptr<Json::CharReader>(keyReader.newCharReader())
                ->parse(begin + offset, begin + text_.size(), &key, &ignored) &&
            key.isString()) {
            std::string path = pathAt(lenient, offset, "");
            path += (path.empty() ? "" : ".") + key.asString();
            failAt(offset, path, "the field \"" + key.asString() + "\" is given twice in one object");
        }
        failAt(offset, "invalid JSON: " + reason);
    }
}

Position JsonDocument::position(size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const size_t line = static_cast<size_t>(next - lineStarts_.begin());  // lineStarts_[0] is 0
    Position p;
    p.line = static_cast<int>(line);
    size_t from = lineStarts_[line - 1];
    if (cursor_.line == p.line && cursorOffset_ >= from && cursorOffset_ <= offset) {
        from = cursorOffset_;
        p.column = cursor_.column;
    }
    for (size_t i = from; i < offset; ++i) {
        // columns count characters, not the bytes of UTF-8
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++p.column;
    }
    cursorOffset_ = offset;
    cursor_ = p;
    return p;
}

std::string JsonDocument::whereAt(size_t offset) const {
    const Position p = position(offset);
    return source_ + ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
}

std::string JsonDocument::where(const Json::Value& value) const {
    return whereAt(static_cast<size_t>(value.getOffsetStart()));
}

std::string JsonDocument::raw(const Json::Value& value) const {
    const size_t start = static_cast<size_t>(value.getOffsetStart());
    const size_t limit = static_cast<size_t>(value.getOffsetLimit());
    if (limit <= start || limit > text_.size()) return std::string();
    return text_.substr(start, limit - start);
}

void JsonDocument::failAt(size_t offset, const std::string& message) const {
    throw ToolError(whereAt(offset) + ": " + message);
}

void JsonDocument::failAt(size_t offset, const std::string& path, const std::string& message) const {
    failAt(offset, (path.empty() ? std::string("top level") : path) + ": " + message);
}

void JsonDocument::checkRawText(const Json::Value& value, const std::string& path) const {
    const size_t start = static_cast<size_t>(value.getOffsetStart());
    const size_t limit = std::min(static_cast<size_t>(value.getOffsetLimit()), text_.size());
    for (size_t i = start; i < limit; ++i) {
        const unsigned char c = static_cast<unsigned char>(text_[i]);
        if (c >= 0x20) continue;
        char code[8];
        std::snprintf(code, sizeof code, "%04X", c);
        failAt(i, path, std::string("invalid JSON: the control character U+") + code + " must be written as \\u" + code);
    }
}

}  // namespace say
