#include "guidance/landmarks.h"

#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

// Searched from the first row; codes are unique.
const LandmarkCategoryRow landmarkCategoryTable[kLandmarkCategoryCount] = {
    // category, at (genitive), before (partitive), after (genitive)
    {13, kAtPoliceStation, kBeforePoliceStation, kAfterPoliceStation},
    {84, kAtCarDealer, kBeforeCarDealer, kAfterCarDealer},
    {46, kAtRailwayStation, kBeforeRailwayStation, kAfterRailwayStation},
    {39, kAtSchool, kBeforeSchool, kAfterSchool},
    {2, kAtPetrolStation, kBeforePetrolStation, kAfterPetrolStation},
    {59, kAtPark, kBeforePark, kAfterPark},
    {82, kAtChurch, kBeforeChurch, kAfterChurch},
    {8, kAtMuseum, kBeforeMuseum, kAfterMuseum},
    {4140, kAtSynagogue, kBeforeSynagogue, kAfterSynagogue},
    {85, kAtGolfCourse, kBeforeGolfCourse, kAfterGolfCourse},
    {18, kAtBank, kBeforeBank, kAfterBank},
    {5, kAtHotel, kBeforeHotel, kAfterHotel},
    {58, kAtShop, kBeforeShop, kAfterShop},
    {71, kAtCafeOrPub, kBeforeCafeOrPub, kAfterCafeOrPub},
    {16, kAtPharmacy, kBeforePharmacy, kAfterPharmacy},
    {4, kAtParkingGarage, kBeforeParkingGarage, kAfterParkingGarage},
    {52, kAtFireStation, kBeforeFireStation, kAfterFireStation},
    {4139, kAtMosque, kBeforeMosque, kAfterMosque},
    {6, kAtRestaurant, kBeforeRestaurant, kAfterRestaurant},
};

namespace {

// A second code the host uses for a church.
constexpr unsigned kChurchAlias = 4138;
constexpr unsigned kChurch = 82;

const LandmarkCategoryRow* findCategoryRow(unsigned category) {
    for (const LandmarkCategoryRow& row : landmarkCategoryTable) {
        if (row.category == category) return &row;
    }
    return nullptr;
}

// Hands the buffer to the host as one text item and empties it for the next.
void flushText(TokenList* list, LanglibChar* buffer) {
    addText(list, buffer);
    buffer[0] = 0;
}

// " " + label, when there is a label.
void appendLabel(LanglibChar* buffer, const LanglibChar* label) {
    if (isEmptyText(label)) return;
    appendToWorkBuffer(buffer, u" ");
    appendToWorkBuffer(buffer, label);
}

// The label as its own item, the category token, then the postposition.
void addLabelledPostposition(TokenList* list, LanglibChar* buffer, const LanglibChar* label, int token,
                             const LanglibChar* postposition) {
    appendLabel(buffer, label);
    if (!isEmptyText(buffer)) flushText(list, buffer);
    addToken(list, token);
    appendToWorkBuffer(buffer, postposition);
    flushText(list, buffer);
}

}  // namespace

unsigned landmarkCategory(const Landmark* landmark) {
    return landmark->category == kChurchAlias ? kChurch : landmark->category;
}

void addLandmarkPhrase(Utterance* u) {
    if (isTtsVoice() == 0) return;
    const Landmark& landmark = u->record->landmark;
    if (isEmptyText(landmark.name)) return;
    const unsigned category = landmarkCategory(&landmark);
    if (category == 0) return;
    const LandmarkCategoryRow* row = findCategoryRow(category);
    u->landmarkSaid = true;  // a category without words still counts as dealt with
    if (row == nullptr) return;
    LanglibChar buffer[kWorkBufferCapacity];
    buffer[0] = 0;  // items are built from the start; nothing after the terminator is read
    TokenList* list = u->list;
    if (landmark.position == LANDMARK_AFTER) {
        addLabelledPostposition(list, buffer, landmark.label, static_cast<int>(row->afterToken), u" jälkeen");
    } else if (landmark.position == LANDMARK_BEFORE) {
        appendToWorkBuffer(buffer, u" ennen");
        appendLabel(buffer, landmark.label);
        flushText(list, buffer);
        addToken(list, static_cast<int>(row->beforeToken));
    } else {
        addLabelledPostposition(list, buffer, landmark.label, static_cast<int>(row->atToken), u" kohdalla");
    }
}

void addNamesLandmark(Utterance* u) {
    if (u->landmarkSaid) return;
    addLandmarkPhrase(u);
    u->streetOpened = false;
}

}  // namespace finnish
