// The host core's list as the speech renderers read it.
#pragma once

#include "host_core.h"
#include "speech.h"

namespace speech {

inline Piece hostListPiece(const void* list, uint32_t index) {
    const TokenList* l = static_cast<const TokenList*>(list);
    const hostcore::Item& item = l->items[index];
    switch (item.kind) {
        case hostcore::ItemKind::Token: return Piece{PieceKind::Token, item.value, nullptr, 0};
        case hostcore::ItemKind::Pause: return Piece{PieceKind::Pause, item.value, nullptr, 0};
        case hostcore::ItemKind::Text: break;
    }
    return Piece{PieceKind::Text, 0, l->text + item.textOffset, item.textLength};
}

// The list's items; valid while the list is.
inline Items itemsOf(const TokenList* list) {
    const uint32_t count = list->count < 0 ? 0u
                           : list->count > hostcore::kMaxItems ? static_cast<uint32_t>(hostcore::kMaxItems)
                                                                : static_cast<uint32_t>(list->count);
    return Items{list, count, hostListPiece};
}

}  // namespace speech
