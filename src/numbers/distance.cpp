#include "numbers/distance.h"

#include "interface/host_table.h"

namespace finnish {

void addDistance(TokenList*, const Distance*, NumberForm) {}
void addUnitWord(TokenList*, unsigned, bool, NumberForm) {}
void addMilesWithFraction(TokenList*, unsigned, unsigned, NumberForm) {}

}  // namespace finnish
