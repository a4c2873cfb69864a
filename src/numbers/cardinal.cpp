#include "numbers/cardinal.h"

#include "interface/host_table.h"

namespace finnish {

void addSmallNumber(TokenList*, unsigned, NumberForm) {}
void addNumber(TokenList*, unsigned, NumberForm) {}
void addDigits(TokenList*, unsigned) {}
void addTwoDigitNumber(TokenList*, unsigned) {}

}  // namespace finnish
