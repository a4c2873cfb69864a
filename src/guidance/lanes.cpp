#include "guidance/lanes.h"

#include "interface/host_table.h"

namespace finnish {

namespace {

// The adessive counts 51 "kahdella" .. 69 "kahdellakymmenellä" for 2 to 20 lanes.
constexpr int kLaneCountBase = 49;
// The vocabulary reads lane counts and lane numbers up to twenty only.
constexpr int kHighestSpokenLane = 20;

// One lane: "from the lane" after an exit, "on the lane" otherwise.
int addSingleLane(TokenList* list, const GuideInstruction* instruction) {
    const uint32_t side = instruction->laneSide;
    if (isExit(instruction->instructionType)) {
        if (side == LANE_SIDE_LEFT) addToken(list, 343 /* vasemmalta */);
        if (side == LANE_SIDE_RIGHT) addToken(list, 344 /* oikealta */);
        addToken(list, 345 /* kaistalta */);
        return 1;
    }
    if (side == LANE_SIDE_LEFT) addToken(list, 220 /* vasemmalla */);
    if (side == LANE_SIDE_RIGHT) addToken(list, 320 /* oikealla */);
    addToken(list, 340 /* kaistalla */);
    return 1;
}

// Several lanes on one side; a side that names none takes the count token back.
int addLaneCount(TokenList* list, const GuideInstruction* instruction) {
    const int count = instruction->laneCount;
    if (count > kHighestSpokenLane) return 0;
    addToken(list, kLaneCountBase + count);
    if (instruction->laneSide == LANE_SIDE_LEFT) {
        addToken(list, 220 /* vasemmalla */);
    } else if (instruction->laneSide == LANE_SIDE_RIGHT) {
        addToken(list, 320 /* oikealla */);
    } else {
        setTokenCount(list, getTokenCount(list) - 1);
        return 0;
    }
    addToken(list, 340 /* kaistalla */);
    return 1;
}

// No count: the lane's own number, as a nominative cardinal (token id = number).
int addLaneNumber(TokenList* list, const GuideInstruction* instruction) {
    const int number = instruction->laneNumber;
    if (number < 1 || number > kHighestSpokenLane) return 0;
    addToken(list, 340 /* kaistalla */);
    addToken(list, number);
    return 1;
}

}  // namespace

int addLaneGuidance(TokenList* list, const GuideInstruction* instruction) {
    if (!hasFlag(instruction, FLAG_LANE_GUIDANCE)) return 0;
    if (isTtsVoice() == 0) return 0;
    if (instruction->laneSide == LANE_SIDE_MIDDLE) {
        addToken(list, 342 /* keskikaistalla */);
        return 1;
    }
    if (instruction->laneCount == 1) return addSingleLane(list, instruction);
    if (instruction->laneCount >= 2) return addLaneCount(list, instruction);
    return addLaneNumber(list, instruction);
}

}  // namespace finnish
