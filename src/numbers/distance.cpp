#include "numbers/distance.h"

#include "interface/host_table.h"

namespace finnish {

namespace {

constexpr int kDecimalComma = 82;  // pilkku

// Unit words by unit code: genitive, nominative singular, nominative after a plural count.
struct UnitWords {
    int genitive;
    int singular;
    int plural;
};

constexpr UnitWords kUnitWords[] = {
    {84 /* kilometrin */, 85 /* kilometri */, 86 /* kilometriä */},  // UNIT_KILOMETRE
    {87 /* metrin */, 88 /* metriä */, 88 /* metriä */},              // UNIT_METRE
    {89 /* mailin */, 90 /* maili */, 91 /* mailia */},               // UNIT_MILE
    {92 /* jaardin */, 93 /* jaardia */, 93 /* jaardia */},           // UNIT_YARD
    {94 /* jalan */, 95 /* jalkaa */, 95 /* jalkaa */},               // UNIT_FOOT
};

// A fraction phrase of one to three tokens.
struct FractionPhrase {
    unsigned length;
    int tokens[3];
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
    {{2, {312 /* kahdeksasosa */, 91 /* mailia */}}, {1, {96 /* kahdeksasosamailin */}},
     {3, {256 /* ja */, 312 /* kahdeksasosa */, 91 /* mailia */}}, {2, {256 /* ja */, 96 /* kahdeksasosamailin */}}},
    // FRACTION_EIGHTH
    {{2, {312 /* kahdeksasosa */, 91 /* mailia */}}, {1, {96 /* kahdeksasosamailin */}},
     {3, {256 /* ja */, 312 /* kahdeksasosa */, 91 /* mailia */}}, {2, {256 /* ja */, 96 /* kahdeksasosamailin */}}},
    // FRACTION_QUARTER
    {{2, {313 /* neljäsosa */, 91 /* mailia */}}, {1, {97 /* neljännesmailin */}},
     {1, {106 /* ja yksi neljännesosa mailia */}}, {1, {105 /* ja yhden neljännesosa mailin */}}},
    // FRACTION_THIRD
    {{2, {314 /* kolmasosa */, 91 /* mailia */}}, {1, {98 /* kolmannesmailin */}},
     {1, {108 /* ja yksi kolmasosamailia */}}, {1, {107 /* ja yhden kolmasosamailin */}}},
    // FRACTION_HALF
    {{1, {100 /* puoli mailia */}}, {1, {99 /* puolen mailin */}},
     {1, {109 /* ja puoli mailia */}}, {2, {256 /* ja */, 99 /* puolen mailin */}}},
    // FRACTION_TWO_THIRDS
    {{1, {102 /* kaksi kolmasosa mailia */}}, {1, {101 /* kahden kolmannesmailin */}},
     {1, {110 /* ja kaksi kolmannesmailia */}}, {2, {256 /* ja */, 101 /* kahden kolmannesmailin */}}},
    // FRACTION_THREE_QUARTERS
    {{1, {104 /* kolme neljäsosa mailia */}}, {1, {103 /* kolmen neljännesmailin */}},
     {1, {111 /* ja kolme neljäsosamailia */}}, {2, {256 /* ja */, 103 /* kolmen neljännesmailin */}}},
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
