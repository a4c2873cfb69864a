#include "numbers/cardinal.h"

#include "interface/host_table.h"

namespace finnish {

namespace {

// Bases of the number runs of the vocabulary.
constexpr int kGenitiveUnitBase = 69;      // 69 + 1..6: 70 "yhden" .. 75 "kuuden"
constexpr int kGenitiveTeenBase = 65;      // 65 + 11..16: 76 "yhdentoista" .. 81 "kuudentoista"
constexpr int kNominativeTensBase = 18;    // 18 + 2..9: 20 "kaksikymmentä" .. 27 "yhdeksänkymmentä"
constexpr int kNominativeHundredBase = 37; // 37 + 1..9: 38 "sata" .. 46 "yhdeksänsataa"
constexpr int kGenitiveHundredBase = 27;   // 27 + 1..9: 28 "sadan" .. 36 "yhdeksänsadan"

constexpr int kZero = 0;                 // nolla
constexpr int kTen = 10;                 // kymmenen
constexpr int kThousandGenitive = 37;    // tuhannen
constexpr int kThousand = 47;            // tuhat
constexpr int kThousandPartitive = 48;   // tuhatta
constexpr int kFiftyGenitive = 49;       // viidenkymmenen

// From a million up a value is read digit by digit.
constexpr unsigned kFirstDigitByDigit = 1000000u;

bool isGenitive(NumberForm form) { return form == FORM_GENITIVE; }

// 1 to 19 as one word.
void addUnits(TokenList* list, unsigned n, NumberForm form) {
    if (isGenitive(form) && n >= 1 && n <= 6) {
        addToken(list, static_cast<int>(n) + kGenitiveUnitBase);
        return;
    }
    if (isGenitive(form) && n >= 11 && n <= 16) {
        addToken(list, static_cast<int>(n) + kGenitiveTeenBase);
        return;
    }
    addToken(list, static_cast<int>(n));  // 1 "yksi" .. 19 "yhdeksäntoista"; 7-10, 17-19 serve both cases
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
    const unsigned tens = n / 10;
    if (!isGenitive(form)) {
        addToken(list, static_cast<int>(tens) + kNominativeTensBase);
        return;
    }
    if (higherSpoken && tens == 5) {
        addToken(list, kFiftyGenitive);
        return;
    }
    // The genitive of the tens digit, then "kymmenen": kahden kymmenen, seitsemän kymmenen.
    addToken(list, tens < 7 ? static_cast<int>(tens) + kGenitiveUnitBase : static_cast<int>(tens));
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
        addThousands(list, n / 1000, form);
        n %= 1000;
        higherSpoken = true;
    }
    if (n >= 100) {
        const int hundreds = static_cast<int>(n / 100);
        addToken(list, hundreds + (isGenitive(form) ? kGenitiveHundredBase : kNominativeHundredBase));
        n %= 100;
        higherSpoken = true;
    }
    if (n >= 20) {
        addTens(list, n, form, higherSpoken);
        n %= 10;
    }
    if (n != 0) addUnits(list, n, form);
}

void addDigits(TokenList* list, unsigned n) {
    // At most ten digits, taken from the lowest and said from the highest.
    int digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<int>(n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) addToken(list, digits[--count]);  // 0 "nolla" .. 9 "yhdeksän"
}

void addTwoDigitNumber(TokenList* list, unsigned n) {
    if (n > 99) {
        addDigits(list, n);
        return;
    }
    if (n < 10) {
        addToken(list, kZero);
        if (n != 0) addToken(list, static_cast<int>(n));
        return;
    }
    if (n < 20) {
        addToken(list, static_cast<int>(n));  // 10 "kymmenen" .. 19 "yhdeksäntoista"
        return;
    }
    addToken(list, static_cast<int>(n / 10) + kNominativeTensBase);
    if (n % 10 != 0) addToken(list, static_cast<int>(n % 10));
}

}  // namespace finnish
