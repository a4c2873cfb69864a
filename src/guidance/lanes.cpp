#include "guidance/lanes.h"

#include "interface/host_table.h"

namespace finnish {

namespace {

// The adessive counts 51 "kahdella" .. 69 "kahdellakymmenellä" for 2 to 20 lanes.
constexpr int kLaneCountBase = 49;
// The vocabulary reads lane counts and lane numbers up to twenty only.
constexpr int kHighestSpokenLane = 20;

// One lane: "from the lane" after an exit, "on the lane" otherwise.
void addSingleLane(TokenList* list, const GuideInstruction* instruction) {
    const uint32_t side = instruction->laneSide;
    if (isExit(instruction->instructionType)) {
        if (side == LANE_SIDE_LEFT) addToken(list, 343 /* vasemmalta */);
        if (side == LANE_SIDE_RIGHT) addToken(list, 344 /* oikealta */);
        addToken(list, 345 /* kaistalta */);
        return;
    }
    if (side == LANE_SIDE_LEFT) addToken(list, 220 /* vasemmalla */);
    if (side == LANE_SIDE_RIGHT) addToken(list, 320 /* oikealla */);
    addToken(list, 340 /* kaistalla */);
}

// Several lanes on the left or on the right.
void addLaneCount(TokenList* list, const GuideInstruction* instruction) {
    addToken(list, kLaneCountBase + instruction->laneCount);
    addToken(list, instruction->laneSide == LANE_SIDE_LEFT ? 220 /* vasemmalla */ : 320 /* oikealla */);
    addToken(list, 340 /* kaistalla */);
}

// No count: the lane's own number, as a nominative cardinal (token id = number).
void addLaneNumber(TokenList* list, const GuideInstruction* instruction) {
    addToken(list, 340 /* kaistalla */);
    addToken(list, instruction->laneNumber);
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

int addLaneGuidance(TokenList* list, const GuideInstruction* instruction) {
    if (!hasFlag(instruction, FLAG_LANE_GUIDANCE)) return 0;
    if (isTtsVoice() == 0) return 0;
    if (!namesLane(instruction)) return 0;
    if (instruction->laneSide == LANE_SIDE_MIDDLE) {
        addToken(list, 342 /* keskikaistalla */);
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
