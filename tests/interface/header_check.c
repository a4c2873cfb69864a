/* The public header is valid C. */
#include <finnish/langlib.h>

int langlibHeaderIsC(void) {
    GuideInstruction instruction;
    instruction.flags = FLAG_ROUNDABOUT | JUNCTION_FEATURE_MASK;
    return (int)sizeof instruction.roadNumber / (int)sizeof(LanglibChar);
}
