#include "guidance/junction.h"

#include "interface/host_table.h"

namespace finnish {

int addJunctionPhrase(TokenList*, const GuideInstruction*, bool*, bool*) { return 0; }
void addRoadTypePhrase(TokenList*, const GuideInstruction*, int, bool*, bool*) {}

}  // namespace finnish
