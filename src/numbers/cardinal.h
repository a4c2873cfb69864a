// Finnish cardinal numbers in the nominative and the genitive, digit runs.
#pragma once

#include <finnish/langlib.h>

namespace finnish {

// Grammatical form of numbers and distances: FORM_NOMINATIVE (0 behaves as 1),
// FORM_FRACTION_GENITIVE (genitive mile fractions only) and FORM_GENITIVE.
using NumberForm = unsigned;

// One number word for 0 to 19 (0 is "nolla"); above 19 as addNumber in the same form.
void addSmallNumber(TokenList* list, unsigned n, NumberForm form);
// A cardinal, most significant part first; 0 adds nothing. Up to 999 999 as words,
// from a million up digit by digit.
void addNumber(TokenList* list, unsigned n, NumberForm form);
// Every decimal digit of n as its own word.
void addDigits(TokenList* list, unsigned n);
// 0 to 99, with a leading "nolla" below 10; above 99 digit by digit.
void addTwoDigitNumber(TokenList* list, unsigned n);

}  // namespace finnish
