/*
 * Implements the host callbacks over a TokenList and gathers them in one constant table. Items are
 * written at the list's count, and free text goes into a pool that items refer to by offset and
 * length. The two fixed answers sit in a global that answers() exposes, so a change there shows at
 * the next callback.
 */
#include "minimal_host.h"

namespace minhost {
namespace {

using subhost::Item;
using subhost::ItemKind;

Answers g_answers;

unsigned length16(const LanglibChar* text) {
    unsigned n = 0;
    while (text[n] != 0) ++n;
    return n;
}

int LANGLIB_CALL isDistanceNegligible(const Distance*) { return g_answers.negligible; }

int LANGLIB_CALL isTtsVoice() { return g_answers.ttsVoice; }

int LANGLIB_CALL addToken(TokenList* list, int tokenId) {
    list->items[list->count++] = Item{ItemKind::Token, tokenId, 0, 0};
    return 1;
}

// The pooled text gets no terminator; the item's length marks its end. With textUsed at 5, "abc"
// is stored at offset 5 with length 3, and textUsed becomes 8.
void LANGLIB_CALL addText(TokenList* list, const LanglibChar* text) {
    const uint32_t offset = static_cast<uint32_t>(list->textUsed);
    LanglibChar* to = list->text + offset;
    uint32_t n = 0;
    for (; text[n] != 0; ++n) to[n] = text[n];
    list->textUsed += static_cast<int32_t>(n);
    list->items[list->count++] = Item{ItemKind::Text, subhost::kTextItemValue, offset, n};
}

void LANGLIB_CALL addPause(TokenList* list, int length) {
    list->items[list->count++] = Item{ItemKind::Pause, length, 0, 0};
}

// Moves only the count: textUsed stays, so the text of dropped items keeps its place in the pool.
void LANGLIB_CALL setTokenCount(TokenList* list, int count) { list->count = count; }

int LANGLIB_CALL getToken(TokenList* list, int index) {
    const Item& item = list->items[index];
    if (item.kind == ItemKind::Token) return item.value;
    return item.kind == ItemKind::Text ? subhost::kTextItemValue : subhost::kPauseItemValue;
}

int LANGLIB_CALL getTokenCount(TokenList* list) { return list->count; }

void LANGLIB_CALL setToken(TokenList* list, int index, int tokenId) {
    list->items[index] = Item{ItemKind::Token, tokenId, 0, 0};
}

void LANGLIB_CALL strCopy(LanglibChar* destination, const LanglibChar* source) {
    while ((*destination++ = *source++) != 0) {
    }
}

void LANGLIB_CALL strCat(LanglibChar* destination, const LanglibChar* source) {
    strCopy(destination + length16(destination), source);
}

unsigned LANGLIB_CALL strLength(const LanglibChar* text) { return length16(text); }

// Capacity counts the whole buffer, terminator included. With "abc" held and capacity 6, adding
// "xyz" stores "abcxy" and returns 0.
int LANGLIB_CALL strCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity) {
    unsigned used = 0;
    while (used < capacity && destination[used] != 0) ++used;
    // Also catches capacity 0, before capacity - 1 could wrap around.
    if (used >= capacity) return 0;
    LanglibChar* to = destination + used;
    const LanglibChar* end = destination + capacity - 1;
    while (*source != 0 && to < end) *to++ = *source++;
    *to = 0;
    return *source == 0 ? 1 : 0;
}

LanglibChar LANGLIB_CALL toUpper(LanglibChar c) { return subhost::upperCase(c); }

LanglibChar LANGLIB_CALL toLower(LanglibChar c) { return subhost::lowerCase(c); }

void LANGLIB_CALL numberToText(unsigned value, LanglibChar* buffer) {
    LanglibChar digits[10];
    unsigned n = 0;
    // Digits come out lowest first and are reversed below; testing at the end makes 0 give "0".
    do {
        digits[n++] = static_cast<LanglibChar>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (unsigned i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
    buffer[n] = 0;
}

void LANGLIB_CALL reserved() {}

#define MINHOST_SLOT(index, name, result, parameters) name,
// The slot list sets the order, so each callback must bear its slot's name.
const HostInterface kInterface = {LANGLIB_FOR_EACH_SLOT(MINHOST_SLOT)};
#undef MINHOST_SLOT

}  // namespace

Answers& answers() { return g_answers; }

const HostInterface& minimalHostInterface() { return kInterface; }

}  // namespace minhost
