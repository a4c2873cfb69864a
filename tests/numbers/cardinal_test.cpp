// Cardinal numbers in the nominative and the genitive, digit runs and two-digit readings.
#include <climits>
#include <string>

#include "numbers/cardinal.h"
#include "numbers/token_ids.h"
#include "vocabulary/vocabulary.h"

using namespace testsupport;
using numbertest::Ids;
using finnish::NumberForm;

namespace {

struct NumberRow {
    unsigned n;
    Ids nominative;
    Ids genitive;
};

// n -> nominative (forms 0, 1, 2) and genitive (form 3) ids.
const NumberRow kNumbers[] = {
    {0, {}, {}},
    {1, {1 /* yksi */}, {70 /* yhden */}},
    {10, {10 /* kymmenen */}, {10 /* kymmenen */}},
    {11, {11 /* yksitoista */}, {76 /* yhdentoista */}},
    {16, {16 /* kuusitoista */}, {81 /* kuudentoista */}},
    {17, {17 /* seitsemäntoista */}, {17}},
    {20, {20 /* kaksikymmentä */}, {71 /* kahden */, 10 /* kymmenen */}},
    {21, {20, 1}, {71, 10, 70 /* yhden */}},
    {50, {23 /* viisikymmentä */}, {74 /* viiden */, 10}},
    {55, {23, 5}, {74, 10, 74}},
    {70, {25 /* seitsemänkymmentä */}, {7 /* seitsemän */, 10}},
    {75, {25, 5}, {7, 10, 74}},
    {99, {27, 9}, {9 /* yhdeksän */, 10, 9}},
    {100, {38 /* sata */}, {28 /* sadan */}},
    {150, {38, 23}, {28, 49 /* viidenkymmenen */}},
    {153, {38, 23, 3}, {28, 49, 72 /* kolmen */}},
    {999, {46 /* yhdeksänsataa */, 27, 9}, {36 /* yhdeksänsadan */, 9, 10, 9}},
    {1000, {47 /* tuhat */}, {37 /* tuhannen */}},
    {1050, {47, 23}, {37, 49}},
    {1999, {47, 46, 27, 9}, {37, 36, 9, 10, 9}},
    {2000, {2, 48 /* tuhatta */}, {71, 37}},
    {2050, {2, 48, 23}, {71, 37, 49}},
    {12345, {12, 48, 40 /* kolmesataa */, 22, 5}, {77 /* kahdentoista */, 37, 30 /* kolmensadan */, 73, 10, 74}},
    {19999, {19, 48, 46, 27, 9}, {19, 37, 36, 9, 10, 9}},
    // A count of thousands of 20 or more is itself a number in the same case.
    {20000, {20, 48}, {71, 10, 37}},
    {21000, {20, 1, 48}, {71, 10, 70, 37}},
    {150000, {38, 23, 48}, {28, 49, 37}},
    {999999, {46, 27, 9, 48, 46, 27, 9}, {36, 9, 10, 9, 37, 36, 9, 10, 9}},
    // From a million up, digit by digit in every case.
    {1000000, {1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}},
    {UINT_MAX, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}},
};

class Cardinal : public ModuleTest {};

TEST_F(Cardinal, NumbersInBothCases) {
    for (const NumberRow& row : kNumbers) {
        SCOPED_TRACE(row.n);
        // Forms 0 and 2 and an unknown form all read as the nominative.
        for (NumberForm form : {0u, FORM_NOMINATIVE, FORM_FRACTION_GENITIVE, 4u, UINT_MAX}) {
            SCOPED_TRACE(form);
            clear();
            finnish::addNumber(list, row.n, form);
            EXPECT_IDS(list, row.nominative);
        }
        clear();
        finnish::addNumber(list, row.n, FORM_GENITIVE);
        EXPECT_IDS(list, row.genitive);
    }
}

TEST_F(Cardinal, SmallNumbersAreOneWordAndZeroIsSpoken) {
    const NumberRow rows[] = {
        {0, {0 /* nolla */}, {0}},
        {6, {6 /* kuusi */}, {75 /* kuuden */}},
        {7, {7}, {7}},
        {12, {12}, {77 /* kahdentoista */}},
        {19, {19}, {19}},
        // Above 19: as addNumber in the same case.
        {25, {20, 5}, {71, 10, 74}},
        {3000, {3, 48}, {72, 37}},
    };
    for (const NumberRow& row : rows) {
        SCOPED_TRACE(row.n);
        clear();
        finnish::addSmallNumber(list, row.n, FORM_NOMINATIVE);
        EXPECT_IDS(list, row.nominative);
        clear();
        finnish::addSmallNumber(list, row.n, FORM_GENITIVE);
        EXPECT_IDS(list, row.genitive);
    }
}

