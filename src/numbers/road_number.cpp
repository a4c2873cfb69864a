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

// A text field read up to its terminator or to the end of the field, whichever comes
// first: a field the host filled to the last unit without a terminator is read as if one
// followed it.
struct FieldCursor {
    const LanglibChar* at;
    const LanglibChar* end;
    LanglibChar unit() const { return at != end ? *at : 0; }
};

// Reads the run of digits at the cursor and leaves the cursor after it. A run too long for
// a signed 32-bit field keeps the leading digits that fit (2147483648 reads as 214748364,
// a run of twelve nines as 999999999); the digits after them are passed over, so the run
// still ends where the text's does and a point after it still opens a sub-number.
int32_t readDigitRun(FieldCursor* cursor) {
    int32_t value = 0;
    bool full = false;
    for (; isDigit(cursor->unit()); ++cursor->at) {
        const int32_t digit = static_cast<int32_t>(*cursor->at - u'0');
        // value * 10 + digit fits: compared with the largest value's leading digits and its
        // last one, no division per digit.
        const bool fits = value < kLargestValue / 10 || (value == kLargestValue / 10 && digit <= kLargestValue % 10);
        if (full || !fits) {
            full = true;
            continue;
        }
        value = value * 10 + digit;
    }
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

void parseRoadNumber(RoadNumber* road, const LanglibChar* source, size_t size) {
    *road = kNoRoadNumber;
    FieldCursor c{source, source + size};
    if (c.unit() == 0) return;
    if (c.unit() == kNumberSign) ++c.at;
    if (isLetter(c.unit())) road->prefixLetter = c.unit();

    // A letter opens the text only when no second letter comes before the digits (Vt 4).
    const LanglibChar* scanStart = c.at;
    for (; c.unit() != 0 && !isDigit(c.unit()); ++c.at) {
        if (c.at != scanStart && isLetter(c.unit())) road->prefixLetter = 0;
    }
    if (c.unit() == 0) return;

    road->number = readDigitRun(&c);
    if (c.unit() == 0) return;

    if (c.unit() == kPointMark || c.unit() == kQuoteMark) {
        ++c.at;
        road->subNumber = readDigitRun(&c);
    }

    // Nothing after a slash or U+0001 belongs to this number (E18/E75).
    for (LanglibChar unit = c.unit(); unit != 0 && unit != kEndOfField && unit != kSlash; unit = c.unit()) {
        if (isLetter(unit)) {
            road->suffixLetter = unit;
            return;
        }
        ++c.at;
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
