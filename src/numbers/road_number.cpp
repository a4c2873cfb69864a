#include "numbers/road_number.h"

#include "interface/host_table.h"
#include "numbers/cardinal.h"

namespace finnish {

void parseRoadNumber(RoadNumber* road, const LanglibChar*) { *road = RoadNumber{-1, -1, 0, 0}; }
void addRoadNumber(TokenList*, const RoadNumber*, int) {}
void addExitNumber(TokenList*, const RoadNumber*) {}

}  // namespace finnish
