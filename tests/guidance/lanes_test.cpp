// Lane advice after a turn or exit phrase.
#include <climits>
#include <vector>

#include "guidance/lanes.h"
#include "guidance/records.h"
#include "support/expect_items.h"

namespace {

using namespace testsupport;

struct LaneCase {
    const char* what;
    uint32_t type;
    uint32_t side;
    int32_t number;
    int32_t count;
    int result;
    Items phrase;  // after the turn token that opens every list
};

class LaneTest : public ModuleTest {
  protected:
    // The turn phrase the advice follows; every case must leave it in place.
    void run(const LaneCase& c, uint32_t flags = FLAG_LANE_GUIDANCE) {
        clear();
        GuideInstruction record = blankInstruction();
        record.instructionType = c.type;
        record.flags = flags;
        record.laneSide = c.side;
        record.laneNumber = c.number;
        record.laneCount = c.count;
        finnish::addToken(list, 112 /* käänny oikealle */);
        finnish::Utterance u = guidancetest::utteranceOf(list, &record);
        result = finnish::addLaneGuidance(&u);
    }
    int result = -1;
};

constexpr uint32_t kTurn = INSTRUCTION_TURN;
constexpr uint32_t kExit = INSTRUCTION_EXIT;
constexpr uint32_t kExitLanes = INSTRUCTION_EXIT_WITH_LANES;

const std::vector<LaneCase>& laneCases() {
    static const std::vector<LaneCase> cases = {
        // The middle lane, whatever the counts and the type.
        {"middle", kTurn, 2, 0, 0, 1, {tok(342) /* keskikaistalla */}},
        {"middle after exit, huge counts", kExit, 2, 999, 999, 1, {tok(342)}},
        {"middle, negative counts", kExitLanes, 2, -5, -5, 1, {tok(342)}},
        {"middle, count and number past twenty", kTurn, 2, 21, 21, 1, {tok(342)}},
        // One lane: "on" after a turn, "from" after an exit.
        {"one left, turn", kTurn, 1, 0, 1, 1, {tok(220) /* vasemmalla */, tok(340) /* kaistalla */}},
        {"one right, turn", kTurn, 3, 0, 1, 1, {tok(320) /* oikealla */, tok(340)}},
        {"one, no side, turn", kTurn, 0, 0, 1, 1, {tok(340)}},
        {"one left, exit", kExit, 1, 0, 1, 1, {tok(343) /* vasemmalta */, tok(345) /* kaistalta */}},
        {"one right, exit with lanes", kExitLanes, 3, 0, 1, 1, {tok(344) /* oikealta */, tok(345)}},
        {"one, no side, exit", kExit, 7, 0, 1, 1, {tok(345)}},
        {"one lane ignores a wild number", kTurn, 1, 999, 1, 1, {tok(220), tok(340)}},
        // Several lanes on one side.
        {"two left", kTurn, 1, 0, 2, 1, {tok(51) /* kahdella */, tok(220), tok(340)}},
        {"three right", kExit, 3, 0, 3, 1, {tok(52) /* kolmella */, tok(320), tok(340)}},
        {"twenty left", kTurn, 1, 0, 20, 1, {tok(69) /* kahdellakymmenellä */, tok(220), tok(340)}},
        {"three, no side: count taken back", kTurn, 0, 0, 3, 0, {}},
        {"three, side 4: count taken back", kTurn, 4, 0, 3, 0, {}},
        {"twenty-one lanes name no word", kTurn, 1, 0, 21, 0, {}},
        {"twenty-one on the right after an exit", kExit, 3, 0, 21, 0, {}},
        {"too many lanes do not fall back to the number", kTurn, 1, 4, 21, 0, {}},
        {"count far out of range", kTurn, 3, 0, INT_MAX, 0, {}},
        // No count: the lane number.
        {"lane four", kTurn, 0, 4, 0, 1, {tok(340), tok(4) /* neljä */}},
        {"lane four, negative count", kTurn, 1, 4, -1, 1, {tok(340), tok(4)}},
        {"lane one", kExit, 3, 1, 0, 1, {tok(340), tok(1) /* yksi */}},
        {"lane twenty", kTurn, 0, 20, 0, 1, {tok(340), tok(20) /* kaksikymmentä */}},
        {"lane twenty-one names no word", kTurn, 0, 21, 0, 0, {}},
        {"lane twenty-one on the left after an exit", kExit, 1, 21, -1, 0, {}},
        {"lane far out of range", kTurn, 0, INT_MAX, INT_MIN, 0, {}},
        {"lane zero", kTurn, 1, 0, 0, 0, {}},
        {"lane negative", kTurn, 1, -3, 0, 0, {}},
    };
    return cases;
}

TEST_F(LaneTest, PhraseByCountSideAndType) {
    useTtsVoice();
    for (const LaneCase& c : laneCases()) {
        SCOPED_TRACE(c.what);
        run(c);
        EXPECT_EQ(result, c.result);
        Items expected = {tok(112)};
        expected.insert(expected.end(), c.phrase.begin(), c.phrase.end());
        EXPECT_ITEMS(list, (expected));
    }
}

// A count on a side that names none is never said, so nothing is taken back: the host is
// asked neither for its count nor to cut its list.
TEST_F(LaneTest, ACountOnNoSideIsNeverSaid) {
    useTtsVoice();
    for (uint32_t side : {0u, 4u}) {
        SCOPED_TRACE(side);
        const subhost::SlotCounters before = subhost::slotCounters();
        run({"three, no side", kTurn, side, 0, 3, 0, {}});
        const subhost::SlotCounters& after = subhost::slotCounters();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(after.calls[2] - before.calls[2], 1);  // addToken: the turn token alone
        EXPECT_EQ(after.calls[5] - before.calls[5], 0);  // setTokenCount
        EXPECT_EQ(after.calls[7] - before.calls[7], 0);  // getTokenCount
        EXPECT_ITEMS(list, ({tok(112)}));
    }
}

// Hosts that append nothing: one that refuses every token, and a list that is full. The
// host's own items before the call stay as they were, the last one included.
bool g_refuseEverything = false;
int LANGLIB_CALL refuseToken(TokenList*, int) { return 0; }
void LANGLIB_CALL textUnlessFull(TokenList* list, const LanglibChar* text) {
    if (!g_refuseEverything) subhost::hostInterface().addText(list, text);
}
void LANGLIB_CALL pauseUnlessFull(TokenList* list, int length) {
    if (!g_refuseEverything) subhost::hostInterface().addPause(list, length);
}

TEST_F(LaneTest, AHostThatAppendsNothingKeepsItsOwnItems) {
    HostInterface host = subhost::hostInterface();
    host.addToken = refuseToken;
    host.addText = textUnlessFull;
    host.addPause = pauseUnlessFull;
    useTtsVoice();
    negligible(true);  // the turn phrase comes first, with no pause before it
    GuideInstruction record = blankInstruction();
    record.instructionType = kTurn;
    record.turnKind = TURN_TURN;
    record.direction = DIRECTION_RIGHT;
    record.flags = FLAG_LANE_GUIDANCE;
    record.laneCount = 3;  // on no side
    const Items hostItems = {txt(u"Jatka"), pauseItem(), tok(112), tok(5)};
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full list" : "a host that refuses every token");
        g_refuseEverything = full;
        clear();
        appendItems(list, hostItems);
        ASSERT_EQ(langlib_init(&host), 1);
        langlib_guideInstructionsAsTokens(list, &record, 1);
        ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
        EXPECT_ITEMS(list, (hostItems));
    }
    g_refuseEverything = false;
}

TEST_F(LaneTest, NothingWithoutTheFlagOrWithARecordedVoice) {
    for (bool tts : {false, true}) {
        useTtsVoice(tts);
        const uint32_t flags = tts ? ~FLAG_LANE_GUIDANCE : FLAG_LANE_GUIDANCE | FLAG_LANDMARK;
        for (const LaneCase& c : laneCases()) {
            SCOPED_TRACE(c.what);
            run(c, flags);
            EXPECT_EQ(result, 0);
            EXPECT_ITEMS(list, ({tok(112)}));
        }
    }
}

}  // namespace
