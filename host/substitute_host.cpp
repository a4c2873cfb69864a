/*
 * Gives the language module a callback table whose functions all go through checked, which counts
 * the call, runs the core's function of the same name and then looks at the core's fault. A fault
 * ends the process with a message on stderr, so the module never receives the result of a faulty
 * call. The settings and the fault live in the core's state, the counters in this file.
 */
#include "substitute_host.h"

#include <cstdio>
#include <cstdlib>

namespace subhost {
namespace {

thread_local SlotCounters g_counters;

[[noreturn]] void fail(const char* what, long long value) {
    std::fprintf(stderr, "substitute host: %s (%lld)\n", what, value);
    std::fflush(stderr);
    std::abort();
}

// Counts the call of `slot`, makes it through the core and fails loudly on what the core
// found wrong.
template <typename Call>
auto checked(int slot, Call call) -> decltype(call()) {
    ++g_counters.calls[slot];
    // Held by reference so that the check after the call sees a fault set during it.
    const hostcore::State& state = hostcore::state();
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        if (state.fault != hostcore::Fault::None) fail(hostcore::faultText(state.fault), state.faultValue);
    } else {
        const auto result = call();
        if (state.fault != hostcore::Fault::None) fail(hostcore::faultText(state.fault), state.faultValue);
        return result;
    }
}

namespace core = hostcore::slots;

// The number given to checked is the slot's index in LANGLIB_FOR_EACH_SLOT. Nothing compares the
// two, so a wrong number would count the call under another slot.
int LANGLIB_CALL isDistanceNegligible(const Distance* d) {
    return checked(0, [&] { return core::isDistanceNegligible(d); });
}
int LANGLIB_CALL isTtsVoice() { return checked(1, [] { return core::isTtsVoice(); }); }
int LANGLIB_CALL addToken(TokenList* l, int id) { return checked(2, [&] { return core::addToken(l, id); }); }
void LANGLIB_CALL addText(TokenList* l, const LanglibChar* t) { checked(3, [&] { core::addText(l, t); }); }
void LANGLIB_CALL addPause(TokenList* l, int n) { checked(4, [&] { core::addPause(l, n); }); }
void LANGLIB_CALL setTokenCount(TokenList* l, int n) { checked(5, [&] { core::setTokenCount(l, n); }); }
int LANGLIB_CALL getToken(TokenList* l, int i) { return checked(6, [&] { return core::getToken(l, i); }); }
int LANGLIB_CALL getTokenCount(TokenList* l) { return checked(7, [&] { return core::getTokenCount(l); }); }
void LANGLIB_CALL setToken(TokenList* l, int i, int id) { checked(8, [&] { core::setToken(l, i, id); }); }
void LANGLIB_CALL strCat(LanglibChar* d, const LanglibChar* s) { checked(9, [&] { core::strCat(d, s); }); }
void LANGLIB_CALL strCopy(LanglibChar* d, const LanglibChar* s) { checked(10, [&] { core::strCopy(d, s); }); }
unsigned LANGLIB_CALL strLength(const LanglibChar* t) { return checked(11, [&] { return core::strLength(t); }); }
int LANGLIB_CALL strCatBounded(LanglibChar* d, const LanglibChar* s, unsigned n) {
    return checked(12, [&] { return core::strCatBounded(d, s, n); });
}
LanglibChar LANGLIB_CALL toUpper(LanglibChar c) { return checked(13, [&] { return core::toUpper(c); }); }
LanglibChar LANGLIB_CALL toLower(LanglibChar c) { return checked(14, [&] { return core::toLower(c); }); }
void LANGLIB_CALL numberToText(unsigned v, LanglibChar* b) { checked(15, [&] { core::numberToText(v, b); }); }
void LANGLIB_CALL reserved() { checked(16, [] { core::reserved(); }); }

#define SUBHOST_SLOT(index, name, result, parameters) name,
// The slot list expands to bare function names in slot order, so each wrapper above must carry its
// slot's name: addToken, index 2, becomes the third entry.
const HostInterface kInterface = {LANGLIB_FOR_EACH_SLOT(SUBHOST_SLOT)};
#undef SUBHOST_SLOT

}  // namespace

Settings& settings() {
    hostcore::State& state = hostcore::state();
    return state.settings;
}

void resetHost() {
    // Replaces the whole state, so a recorded fault is dropped together with the settings.
    hostcore::state() = hostcore::State{};
    g_counters = SlotCounters{};
}

SlotCounters& slotCounters() { return g_counters; }

const HostInterface& hostInterface() { return kInterface; }

void clearList(TokenList* list) { hostcore::clearList(list); }

std::unique_ptr<TokenList> newList() {
    std::unique_ptr<TokenList> list(new TokenList);
    // A plain new need not zero the members, so the list is cleared before anyone reads its count.
    clearList(list.get());
    return list;
}

// The index must lie within the list. An item of another kind gives an empty string, just as a
// text item of length 0 does.
std::u16string itemText(const TokenList* list, int index) {
    const Item& item = list->items[index];
    if (item.kind != ItemKind::Text) return std::u16string();
    return std::u16string(list->text + item.textOffset, item.textLength);
}

}  // namespace subhost
