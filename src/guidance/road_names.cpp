#include "guidance/road_names.h"

#include "interface/host_table.h"

namespace finnish {

const LanglibChar kPhoneticMarker[4] = {0x1B, u'/', u'+', 0};

int addRoadNames(TokenList*, const GuideInstruction*, const RoadNumber*, int, bool) { return 0; }
int addCompassSuffix(TokenList*, const LanglibChar*) { return 0; }
void appendStreetName(LanglibChar* destination, const GuideInstruction*) { destination[0] = 0; }
void appendSignpostText(LanglibChar*, const GuideInstruction*) {}
int composeDestinationText(LanglibChar* text, const GuideInstruction*) {
    text[0] = 0;
    return 0;
}

}  // namespace finnish
