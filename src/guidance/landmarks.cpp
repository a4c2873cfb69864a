#include "guidance/landmarks.h"

#include "interface/host_table.h"

namespace finnish {

// Searched from the first row; codes are unique.
const LandmarkCategoryRow landmarkCategoryTable[kLandmarkCategoryCount] = {
    // category, at (genitive), before (partitive), after (genitive)
    {13, 376 /* poliisiaseman */, 357 /* poliisiasemaa */, 395 /* poliisiaseman */},          // police station
    {84, 370 /* autokauppiaan */, 351 /* autokauppiasta */, 389 /* autokauppiaan */},          // car dealer
    {46, 377 /* rautatieaseman */, 358 /* rautatieasemaa */, 396 /* rautatieaseman */},        // railway station
    {39, 379 /* koulun */, 360 /* koulua */, 398 /* koulun */},                                // school
    {2, 375 /* huoltoaseman */, 356 /* huoltoasemaa */, 394 /* huoltoaseman */},               // petrol station
    {59, 374 /* puiston */, 355 /* puistoa */, 393 /* puiston ja virkistysalueen */},          // park
    {82, 384 /* kirkon */, 365 /* kirkkoa */, 403 /* kirkon */},                               // church
    {8, 382 /* museon */, 363 /* museota */, 401 /* museon */},                                // museum
    {4140, 386 /* synagoogan */, 367 /* synagoogaa */, 405 /* synagoogan */},                  // synagogue
    {85, 372 /* golfkentän */, 353 /* golfkenttää */, 391 /* golfkentän */},                   // golf course
    {18, 368 /* pankin */, 349 /* pankkia */, 387 /* pankin */},                               // bank
    {5, 373 /* hotellin tai motellin */, 354 /* hotellia tai motellia */, 392 /* hotellin tai motellin */},  // hotel
    {58, 380 /* kaupan */, 361 /* kauppaa */, 399 /* kaupan */},                               // shop
    {71, 369 /* kahvilan tai pubin */, 350 /* kahvilaa tai pubia */, 388 /* kahvilan tai pubin */},  // café or pub
    {16, 383 /* apteekin */, 364 /* apteekkia */, 402 /* apteekin */},                         // pharmacy
    {4, 381 /* pysäköintitalon */, 362 /* pysäköintitaloa */, 400 /* pysäköintitalon */},      // parking garage
    {52, 371 /* paloaseman */, 352 /* paloasemaa */, 390 /* paloaseman */},                    // fire station
    {4139, 385 /* moskeijan */, 366 /* moskeijaa */, 404 /* moskeijan */},                     // mosque
    {6, 378 /* ravintolan */, 359 /* ravintolaa */, 397 /* ravintolan */},                     // restaurant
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

void addLandmarkPhrase(TokenList* list, const GuideInstruction* instruction, bool* spokenFlag) {
    LanglibChar buffer[kWorkBufferCapacity];
    buffer[0] = 0;  // items are built from the start; nothing after the terminator is read
    if (isTtsVoice() == 0) return;
    const Landmark& landmark = instruction->landmark;
    if (isEmptyText(landmark.name)) return;
    const unsigned category = landmarkCategory(&landmark);
    if (category == 0) return;
    const LandmarkCategoryRow* row = findCategoryRow(category);
    if (row == nullptr) {
        *spokenFlag = true;  // a category without words still counts as dealt with
        return;
    }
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
    *spokenFlag = true;
}

}  // namespace finnish
