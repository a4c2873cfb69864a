#include "guidance/lanes.h"

#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

namespace {

// The vocabulary reads lane counts and lane numbers up to twenty only.
constexpr int kHighestSpokenLane = 20;

// The side word of a lane side in the given case; kNoToken for a side that is neither.
TokenId laneSideWord(Case grammaticalCase, uint32_t side) {
    const SideWords& words = sideWords(grammaticalCase);
    if (side == LANE_SIDE_LEFT) return words.left;
    if (side == LANE_SIDE_RIGHT) return words.right;
    return kNoToken;
}

// One lane: "from the lane" after an exit, "on the lane" otherwise.
void addSingleLane(TokenList* list, const GuideInstruction* instruction) {
    const bool fromTheLane = isExit(instruction->instructionType);
    addTokenIfAny(list, laneSideWord(fromTheLane ? Case::Ablative : Case::Adessive, instruction->laneSide));
    addToken(list, fromTheLane ? kLaneAblative : kLaneAdessive);
}

// Several lanes on the left or on the right: "kahdella vasemmalla kaistalla".
void addLaneCount(TokenList* list, const GuideInstruction* instruction) {
    addToken(list, kAdessiveBase + instruction->laneCount);
    addToken(list, laneSideWord(Case::Adessive, instruction->laneSide));
    addToken(list, kLaneAdessive);
}

// No count: the lane's own number, as a nominative cardinal.
void addLaneNumber(TokenList* list, const GuideInstruction* instruction) {
    addToken(list, kLaneAdessive);
    addToken(list, kDigitBase + instruction->laneNumber);
}

bool isSpokenLane(int32_t value) { return value >= 1 && value <= kHighestSpokenLane; }

// Whether the lane fields name a lane: the middle one, one lane, a count of lanes on the
// left or right, or a lane number. Decided before anything is appended, so that nothing
// ever has to be taken back from the host's list.
bool namesLane(const GuideInstruction* instruction) {
    const uint32_t side = instruction->laneSide;
    const int32_t count = instruction->laneCount;
    if (side == LANE_SIDE_MIDDLE || count == 1) return true;
    if (count >= 2) return isSpokenLane(count) && (side == LANE_SIDE_LEFT || side == LANE_SIDE_RIGHT);
    return isSpokenLane(instruction->laneNumber);
}

}  // namespace

int addLaneGuidance(Utterance* u) {
    TokenList* list = u->list;
    const GuideInstruction* instruction = u->record;
    if (!hasFlag(instruction, FLAG_LANE_GUIDANCE)) return 0;
    if (isTtsVoice() == 0) return 0;
    if (!namesLane(instruction)) return 0;
    if (instruction->laneSide == LANE_SIDE_MIDDLE) {
        addToken(list, kMiddleLaneAdessive);
    } else if (instruction->laneCount == 1) {
        addSingleLane(list, instruction);
    } else if (instruction->laneCount >= 2) {
        addLaneCount(list, instruction);
    } else {
        addLaneNumber(list, instruction);
    }
    return 1;
}

bool lanePhraseFollows(const GuideInstruction* instruction) {
    return hasFlag(instruction, FLAG_LANE_GUIDANCE) && namesLane(instruction);
}

}  // namespace finnish
