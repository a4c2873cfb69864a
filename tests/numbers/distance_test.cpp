// Distances: whole counts, one decimal digit, miles with fractions, the unit words.
#include <climits>

#include "numbers/distance.h"
#include "numbers/token_ids.h"

using namespace testsupport;
using numbertest::Ids;
using numbertest::idsOf;
using finnish::NumberForm;

namespace {

struct DistanceRow {
    Distance distance;  // format, unit, whole, decimal, fraction
    NumberForm form;
    Ids items;
};

const DistanceRow kDistances[] = {
    {{0, 0, 1, 0, 0}, 1, {1 /* yksi */, 85 /* kilometri */}},
    {{0, 0, 2, 0, 0}, 1, {2 /* kaksi */, 86 /* kilometriä */}},
    {{0, 0, 2, 0, 0}, 3, {71 /* kahden */, 84 /* kilometrin */}},
    {{0, 1, 1, 0, 0}, 1, {1 /* yksi */, 88 /* metriä */}},
    {{0, 1, 300, 0, 0}, 3, {30 /* kolmensadan */, 87 /* metrin */}},
    {{0, 1, 250, 0, 0}, 2, {39 /* kaksisataa */, 23 /* viisikymmentä */, 88 /* metriä */}},
    {{0, 4, 2500, 0, 0}, 1, {2 /* kaksi */, 48 /* tuhatta */, 42 /* viisisataa */, 95 /* jalkaa */}},
    {{0, 0, 0, 0, 0}, 1, {85 /* kilometri */}},
    {{0, 7, 3, 0, 0}, 1, {3 /* kolme */}},
    {{1, 0, 1, 5, 0}, 1, {1 /* yksi */, 82 /* pilkku */, 5 /* viisi */, 86 /* kilometriä */}},
    {{1, 0, 1, 5, 0}, 3, {70 /* yhden */, 82 /* pilkku */, 74 /* viiden */, 84 /* kilometrin */}},
    {{1, 0, 1, 0, 0}, 1, {1 /* yksi */, 85 /* kilometri */}},
    {{1, 0, 0, 5, 0}, 1, {82 /* pilkku */, 5 /* viisi */, 86 /* kilometriä */}},
    {{2, 2, 0, 0, 4}, 1, {100 /* puoli mailia */}},
    {{2, 2, 0, 0, 4}, 3, {99 /* puolen mailin */}},
    {{2, 2, 2, 0, 4}, 1, {2 /* kaksi */, 109 /* ja puoli mailia */}},
    {{2, 2, 2, 0, 4}, 2, {2 /* kaksi */, 256 /* ja */, 99 /* puolen mailin */}},
    {{2, 2, 2, 0, 4}, 3, {71 /* kahden */, 256 /* ja */, 99 /* puolen mailin */}},
    // An eighth after whole miles is an eighth, not a quarter.
    {{2, 2, 1, 0, 1}, 3, {70 /* yhden */, 256 /* ja */, 96 /* kahdeksasosamailin */}},
    {{2, 2, 0, 0, 0}, 1, {312 /* kahdeksasosa */, 91 /* mailia */}},
    {{2, 0, 3, 0, 4}, 1, {3 /* kolme */, 86 /* kilometriä */}},
    {{2, 2, 2, 0, 9}, 1, {2 /* kaksi */}},
    {{3, 0, 5, 0, 0}, 1, {}},
    // Beyond the usual ranges: a count of thousands in the same case, a decimal as one number.
    {{0, 1, 0, 0, 0}, 3, {87 /* metrin */}},
    {{2, 1, 1, 0, 4}, 1, {1 /* yksi */, 88 /* metriä */}},
    {{0, 0, 25000, 0, 0}, 3, {71 /* kahden */, 10 /* kymmenen */, 74 /* viiden */, 37 /* tuhannen */, 84}},
    {{1, 0, 2, 12, 0}, 3, {71 /* kahden */, 82 /* pilkku */, 77 /* kahdentoista */, 84}},
    {{1, 0, 2, 25, 0}, 1, {2, 82 /* pilkku */, 20 /* kaksikymmentä */, 5 /* viisi */, 86}},
};

class Distances : public ModuleTest {};

TEST_F(Distances, WorkedExamples) {
    for (const DistanceRow& row : kDistances) {
        const Distance& d = row.distance;
        SCOPED_TRACE(::testing::Message() << "format " << d.format << " unit " << d.unit << " whole " << d.whole
                                          << " decimal " << d.decimal << " fraction " << d.fraction << " form "
                                          << row.form);
        clear();
        finnish::addDistance(list, &d, row.form);
        EXPECT_IDS(list, row.items);
    }
}

TEST_F(Distances, UnitWordsByCaseAndCount) {
    struct Row {
        unsigned unit;
        Ids genitive, singular, plural;
    };
    const Row rows[] = {
        {UNIT_KILOMETRE, {84 /* kilometrin */}, {85 /* kilometri */}, {86 /* kilometriä */}},
        {UNIT_METRE, {87 /* metrin */}, {88 /* metriä */}, {88}},
        {UNIT_MILE, {89 /* mailin */}, {90 /* maili */}, {91 /* mailia */}},
        {UNIT_YARD, {92 /* jaardin */}, {93 /* jaardia */}, {93}},
        {UNIT_FOOT, {94 /* jalan */}, {95 /* jalkaa */}, {95}},
        {5, {}, {}, {}},
        {UINT_MAX, {}, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        for (bool plural : {false, true}) {
            clear();
            finnish::addUnitWord(list, row.unit, plural, FORM_GENITIVE);
            EXPECT_IDS(list, row.genitive);
        }
        for (NumberForm form : {0u, FORM_NOMINATIVE, FORM_FRACTION_GENITIVE, 4u}) {
            clear();
            finnish::addUnitWord(list, row.unit, false, form);
            EXPECT_IDS(list, row.singular);
            clear();
            finnish::addUnitWord(list, row.unit, true, form);
            EXPECT_IDS(list, row.plural);
        }
    }
}

// Every fraction alone and after whole miles; forms 0 and 1 read alike, so do 2 and 3
// (apart from the count before the fraction).
TEST_F(Distances, MileFractions) {
    struct Row {
        unsigned fraction;
        Ids alone, aloneGenitive, afterOne, afterOneGenitive;
    };
    const Row rows[] = {
        {0, {312 /* kahdeksasosa */, 91 /* mailia */}, {96 /* kahdeksasosamailin */},
         {256 /* ja */, 312 /* kahdeksasosa */, 91 /* mailia */}, {256 /* ja */, 96 /* kahdeksasosamailin */}},
        {1, {312, 91}, {96}, {256, 312, 91}, {256, 96}},
        {2, {313 /* neljäsosa */, 91}, {97 /* neljännesmailin */}, {106 /* ja yksi neljännesosa mailia */},
         {105 /* ja yhden neljännesosa mailin */}},
        {3, {314 /* kolmasosa */, 91}, {98 /* kolmannesmailin */}, {108 /* ja yksi kolmasosamailia */},
         {107 /* ja yhden kolmasosamailin */}},
        {4, {100 /* puoli mailia */}, {99 /* puolen mailin */}, {109 /* ja puoli mailia */}, {256, 99}},
        {5, {102 /* kaksi kolmasosa mailia */}, {101 /* kahden kolmannesmailin */},
         {110 /* ja kaksi kolmannesmailia */}, {256, 101}},
        {6, {104 /* kolme neljäsosa mailia */}, {103 /* kolmen neljännesmailin */},
         {111 /* ja kolme neljäsosamailia */}, {256, 103}},
        {7, {}, {}, {}, {}},
        {UINT_MAX, {}, {}, {}, {}},
    };
    auto after = [](int count, const Ids& phrase) {
        Ids ids{count};
        ids.insert(ids.end(), phrase.begin(), phrase.end());
        return ids;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fraction);
        const Ids expected[4][2] = {
            {row.alone, after(1 /* yksi */, row.afterOne)},
            {row.alone, after(1 /* yksi */, row.afterOne)},
            {row.aloneGenitive, after(1 /* yksi */, row.afterOneGenitive)},
            {row.aloneGenitive, after(70 /* yhden */, row.afterOneGenitive)},
        };
        for (NumberForm form = 0; form <= FORM_GENITIVE; ++form) {
            SCOPED_TRACE(form);
            clear();
            finnish::addMilesWithFraction(list, 0, row.fraction, form);
            EXPECT_IDS(list, expected[form][0]);
            clear();
            finnish::addMilesWithFraction(list, 1, row.fraction, form);
            EXPECT_IDS(list, expected[form][1]);
        }
        // An unknown form says nothing for miles with a fraction, not even the count.
        clear();
        finnish::addMilesWithFraction(list, 2, row.fraction, 4);
        EXPECT_IDS(list, Ids{});
    }
}

// Form 0 reads as form 1 everywhere; form 2 differs from form 1 only for miles with a
// fraction. Any record, however odd, stays inside the vocabulary.
TEST_F(Distances, FormsAgreeAndEveryRecordStaysInTheVocabulary) {
    const unsigned formats[] = {0, 1, 2, 3, UINT_MAX};
    const unsigned units[] = {0, 1, 2, 3, 4, 5, UINT_MAX};
    const unsigned wholes[] = {0, 1, 2, 19999, 20000, 999999, 1000000, UINT_MAX};
    const unsigned decimals[] = {0, 9, 19, 20, UINT_MAX};
    const unsigned fractions[] = {0, 1, 6, 7, UINT_MAX};
    for (unsigned format : formats)
        for (unsigned unit : units)
            for (unsigned whole : wholes)
                for (unsigned decimal : decimals)
                    for (unsigned fraction : fractions) {
                        const Distance d{format, unit, whole, decimal, fraction};
                        Ids byForm[5];
                        const NumberForm forms[5] = {0, 1, 2, 3, UINT_MAX};
                        for (int f = 0; f < 5; ++f) {
                            clear();
                            finnish::addDistance(list, &d, forms[f]);
                            byForm[f] = idsOf(list);
                            for (int id : byForm[f]) ASSERT_TRUE(id >= 0 && id < LANGLIB_TOKEN_COUNT) << id;  // tokens only, no text item
                        }
                        const bool milesWithFraction = format == FORMAT_MILE_FRACTION && unit == UNIT_MILE;
                        const auto where = ::testing::Message() << format << "/" << unit << "/" << whole << "/"
                                                                << decimal << "/" << fraction;
                        EXPECT_EQ(byForm[0], byForm[1]) << where;
                        if (!milesWithFraction) {
                            EXPECT_EQ(byForm[2], byForm[1]) << where;
                            EXPECT_EQ(byForm[4], byForm[1]) << where;
                        }
                    }
}

}  // namespace
