// The maneuver phrase: what the driver is to do, then on request where it leads.
#pragma once

#include "guidance/guide_instruction.h"

namespace finnish {

// Nonzero when road names were appended at its end (only with speakNames).
int addManeuverPhrase(TokenList* list, const GuideInstruction* instruction, int speakNames,
                      bool* roundaboutSpoken, bool* landmarkSpoken);
// The maneuver words alone, as addManeuverPhrase without names appends them. True when
// those words already spoke the road names (an entry onto a numbered road, or the road
// that a follow-the-signs, approaching or route-joins record heads for), so that the
// caller does not name them a second time.
bool addManeuverWords(TokenList* list, const GuideInstruction* instruction, bool* roundaboutSpoken);
void addTurnPhrase(TokenList* list, const GuideInstruction* instruction);
// chained selects the forms used after a connective.
void addArrivalPhrase(TokenList* list, unsigned instructionType, int direction, int chained);

}  // namespace finnish
