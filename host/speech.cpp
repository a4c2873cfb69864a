#include "speech.h"

namespace speech {
namespace {

constexpr LanglibChar kEscape = 0x1B;
constexpr uint32_t kReplacement = 0xFFFD;
// The letters A to Z: the module writes B to Z in lower case, the recordings say capitals.
constexpr int32_t kFirstLetter = 228;
constexpr int32_t kLastLetter = 253;
constexpr uint32_t kTokenTextUnits = 128;

bool isMarkerAt(const LanglibChar* text, uint32_t length, uint32_t at) {
    return at + 2 < length && text[at] == kEscape && text[at + 1] == u'/' && text[at + 2] == u'+';
}

bool isDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool isSpaceLike(uint32_t c) { return c == ' ' || c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0; }
constexpr bool isStrongMark(uint32_t c) { return c == ';' || c == ':' || c == '.' || c == '!' || c == '?'; }

// Reads one code point of UTF-16 at *at; a lone surrogate, and the two code points XML
// forbids, read as U+FFFD.
uint32_t decodeUtf16(const LanglibChar* text, uint32_t length, uint32_t* at) {
    uint32_t c = text[(*at)++];
    if (c >= 0xD800 && c <= 0xDBFF && *at < length && text[*at] >= 0xDC00 && text[*at] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[(*at)++] - 0xDC00u);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
        c = kReplacement;
    }
    return c == 0xFFFE || c == 0xFFFF ? kReplacement : c;
}

// UTF-8 (Unit char) or UTF-16 (Unit char16_t) into the caller's buffer, counting what did
// not fit.
template <typename Unit>
struct Sink {
    Unit* out;
    uint32_t capacity;
    uint32_t size;     // units of the whole text
    uint32_t written;  // units in the buffer
    bool full;

    // Units of one code point, or ASCII text.
    template <typename From>
    void bytes(const From* data, uint32_t n) {
        size += n;
        if (full) return;
        if (capacity == 0 || written + n > capacity - 1) {
            full = true;
            return;
        }
        for (uint32_t i = 0; i < n; ++i) out[written++] = static_cast<Unit>(data[i]);
    }

    void ascii(const char* text) {
        uint32_t n = 0;
        while (text[n] != 0) ++n;
        bytes(text, n);
    }

