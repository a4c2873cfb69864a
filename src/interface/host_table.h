// The module's only state: its copy of the host's callback table and the second copy of
// addToken taken when the table was bound. Every call into the host goes through here;
// setTokenCount, strCat and reserved, which the module never calls, have no wrapper.
#pragma once

#include <finnish/langlib.h>

#include <cstring>

namespace finnish {

using AddTokenSlot = int(LANGLIB_CALL*)(TokenList*, int);

struct HostBinding {
    HostInterface table;        // copied whole by langlib_init
    AddTokenSlot cachedAddToken;  // slot 2 as it was at binding time
};

extern HostBinding g_binding;

// True once langlib_init has bound a table. Exports that call back into the host
// return 0 before that and touch nothing.
inline bool isBound() { return g_binding.cachedAddToken != nullptr; }

// Forgets the bound table (as at load). For tests of the unbound state.
void unbindHost();

inline int addToken(TokenList* list, int tokenId) { return g_binding.cachedAddToken(list, tokenId); }
inline int isDistanceNegligible(const Distance* d) { return g_binding.table.isDistanceNegligible(d); }
inline int isTtsVoice() { return g_binding.table.isTtsVoice(); }
inline void addText(TokenList* list, const LanglibChar* text) { g_binding.table.addText(list, text); }
inline void addPause(TokenList* list, int length) { g_binding.table.addPause(list, length); }
inline int getToken(TokenList* list, int index) { return g_binding.table.getToken(list, index); }
inline int getTokenCount(TokenList* list) { return g_binding.table.getTokenCount(list); }
inline void setToken(TokenList* list, int index, int tokenId) { g_binding.table.setToken(list, index, tokenId); }
inline void strCopy(LanglibChar* dst, const LanglibChar* src) { g_binding.table.strCopy(dst, src); }
inline unsigned strLength(const LanglibChar* text) { return g_binding.table.strLength(text); }
inline int strCatBounded(LanglibChar* dst, const LanglibChar* src, unsigned capacity) {
    return g_binding.table.strCatBounded(dst, src, capacity);
}
inline LanglibChar toUpper(LanglibChar c) { return g_binding.table.toUpper(c); }
inline LanglibChar toLower(LanglibChar c) { return g_binding.table.toLower(c); }
inline void numberToText(unsigned value, LanglibChar* buffer) { g_binding.table.numberToText(value, buffer); }

// The item count that the host keeps at byte offset 128 of its TokenList.
inline int listItemCount(const TokenList* list) {
    int count;
    std::memcpy(&count, reinterpret_cast<const unsigned char*>(list) + LANGLIB_TOKEN_LIST_COUNT_OFFSET,
                     sizeof count);
    return count;
}

// Work buffers for free-text items: 240 UTF-16 units, terminator included.
constexpr unsigned kWorkBufferCapacity = 240;

// Appends to a work buffer, keeping as much of text as fits.
inline int appendToWorkBuffer(LanglibChar* buffer, const LanglibChar* text) {
    return strCatBounded(buffer, text, kWorkBufferCapacity);
}

}  // namespace finnish
