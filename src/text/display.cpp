#include "text/display.h"

#include "interface/host_table.h"

namespace finnish {

const LanglibChar compassHeadingTexts[8][11] = {};

void composeManeuverText(const GuideInstruction*, LanglibChar*, unsigned) {}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsText(const GuideInstruction*, int, LanglibChar*,
                                                             unsigned) {
    return 0;
}
