// Distances with their unit words and mile fractions.
#pragma once

#include "numbers/cardinal.h"

namespace finnish {

// Speaks the distance in the given form. Never asks isDistanceNegligible: callers do.
void addDistance(TokenList* list, const Distance* distance, NumberForm form);
// One unit word or nothing; plural when the count is above one or has a decimal digit.
void addUnitWord(TokenList* list, unsigned unit, bool plural, NumberForm form);
// Whole miles and a fraction of a mile; the phrase carries the mile word.
void addMilesWithFraction(TokenList* list, unsigned whole, unsigned fraction, NumberForm form);

}  // namespace finnish
