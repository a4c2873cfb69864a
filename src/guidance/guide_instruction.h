// The guidance instruction record (declared in the public header) and the small readings
// of it that every phrase builder shares.
#pragma once

#include <cstdint>

#include <finnish/langlib.h>

namespace finnish {

// The pause between the parts of a spoken instruction.
constexpr int kPauseLength = 12;

// A set of instruction types 0 to 31, written with the header's names:
// typeSet(INSTRUCTION_EXIT, INSTRUCTION_EXIT_WITH_LANES). Larger types belong to no set
// but kAnyType.
using TypeSet = uint32_t;
template <typename... Types>
constexpr TypeSet typeSet(Types... types) {
    return ((TypeSet{1} << types) | ... | TypeSet{0});
}
constexpr TypeSet kAnyType = ~TypeSet{0};
constexpr bool inTypeSet(TypeSet set, uint32_t type) {
    return type < 32 ? ((set >> type) & 1) != 0 : set == kAnyType;
}

// The subType of an INSTRUCTION_ANNOUNCEMENT that asks the driver to check the
// direction; any other asks for a U-turn when possible.
constexpr uint32_t kCheckDirectionSubType = 1;

constexpr TypeSet kArrivalTypes =
    typeSet(INSTRUCTION_ARRIVE, INSTRUCTION_ARRIVE_INTERMEDIATE, INSTRUCTION_ARRIVE_FINAL);
constexpr TypeSet kExitTypes = typeSet(INSTRUCTION_EXIT, INSTRUCTION_EXIT_WITH_LANES);
// Types whose maneuver words already name the road feature: their junction phrase is only
// the side.
constexpr TypeSet kSideOnlyTypes =
    typeSet(INSTRUCTION_ENTER, INSTRUCTION_FOLLOW_SIGNS, INSTRUCTION_APPROACHING, INSTRUCTION_ROUTE_JOINS);

inline bool isEmptyText(const LanglibChar* text) { return text[0] == 0; }
inline bool hasFlag(const GuideInstruction* instruction, uint32_t flag) {
    return (instruction->flags & flag) != 0;
}
inline bool hasJunctionFeature(const GuideInstruction* instruction) {
    return (instruction->flags & JUNCTION_FEATURE_MASK) != 0;
}
inline bool isArrival(uint32_t instructionType) { return inTypeSet(kArrivalTypes, instructionType); }
inline bool isExit(uint32_t instructionType) { return inTypeSet(kExitTypes, instructionType); }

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
