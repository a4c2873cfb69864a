#include "guidance/maneuver.h"

#include "interface/host_table.h"

namespace finnish {

int addManeuverPhrase(TokenList*, const GuideInstruction*, int, bool*, bool*) { return 0; }
void addTurnPhrase(TokenList*, const GuideInstruction*) {}
void addArrivalPhrase(TokenList*, unsigned, int, int) {}

}  // namespace finnish
