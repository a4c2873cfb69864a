// Junction and road-feature qualifiers: the exit, the feature or the landmark where the
// maneuver happens, and the road type of an entry or follow-the-signs record.
#pragma once

#include "guidance/guide_instruction.h"

namespace finnish {

// 219 "vasemmalle" for direction 1, 139 "oikealle" for direction 3, else nothing; 1 when said.
int addSideWord(TokenList* list, int direction);
// 1 when it appended at least one item (read from the list's own item count).
int addJunctionPhrase(TokenList* list, const GuideInstruction* instruction, bool* roundaboutSpoken,
                      bool* landmarkSpoken);
// The road names, or else exactly one place token; clears *namesPending when names were spoken.
void addRoadTypePhrase(TokenList* list, const GuideInstruction* instruction, int approaching,
                       bool* namesPending, bool* roundaboutSpoken);

}  // namespace finnish
