// Lane advice after a turn or exit phrase (text-to-speech voices only).
#pragma once

#include "guidance/utterance.h"

namespace finnish {

// At most one lane phrase; 1 when appended, else 0 with the list as it was.
int addLaneGuidance(Utterance* u);

// Whether addLaneGuidance appends a phrase for this record on a text-to-speech voice: the
// flag is set and the lane fields name a lane that the vocabulary can say.
bool lanePhraseFollows(const GuideInstruction* instruction);

}  // namespace finnish
