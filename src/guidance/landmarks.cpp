#include "guidance/landmarks.h"

#include "interface/host_table.h"

namespace finnish {

const LandmarkCategoryRow landmarkCategoryTable[kLandmarkCategoryCount] = {};

unsigned landmarkCategory(const Landmark* landmark) { return landmark->category; }
void addLandmarkPhrase(TokenList*, const GuideInstruction*, bool*) {}

}  // namespace finnish
