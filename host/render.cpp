// Showing a token list as Finnish text, and the UTF-8 the tool and the tests read and write.
#include <vector>

#include "substitute_host.h"

namespace subhost {
namespace {

constexpr char16_t kEscape = 0x1B;

}  // namespace

std::string renderFinnish(const TokenList* list, TokenTextFn tokenText) {
    // Room for the whole text pool and the longest token text for every item.
    std::vector<char16_t> units(kTextPoolUnits + kMaxItems * 130);
    // out only borrows the vector's storage, so units must live until the text has been converted
    // below.
    hostcore::Output out{units.data(), units.size(), 0, false};
    hostcore::renderReadable(list, hostcore::TokenSource{nullptr, tokenText}, &out);
    return toUtf8(out.units, out.length);
}

// Gives one bracketed group for each item, separated by spaces, so that item boundaries stay
// visible: a text E75 and a pause of 3 read [text "E75"] [pause 3]. A token shows its number
// directly followed by its text.
std::string describeItems(const TokenList* list, TokenTextFn tokenText) {
    const hostcore::TokenSource tokens{nullptr, tokenText};
    std::string out;
    for (int i = 0; i < list->count; ++i) {
        const Item& item = list->items[i];
        if (!out.empty()) out += ' ';
        switch (item.kind) {
            case ItemKind::Token: {
                char16_t scratch[hostcore::kTokenTextCapacity];
                size_t n = 0;
                const char16_t* piece = hostcore::tokenPiece(tokens, item.value, scratch, &n);
                out += "[" + std::to_string(item.value) + toUtf8(piece, n) + "]";
                break;
            }
            case ItemKind::Text: {
                std::string shown;
                for (char16_t c : itemText(list, i)) {
                    // The escape character is invisible in a terminal, so a phonetic marker is
                    // shown as \e/+.
                    if (c == kEscape) shown += "\\e";
                    else shown += toUtf8(std::u16string(1, c));
                }
                out += "[text \"" + shown + "\"]";
                break;
            }
            case ItemKind::Pause: out += "[pause " + std::to_string(item.value) + "]"; break;
        }
    }
    return out;
}

// The caller must pass a valid code point, as nothing is checked here. U+00E4 takes the second
// branch: 0xC0 | 3 and 0x80 | 0x24 give the bytes C3 A4.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string toUtf8(const std::u16string& text) { return toUtf8(text.data(), text.size()); }

// The length is explicit, so a zero unit inside the text is converted like any other and does not
// end it.
std::string toUtf8(const char16_t* text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // For the pair D83D DE00: 0x3D << 10 is 0xF400, plus 0x200 and 0x10000 gives U+1F600.
            // The extra step of i then passes over the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

// The lead byte's high bits tell how many continuation bytes follow, and each of those adds six
// bits to c.
std::u16string fromUtf8(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        uint32_t c;
        size_t extra;
        if (b < 0x80) { c = b; extra = 0; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; extra = 3; }
        else { out += u'\uFFFD'; ++i; continue; }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the text is not
            // read past it.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Only the lead byte is given up, so a good character after it survives: C3 41 becomes
        // U+FFFD and then A. A tail of E2 82 gives two replacements, one for each byte.
        if (!ok) { out += u'\uFFFD'; ++i; continue; }
        i += extra + 1;
        if (c >= 0x10000) {
            // Subtracting leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, whose
            // halves 0x3D and 0x200 give D83D DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace subhost
