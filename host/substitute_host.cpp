#include "substitute_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace subhost {
namespace {

// Each thread has switches and counters of its own, so that threads that call the module
// at the same time with lists of their own share nothing of the host but its constants.
thread_local Settings g_settings;
thread_local SlotCounters g_counters;
thread_local unsigned g_scriptPosition = 0;

[[noreturn]] void fail(const char* what, long value) {
    std::fprintf(stderr, "substitute host: %s (%ld)\n", what, value);
    std::fflush(stderr);
    std::abort();
}

void count(int slot) { ++g_counters.calls[slot]; }

size_t length16(const char16_t* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

Item& appendItem(TokenList* list, ItemKind kind, int32_t value) {
    if (list->count < 0 || list->count >= kMaxItems) fail("token list full", list->count);
    Item& item = list->items[list->count++];
    item = Item{kind, value, 0, 0};
    return item;
}

void checkIndex(const TokenList* list, int index, const char* what) {
    if (index < 0 || index >= list->count) fail(what, index);
}

// A mile fraction as the module speaks it: 0 and FRACTION_EIGHTH an eighth, up to three
// quarters; above that no fraction is said.
constexpr double kMileFractions[] = {1.0 / 8, 1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 3.0 / 4};

double metres(const Distance* d) {
    double whole = d->whole;
    if (d->format == FORMAT_DECIMAL) whole += d->decimal / 10.0;
    if (d->format == FORMAT_MILE_FRACTION && d->unit == UNIT_MILE && d->fraction <= FRACTION_THREE_QUARTERS) {
        whole += kMileFractions[d->fraction];
    }
    switch (d->unit) {
        case UNIT_KILOMETRE: return whole * 1000.0;
        case UNIT_METRE: return whole;
        case UNIT_MILE: return whole * 1609.344;
        case UNIT_YARD: return whole * 0.9144;
        case UNIT_FOOT: return whole * 0.3048;
        default: return whole;
    }
}

int LANGLIB_CALL isDistanceNegligible(const Distance* distance) {
    count(0);
    if (distance != nullptr && distance == g_settings.missingDistance) return 1;
    switch (g_settings.negligible) {
        case Negligible::Never: return 0;
        case Negligible::Always: return 1;
        case Negligible::Threshold: return metres(distance) < g_settings.thresholdMetres ? 1 : 0;
        case Negligible::Script: {
            if (g_settings.script.empty()) return 0;
            const char answer = g_settings.script[g_scriptPosition++ % g_settings.script.size()];
            return answer == '1' ? 1 : 0;
        }
        case Negligible::Custom: return g_settings.custom ? g_settings.custom(distance) : 0;
    }
    return 0;
}

int LANGLIB_CALL isTtsVoice() {
    count(1);
    return g_settings.ttsVoice ? 1 : 0;
}

int LANGLIB_CALL addToken(TokenList* list, int tokenId) {
    count(2);
    if (tokenId < 0 || tokenId >= LANGLIB_TOKEN_COUNT) fail("token id outside the vocabulary", tokenId);
    appendItem(list, ItemKind::Token, tokenId);
    return 1;
}

void LANGLIB_CALL addText(TokenList* list, const LanglibChar* text) {
    count(3);
    const size_t n = length16(text);
    if (n > static_cast<size_t>(kTextPoolUnits - list->textUsed)) fail("text pool full", static_cast<long>(n));
    Item& item = appendItem(list, ItemKind::Text, kTextItemValue);
    item.textOffset = static_cast<uint32_t>(list->textUsed);
    item.textLength = static_cast<uint32_t>(n);
    std::memcpy(list->text + list->textUsed, text, n * sizeof(char16_t));
    list->textUsed += static_cast<int32_t>(n);
}

void LANGLIB_CALL addPause(TokenList* list, int length) {
    count(4);
    if (length <= 0) fail("pause of no length", length);
    appendItem(list, ItemKind::Pause, length);
}

void LANGLIB_CALL setTokenCount(TokenList* list, int newCount) {
    count(5);
    if (newCount < 0 || newCount > list->count) fail("setTokenCount outside the list", newCount);
    list->count = newCount;
}

int LANGLIB_CALL getToken(TokenList* list, int index) {
    count(6);
    checkIndex(list, index, "getToken outside the list");
    const Item& item = list->items[index];
    if (item.kind == ItemKind::Token) return item.value;
    return item.kind == ItemKind::Text ? kTextItemValue : kPauseItemValue;
}

int LANGLIB_CALL getTokenCount(TokenList* list) {
    count(7);
    return list->count;
}

void LANGLIB_CALL setToken(TokenList* list, int index, int tokenId) {
    count(8);
    checkIndex(list, index, "setToken outside the list");
    if (tokenId < 0 || tokenId >= LANGLIB_TOKEN_COUNT) fail("token id outside the vocabulary", tokenId);
    list->items[index] = Item{ItemKind::Token, tokenId, 0, 0};
}

void LANGLIB_CALL strCat(LanglibChar* destination, const LanglibChar* source) {
    count(9);
    std::memmove(destination + length16(destination), source, (length16(source) + 1) * sizeof(char16_t));
}

void LANGLIB_CALL strCopy(LanglibChar* destination, const LanglibChar* source) {
    count(10);
    std::memmove(destination, source, (length16(source) + 1) * sizeof(char16_t));
}

unsigned LANGLIB_CALL strLength(const LanglibChar* text) {
    count(11);
    return static_cast<unsigned>(length16(text));
}

// Appends as much of source as fits; 1 when all of it fitted, 0 when it was cut.
int LANGLIB_CALL strCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity) {
    count(12);
    if (capacity == 0) return 0;
    size_t used = 0;
    while (used < capacity && destination[used] != 0) ++used;
    if (used >= capacity) return 0;  // not terminated within capacity: leave it alone
    const size_t room = capacity - 1 - used;
    const size_t n = length16(source);
    const size_t take = n < room ? n : room;
    std::memmove(destination + used, source, take * sizeof(char16_t));
    destination[used + take] = 0;
    return take == n ? 1 : 0;
}

LanglibChar LANGLIB_CALL toUpper(LanglibChar c) {
    count(13);
    return upperCase(c);
}

LanglibChar LANGLIB_CALL toLower(LanglibChar c) {
    count(14);
    return lowerCase(c);
}

void LANGLIB_CALL numberToText(unsigned value, LanglibChar* buffer) {
    count(15);
    char digits[11];
    std::snprintf(digits, sizeof digits, "%u", value);
    size_t i = 0;
    for (; digits[i] != 0; ++i) buffer[i] = static_cast<char16_t>(digits[i]);
    buffer[i] = 0;
}

void LANGLIB_CALL reserved() {
    count(16);
    fail("the reserved slot was called", 16);
}

#define SUBHOST_SLOT(index, name, result, parameters) name,
const HostInterface kInterface = {LANGLIB_FOR_EACH_SLOT(SUBHOST_SLOT)};
#undef SUBHOST_SLOT

}  // namespace

