/*
 * Compares, trims, splits and decodes UTF-8 texts held as pointer and length, and writes them as
 * UTF-16 into fixed, zero-terminated buffers. Trimming and splitting give views into the caller's
 * bytes and copy nothing. Folded comparison and the Field appends rely on decodeUtf8, which moves
 * at least one byte whatever it reads, so their loops end even on malformed input.
 */
#include "utf8_text.h"

namespace osrm {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The small letter of a capital, for the scripts road signs are written in; any other code
// point as it is.
uint32_t foldCase(uint32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0) return c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no small letter.
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
    // Latin Extended-A: capitals and small letters in pairs, the capital first.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1u;
    // In these ranges the odd code points are the capitals: 0x139 becomes 0x13A, while 0x13A
    // stays.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) != 0 ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

}  // namespace

bool equals(Text text, const char* word) {
    uint32_t i = 0;
    for (; i < text.size; ++i) {
        if (word[i] == 0 || text.data[i] != word[i]) return false;
    }
    // The word must end here too, or "left" would equal "left turn".
    return word[i] == 0;
}

Text trimmed(Text text) {
    uint32_t begin = 0;
    uint32_t end = text.size;
    while (begin < end && isSpace(text.data[begin])) ++begin;
    while (end > begin && isSpace(text.data[end - 1])) --end;
    return Text{text.data + begin, end - begin};
}

bool sameText(Text a, Text b) {
    if (a.size != b.size) return false;
    for (uint32_t i = 0; i < a.size; ++i) {
        if (a.data[i] != b.data[i]) return false;
    }
    return true;
}

bool sameFolded(Text a, Text b) {
    a = trimmed(a);
    b = trimmed(b);
    // Every capital folded here is as long in UTF-8 as its small letter.
    if (a.size != b.size) return false;
    uint32_t i = 0;
    uint32_t j = 0;
    while (i < a.size && j < b.size) {
        if (foldCase(decodeUtf8(a, &i)) != foldCase(decodeUtf8(b, &j))) return false;
    }
    return i == a.size && j == b.size;
}

bool hasDigit(Text text) {
    for (uint32_t i = 0; i < text.size; ++i) {
        if (text.data[i] >= '0' && text.data[i] <= '9') return true;
    }
    return false;
}

// Empty items are skipped: "E18;;51" gives E18, then 51, then false. done marks the last item as
// taken, because an empty rest alone may just follow a closing separator.
bool Splitter::next(Text* item) {
    while (!done) {
        uint32_t at = 0;
        while (at < rest.size && rest.data[at] != separator) ++at;
        *item = trimmed(Text{rest.data, at});
        if (at < rest.size) {
            rest = Text{rest.data + at + 1, rest.size - at - 1};
        } else {
            done = true;
        }
        if (!isEmpty(*item)) return true;
    }
    return false;
}

Text firstItem(Text list, char separator) {
    Splitter items = split(list, separator);
    Text item = kEmptyText;
    return items.next(&item) ? item : kEmptyText;
}

// *at must be below text.size. A broken sequence gives U+FFFD and moves one byte, so a good
// character right after a stray lead byte is still read.
uint32_t decodeUtf8(Text text, uint32_t* at) {
    const auto byte = [&](uint32_t i) { return static_cast<unsigned char>(text.data[i]); };
    const unsigned char lead = byte(*at);
    uint32_t extra = 0;
    uint32_t c = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0x80) {
        ++*at;
        return 0xFFFD;
    }
    if (*at + extra >= text.size) {  // cut short by the end of the text
        ++*at;
        return 0xFFFD;
    }
    for (uint32_t k = 1; k <= extra; ++k) {
        const unsigned char b = byte(*at + k);
        if ((b & 0xC0) != 0x80) {
            ++*at;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    *at += extra + 1;
    const uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms (E0 80 80 for 0) and surrogates are refused only after their whole sequence
    // is consumed.
    if (c < lowest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

// All or nothing: used moves only at the end, and when the text does not fit, the terminator goes
// back to the old end. capacity must be at least 1, or capacity - 1 wraps.
bool Field::appendWhole(Text text) {
    uint32_t n = used;
    for (uint32_t at = 0; at < text.size;) {
        // Most names are ASCII but for a few letters: those bytes need no decoding.
        const unsigned char byte = static_cast<unsigned char>(text.data[at]);
        uint32_t c = byte < 0x80 ? (++at, byte) : decodeUtf8(text, &at);
        if (c < 0x20 || c == 0x7F) c = ' ';
        const uint32_t width = c >= 0x10000 ? 2 : 1;
        if (n + width > capacity - 1) {
            units[used] = 0;
            return false;
        }
        if (width == 2) {
            // U+1F600 leaves 0xF600 here, written as D83D and DE00.
            c -= 0x10000;
            units[n++] = static_cast<LanglibChar>(0xD800 + (c >> 10));
            units[n++] = static_cast<LanglibChar>(0xDC00 + (c & 0x3FF));
        } else {
            units[n++] = static_cast<LanglibChar>(c);
        }
    }
    used = n;
    units[used] = 0;
    return true;
}

// Goes character by character, so the cut never splits a surrogate pair; the result is false even
// when a beginning was kept.
bool Field::appendCut(Text text) {
    if (appendWhole(text)) return true;
    uint32_t at = 0;
    while (at < text.size) {
        uint32_t next = at;
        decodeUtf8(text, &next);
        if (!appendWhole(Text{text.data + at, next - at})) break;
        at = next;
    }
    return false;
}

}  // namespace osrm
