// The maneuver phrase: what the driver is to do, then on request where it leads.
#pragma once

#include "guidance/utterance.h"

namespace finnish {

enum class Names : bool { Without, With };
// The maneuver words of the record, and with Names::With the names part after them.
// Nonzero when road names were appended at its end (only with Names::With; also kept in
// u->endedInNames). When the maneuver words name the road themselves (an entry onto a
// numbered road, the road a follow-the-signs, approaching or route-joins record heads
// for), u->namesSaid is set and no names part follows.
int addManeuverPhrase(Utterance* u, Names names);
// The maneuver words alone: what the driver is to do, by the record's type.
void addManeuverWords(Utterance* u);
void addTurnPhrase(Utterance* u);
// The arrival words; a chained arrival has forms of its own.
enum class Arrival : bool { First, Chained };
void addArrivalPhrase(Utterance* u, Arrival arrival);
// Where a follow-the-signs, approaching or route-joins record leads: its road names
// (u->namesSaid), else exactly one road feature word, the motorway when no flag names one.
enum class Heading : bool { Towards, Approaching };
void addRoadTypePhrase(Utterance* u, Heading heading);

}  // namespace finnish
