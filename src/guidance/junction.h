// Junction and road-feature qualifiers: the exit, the feature or the landmark where the
// maneuver happens.
#pragma once

#include "guidance/utterance.h"

namespace finnish {

// 1 when it appended at least one item (read from the list's own item count); also kept
// in u->qualified.
int addJunctionPhrase(Utterance* u);

}  // namespace finnish
