// The guidance instruction record (declared in the public header) and the small readings
// of it that every phrase builder shares.
#pragma once

#include <cstdint>

#include <finnish/langlib.h>

namespace finnish {

// Records of an array lie this far apart on the target.
constexpr unsigned kGuideInstructionStride = 3620;

// The pause between the parts of a spoken instruction.
constexpr int kPauseLength = 12;

inline bool isEmptyText(const LanglibChar* text) { return text[0] == 0; }
inline bool hasFlag(const GuideInstruction* instruction, uint32_t flag) {
    return (instruction->flags & flag) != 0;
}
inline bool hasJunctionFeature(const GuideInstruction* instruction) {
    return (instruction->flags & JUNCTION_FEATURE_MASK) != 0;
}
inline bool isArrival(uint32_t instructionType) {
    return instructionType >= INSTRUCTION_ARRIVE && instructionType <= INSTRUCTION_ARRIVE_FINAL;
}
inline bool isExit(uint32_t instructionType) {
    return instructionType == INSTRUCTION_EXIT || instructionType == INSTRUCTION_EXIT_WITH_LANES;
}

// The vocabulary has ordinal words for -1 (the next) and 1 to 10 only; any other value
// is read as none given, so no word of a neighbouring series is ever spoken.
inline int spokenOrdinal(const GuideInstruction* instruction) {
    const int ordinal = instruction->ordinal;
    return ordinal >= -1 && ordinal <= 10 ? ordinal : 0;
}
inline int spokenFeatureOrdinal(const GuideInstruction* instruction) {
    const int ordinal = instruction->featureOrdinal;
    return ordinal >= 0 && ordinal <= 10 ? ordinal : 0;
}

}  // namespace finnish
