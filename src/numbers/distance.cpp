#include "numbers/distance.h"

#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

namespace {

// Unit words by unit code: genitive, nominative singular, nominative after a plural count.
struct UnitWords {
    TokenId genitive;
    TokenId singular;
    TokenId plural;
};

constexpr UnitWords kUnitWords[] = {
    {kKilometreGenitive, kKilometre, kKilometrePartitive},  // UNIT_KILOMETRE
    {kMetreGenitive, kMetrePartitive, kMetrePartitive},      // UNIT_METRE
    {kMileGenitive, kMile, kMilePartitive},                 // UNIT_MILE
    {kYardGenitive, kYardPartitive, kYardPartitive},         // UNIT_YARD
    {kFootGenitive, kFootPartitive, kFootPartitive},         // UNIT_FOOT
};

// A fraction phrase of one to three tokens.
struct FractionPhrase {
    unsigned length;
    TokenId tokens[3];
};

// Mile fraction phrases by fraction code: alone (nominative, genitive), then after whole
// miles (nominative, genitive). The nominative column serves forms 0 and 1, the genitive
// column forms 2 and 3. After whole miles an eighth keeps its own word: saying it as a
// quarter would give the driver a wrong distance.
struct FractionRow {
    FractionPhrase alone;
    FractionPhrase aloneGenitive;
    FractionPhrase afterWhole;
    FractionPhrase afterWholeGenitive;
};

constexpr FractionRow kFractions[] = {
    // 0: as FRACTION_EIGHTH
    {{2, {kOneEighth, kMilePartitive}}, {1, {kEighthMileGenitive}},
     {3, {kAnd, kOneEighth, kMilePartitive}}, {2, {kAnd, kEighthMileGenitive}}},
    // FRACTION_EIGHTH
    {{2, {kOneEighth, kMilePartitive}}, {1, {kEighthMileGenitive}},
     {3, {kAnd, kOneEighth, kMilePartitive}}, {2, {kAnd, kEighthMileGenitive}}},
    // FRACTION_QUARTER
    {{2, {kOneQuarter, kMilePartitive}}, {1, {kQuarterMileGenitive}},
     {1, {kAndAQuarterMile}}, {1, {kAndAQuarterMileGenitive}}},
    // FRACTION_THIRD
    {{2, {kOneThird, kMilePartitive}}, {1, {kThirdMileGenitive}},
     {1, {kAndAThirdMile}}, {1, {kAndAThirdMileGenitive}}},
    // FRACTION_HALF
    {{1, {kHalfMile}}, {1, {kHalfMileGenitive}},
     {1, {kAndAHalfMile}}, {2, {kAnd, kHalfMileGenitive}}},
    // FRACTION_TWO_THIRDS
    {{1, {kTwoThirdsMile}}, {1, {kTwoThirdsMileGenitive}},
     {1, {kAndTwoThirdsMile}}, {2, {kAnd, kTwoThirdsMileGenitive}}},
    // FRACTION_THREE_QUARTERS
    {{1, {kThreeQuartersMile}}, {1, {kThreeQuartersMileGenitive}},
     {1, {kAndThreeQuartersMile}}, {2, {kAnd, kThreeQuartersMileGenitive}}},
};

constexpr unsigned kUnitCount = sizeof kUnitWords / sizeof kUnitWords[0];
constexpr unsigned kFractionCount = sizeof kFractions / sizeof kFractions[0];

void addFractionPhrase(TokenList* list, const FractionPhrase& phrase) {
    for (unsigned i = 0; i < phrase.length; ++i) addToken(list, phrase.tokens[i]);
}

}  // namespace

void addUnitWord(TokenList* list, unsigned unit, bool plural, NumberForm form) {
    if (unit >= kUnitCount) return;
    const UnitWords& words = kUnitWords[unit];
    if (form == FORM_GENITIVE) {
        addToken(list, words.genitive);
    } else {
        addToken(list, plural ? words.plural : words.singular);
    }
}

void addMilesWithFraction(TokenList* list, unsigned whole, unsigned fraction, NumberForm form) {
    if (form > FORM_GENITIVE) return;
    if (whole != 0) addNumber(list, whole, form);
    if (fraction >= kFractionCount) return;
    const FractionRow& row = kFractions[fraction];
    const bool genitive = form >= FORM_FRACTION_GENITIVE;
    if (whole == 0) {
        addFractionPhrase(list, genitive ? row.aloneGenitive : row.alone);
        return;
    }
    addFractionPhrase(list, genitive ? row.afterWholeGenitive : row.afterWhole);
}

void addDistance(TokenList* list, const Distance* distance, NumberForm form) {
    unsigned format = distance->format;
    if (format == FORMAT_MILE_FRACTION && distance->unit != UNIT_MILE) format = FORMAT_WHOLE;
    switch (format) {
        case FORMAT_WHOLE:
            addNumber(list, distance->whole, form);
            addUnitWord(list, distance->unit, distance->whole > 1, form);
            return;
        case FORMAT_DECIMAL:
            addNumber(list, distance->whole, form);
            if (distance->decimal != 0) {
                addToken(list, kDecimalComma);
                addSmallNumber(list, distance->decimal, form);
            }
            addUnitWord(list, distance->unit, distance->whole > 1 || distance->decimal != 0, form);
            return;
        case FORMAT_MILE_FRACTION:
            addMilesWithFraction(list, distance->whole, distance->fraction, form);
            return;
        default:
            return;
    }
}

}  // namespace finnish
