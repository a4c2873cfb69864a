// Traffic reports: opening, the event's noun, where it is, how it has changed.
#pragma once

#include <finnish/langlib.h>

namespace finnish {

void addTrafficPhrase(TokenList* list, unsigned trafficType, unsigned changeKind, bool onRoute,
                      const Distance* distance);

}  // namespace finnish
