// Road names, signposts and destination names, with their phonetic forms.
#pragma once

#include "guidance/utterance.h"
#include "numbers/road_number.h"

namespace finnish {

// Encloses a phonetic form of a name on both sides: ESC, "/", "+".
extern const LanglibChar kPhoneticMarker[4];

// Whether a road number is spoken with kRoadAllative "tielle" before it, or without
// (the words before it say "road" already, or the record approaches it).
enum class RoadWord : bool { Say, Omit };
// Whether the street item opens with ", " always, or only after a road number.
enum class StreetComma : bool { AfterRoadNumber, Always };

// The road number tokens with their compass token, then the street item, then the
// signpost item. 1 when anything was appended.
int addRoadNames(const Utterance* u, const RoadNumber* road, RoadWord roadWord, StreetComma streetComma);
// The parts of the names that follow the maneuver words, in the order they are spoken; each
// only for a record that has it. The opening: two commas before a road number, or the item
// before a street (", ", or empty where no separator is wanted).
void addNamesOpening(Utterance* u);
// The road number and its compass point.
void addNamesRoadNumber(Utterance* u);
// The street item, opening with ", " unless the opening gave it one.
void addNamesStreet(Utterance* u);
// The signpost item.
void addNamesSignpost(Utterance* u);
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
