// The driver of a spoken guidance utterance: one or more instruction records.
#pragma once

#include "guidance/utterance.h"

namespace finnish {

// The distance to the maneuver with its postposition; does not ask isDistanceNegligible.
void addDistanceLeadIn(const Utterance* u);
// The connective and the phrases of a chained record, whose part beginRecord has begun.
void addFollowingInstruction(Utterance* u);

}  // namespace finnish
