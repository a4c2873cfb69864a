#include "numbers/cardinal.h"

#include <cstdint>

#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

namespace {

// From a million up a value is read digit by digit.
constexpr unsigned kFirstDigitByDigit = 1000000u;

bool isGenitive(NumberForm form) { return form == FORM_GENITIVE; }

// Quotients by 10, 100 and 1000 as a multiplication and a shift, exact for every 32-bit
// value. Written out because GCC turns a division it expects to run rarely into a call of
// the run-time library on ARM, which the module does not link.
constexpr unsigned quotient10(unsigned n) { return static_cast<unsigned>((uint64_t{n} * 0xCCCCCCCDu) >> 35); }
constexpr unsigned quotient100(unsigned n) { return static_cast<unsigned>((uint64_t{n} * 0x51EB851Fu) >> 37); }
constexpr unsigned quotient1000(unsigned n) { return static_cast<unsigned>((uint64_t{n} * 0x10624DD3u) >> 38); }
static_assert(quotient10(4294967295u) == 429496729u && quotient100(4294967295u) == 42949672u &&
                  quotient1000(4294967295u) == 4294967u && quotient10(99) == 9 && quotient100(999) == 9 &&
                  quotient1000(999999) == 999,
              "the quotients are exact");

// 1 to 19 as one word.
void addUnits(TokenList* list, unsigned n, NumberForm form) {
    if (isGenitive(form) && n >= 1 && n <= 6) {
        addToken(list, kGenitiveBase + static_cast<int>(n));
        return;
    }
    if (isGenitive(form) && n >= 11 && n <= 16) {
        addToken(list, kTeenGenitiveBase + static_cast<int>(n));
        return;
    }
    addToken(list, kDigitBase + static_cast<int>(n));  // "yksi" .. "yhdeksäntoista"; 7-10, 17-19 serve both cases
}

// The count of thousands (2 to 999) and the thousand word after it.
void addThousands(TokenList* list, unsigned thousands, NumberForm form) {
    if (thousands < 2) {
        addToken(list, isGenitive(form) ? kThousandGenitive : kThousand);
        return;
    }
    if (thousands <= 19) {
        addSmallNumber(list, thousands, form);
    } else {
        addNumber(list, thousands, form);  // 21 000: kaksikymmentä yksi tuhatta
    }
    addToken(list, isGenitive(form) ? kThousandGenitive : kThousandPartitive);
}

// 20 to 99 without the units; 50 to 59 after a higher part is one genitive word.
void addTens(TokenList* list, unsigned n, NumberForm form, bool higherSpoken) {
    const unsigned tens = quotient10(n);
    if (!isGenitive(form)) {
        addToken(list, kTensBase + static_cast<int>(tens));
        return;
    }
    if (higherSpoken && tens == 5) {
        addToken(list, kFiftyGenitive);
        return;
    }
    // The genitive of the tens digit, then "kymmenen": kahden kymmenen, seitsemän kymmenen.
    addToken(list, tens < 7 ? kGenitiveBase + static_cast<int>(tens) : kDigitBase + static_cast<int>(tens));
    addToken(list, kTen);
}

}  // namespace

void addSmallNumber(TokenList* list, unsigned n, NumberForm form) {
    if (n > 19) {
        addNumber(list, n, form);
        return;
    }
    if (n == 0) {
        addToken(list, kZero);
        return;
    }
    addUnits(list, n, form);
}

// Up to 999 999 in the given case, the count of thousands spoken in the same case
// (150 000 in the genitive: sadan viidenkymmenen tuhannen). From a million up the
// value is read digit by digit, which never leaves the vocabulary.
void addNumber(TokenList* list, unsigned n, NumberForm form) {
    if (n >= kFirstDigitByDigit) {
        addDigits(list, n);
        return;
    }
    bool higherSpoken = false;
    if (n >= 1000) {
        const unsigned thousands = quotient1000(n);
        addThousands(list, thousands, form);
        n -= thousands * 1000;
        higherSpoken = true;
    }
    if (n >= 100) {
        const unsigned hundreds = quotient100(n);
        addToken(list, (isGenitive(form) ? kHundredGenitiveBase : kHundredBase) + static_cast<int>(hundreds));
        n -= hundreds * 100;
        higherSpoken = true;
    }
    if (n >= 20) {
        addTens(list, n, form, higherSpoken);
        n -= quotient10(n) * 10;
    }
    if (n != 0) addUnits(list, n, form);
}

void addDigits(TokenList* list, unsigned n) {
    // At most ten digits, taken from the lowest and said from the highest.
    int digits[10];
    int count = 0;
    do {
        const unsigned rest = quotient10(n);
        digits[count++] = static_cast<int>(n - rest * 10);
        n = rest;
    } while (n != 0);
    while (count > 0) addToken(list, kDigitBase + digits[--count]);
}

void addTwoDigitNumber(TokenList* list, unsigned n) {
    if (n > 99) {
        addDigits(list, n);
        return;
    }
    if (n < 10) {
        addToken(list, kZero);
        if (n != 0) addToken(list, kDigitBase + static_cast<int>(n));
        return;
    }
    if (n < 20) {
        addToken(list, kDigitBase + static_cast<int>(n));  // "kymmenen" .. "yhdeksäntoista"
        return;
    }
    const unsigned tens = quotient10(n);
    addToken(list, kTensBase + static_cast<int>(tens));
    if (n != tens * 10) addToken(list, kDigitBase + static_cast<int>(n - tens * 10));
}

}  // namespace finnish
