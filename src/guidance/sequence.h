// The driver of a spoken guidance utterance: one or more instruction records.
#pragma once

#include "guidance/guide_instruction.h"

namespace finnish {

// The distance to the maneuver with its postposition; does not ask isDistanceNegligible.
void addDistanceLeadIn(TokenList* list, const GuideInstruction* instruction);
// The connective and the phrases of one chained record.
void addFollowingInstruction(TokenList* list, const GuideInstruction* instruction);

}  // namespace finnish
