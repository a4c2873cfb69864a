// Safety alerts: the host's text, then "edessä" or the distance and "päässä".
#include <cstring>
#include <string>

#include "support/expect_items.h"

namespace {

using namespace testsupport;

// Builds a record with only the distance and the text set; the zeroing gives every other byte a
// known value.
SafetyAlert alertOf(const std::u16string& text, Distance distance) {
    SafetyAlert alert;
    std::memset(&alert, 0, sizeof alert);
    alert.distance = distance;
    setText(alert.alertText, text);
    return alert;
}

const Distance k300Metres{FORMAT_WHOLE, UNIT_METRE, 300, 0, 0};

// Starts each test with the synthetic voice, because with a recorded voice the alert gives no
// items at all.
class SafetyTest : public ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        useTtsVoice();
    }
};

TEST_F(SafetyTest, NegligibleDistanceIsAhead) {
    // With this answer from the host the 300 metres are left out and "edessä" stands in their
    // place.
    negligible(true);
    const SafetyAlert alert = alertOf(u"Nopeusvalvonta", k300Metres);
    EXPECT_EQ(langlib_safetyAlertAsTokens(list, &alert), 1);
    EXPECT_ITEMS(list, ({txt(u"Nopeusvalvonta"), txt(u" "), txt(u"edessä")}));
}

TEST_F(SafetyTest, DistanceInTheGenitiveAfterALongPause) {
    const SafetyAlert alert = alertOf(u"Nopeusvalvonta", k300Metres);
    EXPECT_EQ(langlib_safetyAlertAsTokens(list, &alert), 1);
    // Only the number and the unit are tokens; the alert text and "päässä" go in as free text.
    EXPECT_ITEMS(list, ({txt(u"Nopeusvalvonta"), pauseItem(25), tok(30 /* kolmensadan */), tok(87 /* metrin */),
                         txt(u" "), txt(u"päässä")}));
}

// The distance question comes first, even for an alert that is then not spoken.
TEST_F(SafetyTest, NothingForAnEmptyTextOrARecordedVoiceButTheQuestionIsAsked) {
    // The synthetic voice is still on here, so the empty text alone accounts for the 0.
    const SafetyAlert empty = alertOf(u"", k300Metres);
    EXPECT_EQ(langlib_safetyAlertAsTokens(list, &empty), 0);
    EXPECT_ITEMS(list, ({}));
    EXPECT_EQ(subhost::slotCounters().calls[0], 1);

    // Now the text is present and only the voice differs.
    useTtsVoice(false);
    const SafetyAlert alert = alertOf(u"Nopeusvalvonta", k300Metres);
    EXPECT_EQ(langlib_safetyAlertAsTokens(list, &alert), 0);
    EXPECT_ITEMS(list, ({}));
    // The counter runs on from the first call, so 2 means one question for each call.
    EXPECT_EQ(subhost::slotCounters().calls[0], 2);
}

TEST_F(SafetyTest, UnreadLeadingBytesChangeNothing) {
    negligible(true);
    SafetyAlert alert = alertOf(u"Kameravalvonta", k300Metres);
    // Overwrites the zeros from alertOf; the items must still follow the same pattern as with
    // zeroed bytes.
    std::memset(alert.reserved, 0xEE, sizeof alert.reserved);
    EXPECT_EQ(langlib_safetyAlertAsTokens(list, &alert), 1);
    EXPECT_ITEMS(list, ({txt(u"Kameravalvonta"), txt(u" "), txt(u"edessä")}));
}

}  // namespace