AnswerScript& AnswerScript::operator=(std::string_view answers) {
    if (answers.size() > kCapacity) {
        fail("a negligible script of more answers than it holds", static_cast<long>(answers.size()));
    }
    std::memcpy(answers_, answers.data(), answers.size());
    length_ = answers.size();
    return *this;
}

AnswerScript& AnswerScript::operator+=(char answer) {
    if (length_ == kCapacity) {
        fail("a negligible script of more answers than it holds", static_cast<long>(length_ + 1));
    }
    answers_[length_++] = answer;
    return *this;
}

Settings& settings() { return g_settings; }

void resetHost() {
    g_settings = Settings{};
    g_counters = SlotCounters{};
    g_scriptPosition = 0;
}

SlotCounters& slotCounters() { return g_counters; }

const HostInterface& hostInterface() { return kInterface; }

void clearList(TokenList* list) {
    std::memset(list->label, 0, sizeof list->label);
    list->count = 0;
    list->textUsed = 0;
}

std::unique_ptr<TokenList> newList() {
    std::unique_ptr<TokenList> list(new TokenList);
    clearList(list.get());
    return list;
}

std::u16string itemText(const TokenList* list, int index) {
    const Item& item = list->items[index];
    if (item.kind != ItemKind::Text) return std::u16string();
    return std::u16string(list->text + item.textOffset, item.textLength);
}

char16_t upperCase(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    if (c == 0xFF) return 0x178;                 // ÿ
    if (c == 0x161 || c == 0x17E) return static_cast<char16_t>(c - 1);  // š, ž
    return c;
}

char16_t lowerCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    if (c == 0x178) return 0xFF;
    if (c == 0x160 || c == 0x17D) return static_cast<char16_t>(c + 1);
    return c;
}

}  // namespace subhost
