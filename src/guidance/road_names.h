// Road names, signposts and destination names, with their phonetic forms.
#pragma once

#include "guidance/guide_instruction.h"
#include "numbers/road_number.h"

namespace finnish {

// Encloses a phonetic form of a name on both sides: ESC, "/", "+".
extern const LanglibChar kPhoneticMarker[4];

// Road number tokens with compass token, then the street item, then the signpost item.
// 1 when anything was appended.
int addRoadNames(TokenList* list, const GuideInstruction* instruction, const RoadNumber* road,
                 int roadWordSpoken, bool leadingSeparator);
// At most one compass token for a one- or two-character road direction. 1 if added.
int addCompassSuffix(TokenList* list, const LanglibChar* suffixText);
// Makes destination empty, then writes the spoken form of the street name into it.
// destination is the start of a work buffer of kWorkBufferCapacity units; a longer name is cut.
void appendStreetName(LanglibChar* destination, const GuideInstruction* instruction);
// Appends the spoken form of the signpost text to a work buffer of kWorkBufferCapacity units,
// keeping as much as fits.
void appendSignpostText(LanglibChar* text, const GuideInstruction* instruction);
// ": ", the destination number and a space, the spoken destination name, into a buffer of
// 240 units; 1 for an arrival with a destination name, else 0 and an empty text.
int composeDestinationText(LanglibChar* text, const GuideInstruction* instruction);

}  // namespace finnish
