// The display line of a guidance instruction.
#pragma once

#include <finnish/langlib.h>

namespace finnish {

// Headings north, south, east, west, north-east, north-west, south-east, south-west,
// each in a fixed field of 11 units; row direction - 5.
extern const LanglibChar compassHeadingTexts[8][11];

// Appends the maneuver text of the record; never clears text.
void composeManeuverText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity);

}  // namespace finnish
