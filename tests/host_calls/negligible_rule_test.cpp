// The substitute host's negligible-distance rule: a distance converted to metres from its
// unit, decimal digit and mile fraction, against the threshold.
#include "support/expect_items.h"

namespace {

TEST(NegligibleRule, ThresholdInEveryUnit) {
    const struct {
        Distance distance;
        double threshold;
        int negligible;
    } rows[] = {
        {{FORMAT_WHOLE, UNIT_METRE, 49, 0, 0}, 50, 1},
        {{FORMAT_WHOLE, UNIT_METRE, 50, 0, 0}, 50, 0},
        {{FORMAT_DECIMAL, UNIT_KILOMETRE, 0, 4, 0}, 500, 1},
        {{FORMAT_DECIMAL, UNIT_KILOMETRE, 0, 5, 0}, 500, 0},
        {{FORMAT_WHOLE, UNIT_YARD, 50, 0, 0}, 50, 1},
        {{FORMAT_WHOLE, UNIT_FOOT, 200, 0, 0}, 50, 0},
        // Fractions of a mile: a quarter is about 402 m, an eighth about 201 m.
        {{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_QUARTER}, 50, 0},
        {{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_QUARTER}, 400, 0},
        {{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_QUARTER}, 405, 1},
        {{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, 0}, 200, 0},
        {{FORMAT_MILE_FRACTION, UNIT_MILE, 1, 0, FRACTION_HALF}, 2400, 0},
        {{FORMAT_MILE_FRACTION, UNIT_MILE, 1, 0, FRACTION_HALF}, 2450, 1},
        // A fraction the module does not say, or outside miles, adds nothing.
        {{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, 7}, 50, 1},
        {{FORMAT_MILE_FRACTION, UNIT_KILOMETRE, 0, 0, FRACTION_HALF}, 50, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "unit " << row.distance.unit << " whole " << row.distance.whole
                                        << " fraction " << row.distance.fraction << " below " << row.threshold);
        subhost::resetHost();
        subhost::settings().negligible = subhost::Negligible::Threshold;
        subhost::settings().thresholdMetres = row.threshold;
        EXPECT_EQ(subhost::hostInterface().isDistanceNegligible(&row.distance), row.negligible);
    }
    subhost::resetHost();
}

}  // namespace
