#include "guidance/road_names.h"

#include "interface/host_table.h"

namespace finnish {

const LanglibChar kPhoneticMarker[4] = {0x1B, u'/', u'+', 0};

namespace {

// Opens a street or signpost item.
constexpr LanglibChar kSeparator[] = u", ";

struct CompassSuffixRow {
    LanglibChar letter;  // first character of the road direction, upper-cased
    int token;
};

constexpr CompassSuffixRow kCompassSuffixes[] = {
    {u'N', 199 /* pohjoiseen */},
    {u'S', 200 /* etelään */},
    {u'E', 201 /* itään */},
    {u'W', 202 /* länteen */},
};

// Ten digits and the terminator.
constexpr unsigned kNumberBufferCapacity = 11;

// The phonetic form between markers when there is one, else the plain text.
void appendSpokenForm(LanglibChar* buffer, const LanglibChar* plain, const LanglibChar* phonetic) {
    if (isEmptyText(phonetic)) {
        appendToWorkBuffer(buffer, plain);
        return;
    }
    appendToWorkBuffer(buffer, kPhoneticMarker);
    appendToWorkBuffer(buffer, phonetic);
    appendToWorkBuffer(buffer, kPhoneticMarker);
}

}  // namespace

int addRoadNames(TokenList* list, const GuideInstruction* instruction, const RoadNumber* road,
                 int roadWordSpoken, bool leadingSeparator) {
    // Only the terminator needs setting: every item is built from the start of the buffer.
    LanglibChar buffer[kWorkBufferCapacity];
    buffer[0] = 0;
    int result = 0;
    if (road->number >= 0) {
        addRoadNumber(list, road, roadWordSpoken);
        addCompassSuffix(list, instruction->roadDirection);
        result = 1;
    }
    if (!isEmptyText(instruction->streetName)) {
        if (result != 0 || leadingSeparator) strCopy(buffer, kSeparator);
        appendSpokenForm(buffer, instruction->streetName, instruction->streetNamePhonetic);
        addText(list, buffer);
        result = 1;
    }
    if (!isEmptyText(instruction->signpostText)) {
        strCopy(buffer, kSeparator);  // the signpost item always opens with the separator
        appendSignpostText(buffer, instruction);
        addText(list, buffer);
        return 1;
    }
    return result;
}

int addCompassSuffix(TokenList* list, const LanglibChar* suffixText) {
    if (isEmptyText(suffixText)) return 0;
    if (strLength(suffixText) > 2) return 0;
    // Only the first character decides: N and NE both head north.
    const LanglibChar letter = toUpper(suffixText[0]);
    for (const CompassSuffixRow& row : kCompassSuffixes) {
        if (row.letter == letter) {
            addToken(list, row.token);
            return 1;
        }
    }
    return 0;
}

void appendStreetName(LanglibChar* destination, const GuideInstruction* instruction) {
    destination[0] = 0;
    appendSpokenForm(destination, instruction->streetName, instruction->streetNamePhonetic);
}

void appendSignpostText(LanglibChar* text, const GuideInstruction* instruction) {
    appendSpokenForm(text, instruction->signpostText, instruction->signpostTextPhonetic);
}

int composeDestinationText(LanglibChar* text, const GuideInstruction* instruction) {
    text[0] = 0;
    if (!isArrival(instruction->instructionType)) return 0;
    // Presence is decided on the plain name, even when a phonetic form is given.
    if (isEmptyText(instruction->destinationName)) return 0;
    LanglibChar number[kNumberBufferCapacity] = {0};
    if (instruction->destinationNumber != 0) numberToText(instruction->destinationNumber, number);
    strCopy(text, u": ");
    if (!isEmptyText(number)) {
        appendToWorkBuffer(text, number);
        appendToWorkBuffer(text, u" ");
    }
    appendSpokenForm(text, instruction->destinationName, instruction->destinationNamePhonetic);
    return 1;
}

}  // namespace finnish