TEST_F(Cardinal, DigitsAndTwoDigitNumbers) {
    struct Row {
        unsigned n;
        Ids digits;
        Ids twoDigits;
    };
    const Row rows[] = {
        {0, {0}, {0}},
        {5, {5}, {0, 5}},
        {7, {7}, {0, 7}},
        {10, {1, 0}, {10}},
        {19, {1, 9}, {19}},
        {40, {4, 0}, {22 /* neljäkymmentä */}},
        {47, {4, 7}, {22, 7}},
        {90, {9, 0}, {27}},
        // Above 99 the two-digit reading falls back to digits.
        {100, {1, 0, 0}, {1, 0, 0}},
        {1009, {1, 0, 0, 9}, {1, 0, 0, 9}},
        {UINT_MAX, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.n);
        clear();
        finnish::addDigits(list, row.n);
        EXPECT_IDS(list, row.digits);
        clear();
        finnish::addTwoDigitNumber(list, row.n);
        EXPECT_IDS(list, row.twoDigits);
    }
}

// Finnish cardinals as written, composed from the number words alone.
struct Speller {
    const char16_t* units[10];
    const char16_t* hundred;      // 100
    const char16_t* hundreds;     // after a multiplier
    const char16_t* tens;         // after a multiplier
    const char16_t* thousand;     // 1000
    const char16_t* thousands;    // after a multiplier

    void appendBelowThousand(std::u16string& out, unsigned n) const {
        const unsigned h = n / 100;
        if (h == 1) out += hundred;
        if (h > 1) (out += units[h]) += hundreds;
        const unsigned r = n % 100;
        if (r == 10) {
            out += u"kymmenen";
        } else if (r > 10 && r < 20) {
            (out += units[r - 10]) += u"toista";
        } else {
            if (r >= 20) (out += units[r / 10]) += tens;
            out += units[r % 10];
        }
    }

    void spell(std::u16string& out, unsigned n) const {
        out.clear();
        const unsigned t = n / 1000;
        if (t == 1) out += thousand;
        if (t > 1) {
            appendBelowThousand(out, t);
            out += thousands;
        }
        appendBelowThousand(out, n % 1000);
    }
};

const Speller kNominative = {
    {u"", u"yksi", u"kaksi", u"kolme", u"neljä", u"viisi", u"kuusi", u"seitsemän", u"kahdeksan", u"yhdeksän"},
    u"sata", u"sataa", u"kymmentä", u"tuhat", u"tuhatta"};
const Speller kGenitive = {
    {u"", u"yhden", u"kahden", u"kolmen", u"neljän", u"viiden", u"kuuden", u"seitsemän", u"kahdeksan", u"yhdeksän"},
    u"sadan", u"sadan", u"kymmenen", u"tuhannen", u"tuhannen"};

void joinTexts(std::u16string& out, const TokenList* list) {
    out.clear();
    for (int i = 0; i < list->count; ++i) {
        const subhost::Item& item = list->items[i];
        if (item.kind != subhost::ItemKind::Token) {
            out += u"<not a token>";
            continue;
        }
        out += finnish::kVocabulary[item.value] + 1;  // without the leading space
    }
}

// Every value up to 999 999 spells the number in both cases. Zero adds nothing, and the
// speller spells it empty: callers that speak a lone zero use addSmallNumber.
TEST_F(Cardinal, EveryValueBelowAMillionSpellsTheNumber) {
    struct Case {
        NumberForm form;
        const Speller* speller;
    };
    for (const Case& c : {Case{FORM_NOMINATIVE, &kNominative}, Case{FORM_GENITIVE, &kGenitive}}) {
        int failures = 0;
        std::u16string expected, actual;
        for (unsigned n = 0; n <= 999999 && failures < 10; ++n) {
            clear();
            finnish::addNumber(list, n, c.form);
            c.speller->spell(expected, n);
            joinTexts(actual, list);
            if (actual != expected) {
                ++failures;
                ADD_FAILURE() << n << " in form " << c.form << ": expected " << subhost::toUtf8(expected)
                              << ", got " << subhost::toUtf8(actual);
            }
        }
    }
}

}  // namespace
