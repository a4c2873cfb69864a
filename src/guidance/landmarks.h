// Landmark references: before, at or after a category of place.
#pragma once

#include "guidance/guide_instruction.h"

namespace finnish {

struct LandmarkCategoryRow {
    uint32_t category;
    uint32_t atToken;      // genitive, before " kohdalla"
    uint32_t beforeToken;  // partitive, after " ennen"
    uint32_t afterToken;   // genitive, before " jälkeen"
};

constexpr unsigned kLandmarkCategoryCount = 19;
extern const LandmarkCategoryRow landmarkCategoryTable[kLandmarkCategoryCount];

// The category code, with 4138 read as the church (82).
unsigned landmarkCategory(const Landmark* landmark);
// The reference of the record's landmark; sets *spokenFlag once it has been dealt with.
void addLandmarkPhrase(TokenList* list, const GuideInstruction* instruction, bool* spokenFlag);

}  // namespace finnish
