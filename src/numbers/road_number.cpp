#include "numbers/road_number.h"

#include "interface/host_table.h"
#include "numbers/cardinal.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

namespace {

constexpr LanglibChar kNumberSign = u'#';
constexpr LanglibChar kPointMark = u'.';
constexpr LanglibChar kQuoteMark = u'"';
constexpr LanglibChar kSlash = u'/';
constexpr LanglibChar kEndOfField = 0x0001;

constexpr int32_t kLargestValue = 2147483647;

bool isDigit(LanglibChar c) { return c >= u'0' && c <= u'9'; }
bool isLetter(LanglibChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Reads the run of digits at *cursor and leaves the cursor after it. A run too long for a
// signed 32-bit field keeps the leading digits that fit (2147483648 reads as 214748364,
// a run of twelve nines as 999999999); the digits after them are passed over, so the run
// still ends where the text's does and a point after it still opens a sub-number.
int32_t readDigitRun(const LanglibChar** cursor) {
    const LanglibChar* c = *cursor;
    int32_t value = 0;
    bool full = false;
    for (; isDigit(*c); ++c) {
        const int32_t digit = static_cast<int32_t>(*c - u'0');
        if (full || value > (kLargestValue - digit) / 10) {
            full = true;
            continue;
        }
        value = value * 10 + digit;
    }
    *cursor = c;
    return value;
}

// The letter token of an ASCII letter in either case, through the host's upper-casing;
// -1 for anything else.
int letterToken(LanglibChar letter) {
    const LanglibChar upper = toUpper(letter);
    if (upper < u'A' || upper > u'Z') return -1;
    return kLetterBase + (upper - u'A');
}

void addLetter(TokenList* list, LanglibChar letter) {
    const int token = letterToken(letter);
    if (token >= 0) addToken(list, token);
}

// Road numbers from 1 to 1000 and whole thousands are cardinals; 0 and the rest are digits.
bool isReadAsDigits(int32_t number) { return number == 0 || (number > 1000 && number % 1000 != 0); }

void addExitSubNumber(TokenList* list, unsigned subNumber) {
    if (subNumber <= 9) {
        addToken(list, kDigitBase + static_cast<int>(subNumber));
    } else {
        addTwoDigitNumber(list, subNumber);  // above 99 digit by digit
    }
}

}  // namespace

void parseRoadNumber(RoadNumber* road, const LanglibChar* source) {
    *road = kNoRoadNumber;
    const LanglibChar* c = source;
    if (*c == 0) return;
    if (*c == kNumberSign) ++c;
    if (isLetter(*c)) road->prefixLetter = *c;

    // A letter opens the text only when no second letter comes before the digits (Vt 4).
    const LanglibChar* scanStart = c;
    for (; *c != 0 && !isDigit(*c); ++c) {
        if (c != scanStart && isLetter(*c)) road->prefixLetter = 0;
    }
    if (*c == 0) return;

    road->number = readDigitRun(&c);
    if (*c == 0) return;

    if (*c == kPointMark || *c == kQuoteMark) {
        ++c;
        road->subNumber = readDigitRun(&c);
    }

    // Nothing after a slash or U+0001 belongs to this number (E18/E75).
    for (; *c != 0 && *c != kEndOfField && *c != kSlash; ++c) {
        if (isLetter(*c)) {
            road->suffixLetter = *c;
            return;
        }
    }
}

void addRoadNumber(TokenList* list, const RoadNumber* road, int roadWordSpoken) {
    if (road->number < 0) return;
    if (roadWordSpoken == 0) addToken(list, kRoadAllative);
    const int prefix = letterToken(road->prefixLetter);
    addToken(list, prefix >= 0 ? prefix : kMainRoadAllative);

    const unsigned number = static_cast<unsigned>(road->number);
    if (isReadAsDigits(road->number)) {
        addDigits(list, number);
    } else {
        addNumber(list, number, FORM_NOMINATIVE);
    }
    if (road->subNumber > 0) {
        addToken(list, kPoint);
        addDigits(list, static_cast<unsigned>(road->subNumber));
    }
    addLetter(list, road->suffixLetter);
}

void addExitNumber(TokenList* list, const RoadNumber* road) {
    if (road->number < 0) return;
    addLetter(list, road->prefixLetter);
    addNumber(list, static_cast<unsigned>(road->number), FORM_NOMINATIVE);
    if (road->subNumber > 0) {
        addToken(list, kPoint);
        addExitSubNumber(list, static_cast<unsigned>(road->subNumber));
    }
    addLetter(list, road->suffixLetter);
}

}  // namespace finnish
