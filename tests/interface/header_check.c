/* The public header is valid C, and each export's address has its typedef's type (an
 * incompatible pointer assignment is a warning in C, an error with -Werror). */
#include <finnish/langlib.h>

int langlibHeaderIsC(void) {
    GuideInstruction instruction;
    instruction.flags = FLAG_ROUNDABOUT | JUNCTION_FEATURE_MASK;
    return (int)sizeof instruction.roadNumber / (int)sizeof(LanglibChar);
}

int langlibTypedefsMatchInC(void) {
    int found = 1;
#define ASSIGN_EXPORT_TO_ITS_TYPEDEF(name, type, result, parameters) \
    {                                                                 \
        type address = langlib_##name;                                \
        found = found && address != 0;                                \
    }
    LANGLIB_FOR_EACH_EXPORT(ASSIGN_EXPORT_TO_ITS_TYPEDEF)
#undef ASSIGN_EXPORT_TO_ITS_TYPEDEF
    return found;
}