    void codePoint(uint32_t c) {
        if (c < 0x80) {
            ++size;
            if (full) return;
            if (capacity == 0 || written + 1 > capacity - 1) {
                full = true;
                return;
            }
            out[written++] = static_cast<Unit>(c);
            return;
        }
        if constexpr (sizeof(Unit) == 2) {
            if (c < 0x10000) {
                const char16_t unit = static_cast<char16_t>(c);
                return bytes(&unit, 1);
            }
            const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                      static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
            return bytes(pair, 2);
        }
        char b[4];
        uint32_t n;
        if (c < 0x80) {
            b[0] = static_cast<char>(c);
            n = 1;
        } else if (c < 0x800) {
            b[0] = static_cast<char>(0xC0 | (c >> 6));
            b[1] = static_cast<char>(0x80 | (c & 0x3F));
            n = 2;
        } else if (c < 0x10000) {
            b[0] = static_cast<char>(0xE0 | (c >> 12));
            b[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[2] = static_cast<char>(0x80 | (c & 0x3F));
            n = 3;
        } else {
            b[0] = static_cast<char>(0xF0 | (c >> 18));
            b[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            b[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            b[3] = static_cast<char>(0x80 | (c & 0x3F));
            n = 4;
        }
        bytes(b, n);
    }

    // A code point of a text, XML-escaped when the output is SSML.
    void textPoint(uint32_t c, bool xml) {
        if (!xml) return codePoint(c);
        switch (c) {
            case '&': return ascii("&amp;");
            case '<': return ascii("&lt;");
            case '>': return ascii("&gt;");
            case '"': return ascii("&quot;");
            case '\'': return ascii("&apos;");
            default: return codePoint(c);
        }
    }

    uint32_t finish() {
        if (capacity > 0) out[written] = 0;
        return size;
    }
};

// Joins the items into one line: one space between words, a pause and the module's comma
// words as one comma (or, in SSML, a pause as a <break> that takes the comma's place), no
// space before punctuation, nothing of it at the start or the end.
// Which units below 256 plainUnit() takes, as a table: bit 0 in plain text, bit 1 in SSML.
constexpr uint8_t kPlainInText = 1;
constexpr uint8_t kPlainInXml = 2;
struct PlainTable {
    uint8_t bits[256];
};
constexpr PlainTable makePlainTable() {
    PlainTable t{};
    for (uint32_t u = 0; u < 256; ++u) {
        if (u <= 0x20 || u == ',' || isStrongMark(u) || (u >= 0x7F && u <= 0xA0)) continue;
        t.bits[u] = kPlainInText;
        if (u != '&' && u != '<' && u != '>' && u != '"' && u != '\'') t.bits[u] |= kPlainInXml;
    }
    return t;
}
constexpr PlainTable kPlainTable = makePlainTable();
constexpr const uint8_t* kPlainLatin1 = kPlainTable.bits;

template <typename Unit>
struct Composer {
    Sink<Unit> sink;
    bool xml;
    bool started = false;        // a word has been written
    bool pendingSpace = false;
    bool pendingComma = false;
    uint32_t pendingBreak = 0;   // milliseconds
    uint32_t last = 0;           // the last code point written

    // Writes what is due between the last word and the next.
    void separate() {
        if (started) {
            if (pendingBreak > 0) {
                writeBreak(pendingBreak);
                sink.ascii(" ");
            } else if (pendingComma) {
                sink.ascii(", ");
            } else if (pendingSpace) {
                sink.ascii(" ");
            }
        }
        pendingSpace = pendingComma = false;
        pendingBreak = 0;
        started = true;
    }

    void writeBreak(uint32_t milliseconds) {
        char digits[12];
        uint32_t n = 0;
        do {
            digits[n++] = static_cast<char>('0' + milliseconds % 10);
            milliseconds /= 10;
        } while (milliseconds > 0);
        sink.ascii("<break time=\"");
        while (n > 0) sink.bytes(&digits[--n], 1);
        sink.ascii("ms\"/>");
    }

    void pause(int32_t length) {
        if (!xml) {
            pendingComma = true;
            return;
        }
        const uint32_t units = length > 0 ? static_cast<uint32_t>(length) : 1;
        const uint32_t ms = units > 400 ? 10000 : units * kBreakMillisecondsPerUnit;
        if (ms > pendingBreak) pendingBreak = ms;
    }

    // One code point of visible text; next is the one after it in the same text, or 0.
    void point(uint32_t c, uint32_t next) {
        if (isSpaceLike(c)) {
            pendingSpace = true;
        } else if (c == ',') {
            // A decimal comma between digits stays as written.
            if (started && !pendingSpace && !pendingComma && isDigit(last) && isDigit(next)) {
                write(c);
            } else {
                pendingComma = true;
            }
        } else if (isStrongMark(c)) {
            // Punctuation closes the word before it; a comma or break due before it gives way.
            if (!started) return;
            pendingComma = pendingSpace = false;
            write(c);
            pendingSpace = true;
        } else {
            separate();
            write(c);
        }
    }

    void write(uint32_t c) {
        sink.textPoint(c, xml);
        last = c;
    }

    // A unit that point() would write as it stands after what separates it from the word
    // before: not a space, punctuation, a surrogate, a code point XML forbids or escapes.
    bool plainUnit(LanglibChar u) const {
        if (u < 256) return (kPlainLatin1[u] & (xml ? kPlainInXml : kPlainInText)) != 0;
        return (u < 0xD800 || u > 0xDFFF) && u != 0xFFFE && u != 0xFFFF;
    }

    void text(const LanglibChar* units, uint32_t length) {
        for (uint32_t at = 0; at < length;) {
            // A run of plain units at once, as point() would write each of them.
            uint32_t end = at;
            while (end < length && plainUnit(units[end])) ++end;
            if (end > at) {
                separate();
                if constexpr (sizeof(Unit) == 2) {
                    sink.bytes(units + at, end - at);  // each unit is a code point of its own
                } else {
                    for (uint32_t i = at; i < end; ++i) sink.codePoint(units[i]);
                }
                last = units[end - 1];
                at = end;
                continue;
            }
            if (units[at] == u' ') {  // what point() makes of a space
                pendingSpace = true;
                ++at;
                continue;
            }
            const uint32_t c = decodeUtf16(units, length, &at);
            uint32_t peek = at;
            const uint32_t next = at < length ? decodeUtf16(units, length, &peek) : 0;
            point(c, next);
        }
    }

    // A name the module gave in its phonetic form, with the written form when it is known.
    void phonetic(const LanglibChar* spoken, uint32_t length, const LanglibChar* written) {
        if (!xml || written == nullptr) return text(spoken, length);
        bool any = false;
        for (uint32_t i = 0; i < length && !any; ++i) any = !isSpaceLike(spoken[i]);
        if (!any) return;
        separate();
        sink.ascii("<sub alias=\"");
        plain(spoken, length);
        sink.ascii("\">");
        uint32_t writtenLength = 0;
        while (written[writtenLength] != 0) ++writtenLength;
        plain(written, writtenLength);
        sink.ascii("</sub>");
        last = 'a';
    }

    // A text escaped as it stands, control characters as spaces.
    void plain(const LanglibChar* units, uint32_t length) {
        for (uint32_t at = 0; at < length;) {
            const uint32_t c = decodeUtf16(units, length, &at);
            sink.textPoint(isSpaceLike(c) ? ' ' : c, xml);
        }
    }
};

bool sameUnits(const LanglibChar* a, uint32_t length, const LanglibChar* zeroTerminated) {
    for (uint32_t i = 0; i < length; ++i) {
        if (zeroTerminated[i] != a[i]) return false;  // also stops at its terminator
    }
    return zeroTerminated[length] == 0;
}

const LanglibChar* writtenFormOf(const LanglibChar* spoken, uint32_t length, const Name* names, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (names[i].spoken != nullptr && names[i].written != nullptr && sameUnits(spoken, length, names[i].spoken)) {
            return names[i].written;
        }
    }
    return nullptr;
}

// A free text: its phonetic forms (between markers, or from a marker to the end) apart.
template <typename Unit>
void addText(Composer<Unit>& c, const Piece& piece, const Name* names, uint32_t nameCount) {
    const LanglibChar* units = piece.text;
    const uint32_t length = piece.text != nullptr ? piece.length : 0;
    uint32_t at = 0;
    while (at < length) {
        uint32_t open = at;
        while (open < length && !isMarkerAt(units, length, open)) ++open;
        c.text(units + at, open - at);
        if (open >= length) break;
        const uint32_t start = open + 3;
        uint32_t close = start;
        while (close < length && !isMarkerAt(units, length, close)) ++close;
        c.phonetic(units + start, close - start, writtenFormOf(units + start, close - start, names, nameCount));
        at = close < length ? close + 3 : length;
    }
}

template <typename Unit>
void addToken(Composer<Unit>& c, const Piece& piece, TokenTextFn tokenText) {
    const int32_t id = piece.value;
    if (id >= kFirstLetter && id <= kLastLetter) {
        c.pendingSpace = true;
        c.point(static_cast<uint32_t>('A' + (id - kFirstLetter)), 0);
        return;
    }
    if (piece.text != nullptr) return c.text(piece.text, piece.length);
    LanglibChar buffer[kTokenTextUnits] = {0};
    if (id < 0 || tokenText == nullptr || !tokenText(buffer, static_cast<unsigned>(id), kTokenTextUnits)) return;
    uint32_t length = 0;
    while (length < kTokenTextUnits && buffer[length] != 0) ++length;
    c.text(buffer, length);
}

template <typename Unit>
uint32_t render(const Items& items, TokenTextFn tokenText, const Name* names, uint32_t nameCount, bool xml,
                Unit* out, uint32_t capacity) {
    Composer<Unit> c{Sink<Unit>{out, capacity, 0, 0, false}, xml};
    if (xml) c.sink.ascii("<speak xml:lang=\"fi-FI\">");
    for (uint32_t i = 0; i < items.count; ++i) {
        const Piece piece = items.at(items.list, i);
        // Every item is a word of its own.
        c.pendingSpace = true;
        switch (piece.kind) {
            case PieceKind::Token: addToken(c, piece, tokenText); break;
            case PieceKind::Text: addText(c, piece, names, nameCount); break;
            case PieceKind::Pause: c.pause(piece.value); break;
        }
    }
    if (xml) c.sink.ascii("</speak>");
    return c.sink.finish();
}

}  // namespace

uint32_t renderSpeakable(const Items& items, TokenTextFn tokenText, char* out, uint32_t capacity) {
    return render(items, tokenText, nullptr, 0, false, out, capacity);
}

uint32_t renderSpeakable(const Items& items, TokenTextFn tokenText, char16_t* out, uint32_t capacity) {
    return render(items, tokenText, nullptr, 0, false, out, capacity);
}

uint32_t renderSsml(const Items& items, TokenTextFn tokenText, const Name* names, uint32_t nameCount, char* out,
                    uint32_t capacity) {
    return render(items, tokenText, names, nameCount, true, out, capacity);
}

uint32_t namesOf(const GuideInstruction* records, uint32_t count, Name* names, uint32_t capacity) {
    uint32_t n = 0;
    const auto add = [&](const LanglibChar* written, const LanglibChar* spoken) {
        if (n < capacity && written[0] != 0 && spoken[0] != 0) names[n++] = Name{written, spoken};
    };
    for (uint32_t i = 0; i < count; ++i) {
        add(records[i].streetName, records[i].streetNamePhonetic);
        add(records[i].destinationName, records[i].destinationNamePhonetic);
        add(records[i].signpostText, records[i].signpostTextPhonetic);
    }
    return n;
}

}  // namespace speech
