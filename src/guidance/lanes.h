// Lane advice after a turn or exit phrase (text-to-speech voices only).
#pragma once

#include "guidance/guide_instruction.h"

namespace finnish {

// At most one lane phrase; 1 when appended, else 0 with the list as it was.
int addLaneGuidance(TokenList* list, const GuideInstruction* instruction);

}  // namespace finnish
