#include "guidance/sequence.h"

#include "interface/host_table.h"

namespace finnish {

void addDistanceLeadIn(TokenList*, const GuideInstruction*) {}
void addFollowingInstruction(TokenList*, const GuideInstruction*) {}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsTokens(TokenList*, const GuideInstruction*,
                                                               unsigned) {
    return 0;
}
