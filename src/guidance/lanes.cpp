#include "guidance/lanes.h"

#include "interface/host_table.h"

namespace finnish {

int addLaneGuidance(TokenList*, const GuideInstruction*) { return 0; }

}  // namespace finnish
