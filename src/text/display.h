// The display line of a guidance instruction.
#pragma once

#include <finnish/langlib.h>

namespace finnish {

// Appends the maneuver text of the record; never clears text.
void composeManeuverText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity);

}  // namespace finnish
