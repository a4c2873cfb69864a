// Landmark references: before, at or after a category of place.
#pragma once

#include "guidance/utterance.h"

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
// The reference of the record's landmark (text-to-speech voices only); sets
// u->landmarkSaid once it has been dealt with.
void addLandmarkPhrase(Utterance* u);
// In the names part: the landmark reference unless it has been dealt with; the street item
// after it then opens with its own ", ".
void addNamesLandmark(Utterance* u);

}  // namespace finnish
