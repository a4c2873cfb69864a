#include "guidance/road_names.h"

#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

const LanglibChar kPhoneticMarker[4] = {0x1B, u'/', u'+', 0};

namespace {

// Opens a street or signpost item.
constexpr LanglibChar kSeparator[] = u", ";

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

// The street item, opening with ", " when asked, and the signpost item; 1 when either was
// there. Kept out of line so that its work buffer is not on the stack while a road number
// is spoken.
[[gnu::noinline]] int addNameItems(TokenList* list, const GuideInstruction* instruction, bool streetComma) {
    // Only the terminator needs setting: every item is built from the start of the buffer.
    LanglibChar buffer[kWorkBufferCapacity];
    int result = 0;
    if (!isEmptyText(instruction->streetName)) {
        if (!streetComma && isEmptyText(instruction->streetNamePhonetic)) {
            addText(list, instruction->streetName);  // the item is the name as it stands
        } else {
            buffer[0] = 0;
            if (streetComma) strCopy(buffer, kSeparator);
            appendSpokenForm(buffer, instruction->streetName, instruction->streetNamePhonetic);
            addText(list, buffer);
        }
        result = 1;
    }
    if (!isEmptyText(instruction->signpostText)) {
        strCopy(buffer, kSeparator);  // the signpost item always opens with the separator
        appendSignpostText(buffer, instruction);
        addText(list, buffer);
        result = 1;
    }
    return result;
}

}  // namespace

int addRoadNames(const Utterance* u, const RoadNumber* road, RoadWord roadWord, StreetComma streetComma) {
    const bool roadSpoken = road->number >= 0;
    if (roadSpoken) {
        addRoadNumber(u->list, road, roadWord == RoadWord::Omit ? 1 : 0);
        addCompassSuffix(u->list, u->record->roadDirection);
    }
    const int items = addNameItems(u->list, u->record, roadSpoken || streetComma == StreetComma::Always);
    return roadSpoken || items != 0 ? 1 : 0;
}

void addStreetAndSignpost(const Utterance* u) { addNameItems(u->list, u->record, true); }

int addCompassSuffix(TokenList* list, const LanglibChar* suffixText) {
    // One or two characters: looked at directly, a longer text need not be measured.
    if (isEmptyText(suffixText) || (suffixText[1] != 0 && suffixText[2] != 0)) return 0;
    // Only the first character decides: N and NE both head north.
    const LanglibChar letter = toUpper(suffixText[0]);
    for (const CompassPoint& point : kCompassPoints) {
        if (point.letter != 0 && point.letter == letter) {
            addToken(list, point.towards);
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
