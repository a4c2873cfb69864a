#include "guidance/road_names.h"

#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

const LanglibChar kPhoneticMarker[4] = {0x1B, u'/', u'+', 0};

namespace {

// Opens a street or signpost item.
constexpr LanglibChar kSeparator[] = u", ";
constexpr LanglibChar kNoText[] = u"";

// Whether the names part is opened by a separator of its own (two commas before a road
// number, ", " before a street name).
bool opensNamesWithSeparator(const GuideInstruction* instruction) {
    const uint32_t type = instruction->instructionType;
    if (type == INSTRUCTION_CONTINUE || isArrival(type)) return false;
    return !hasFlag(instruction, FLAG_NO_NAME_COMMA);
}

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

// The street item, opening with ", " when asked. Kept out of line, as the signpost item
// is, so that its work buffer is not on the stack while a road number is spoken.
[[gnu::noinline]] void addStreetItem(TokenList* list, const GuideInstruction* instruction, bool comma) {
    if (!comma && isEmptyText(instruction->streetNamePhonetic)) {
        addText(list, instruction->streetName);  // the item is the name as it stands
        return;
    }
    // Only the terminator needs setting: the item is built from the start of the buffer.
    LanglibChar buffer[kWorkBufferCapacity];
    buffer[0] = 0;
    if (comma) strCopy(buffer, kSeparator);
    appendSpokenForm(buffer, instruction->streetName, instruction->streetNamePhonetic);
    addText(list, buffer);
}

// The signpost item, which always opens with the separator.
[[gnu::noinline]] void addSignpostItem(TokenList* list, const GuideInstruction* instruction) {
    LanglibChar buffer[kWorkBufferCapacity];
    strCopy(buffer, kSeparator);
    appendSignpostText(buffer, instruction);
    addText(list, buffer);
}

// The street item, opening with ", " when asked, and the signpost item; 1 when either was
// there.
int addNameItems(TokenList* list, const GuideInstruction* instruction, bool streetComma) {
    int result = 0;
    if (!isEmptyText(instruction->streetName)) {
        addStreetItem(list, instruction, streetComma);
        result = 1;
    }
    if (!isEmptyText(instruction->signpostText)) {
        addSignpostItem(list, instruction);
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

void addNamesOpening(Utterance* u) {
    const GuideInstruction* r = u->record;
    if (hasPart(u, Part::RoadNumber)) {
        if (opensNamesWithSeparator(r)) {
            addToken(u->list, kComma);
            addToken(u->list, kComma);
        }
        return;
    }
    if (!hasPart(u, Part::Street)) return;
    const bool alongCurrentRoad = r->instructionType == INSTRUCTION_TURN && r->direction == DIRECTION_CURRENT_ROAD;
    const bool separated = opensNamesWithSeparator(r) && !alongCurrentRoad;
    // Hosts rely on this item being there, empty or not.
    addText(u->list, separated ? kSeparator : kNoText);
    u->streetOpened = separated;
}

void addNamesRoadNumber(Utterance* u) {
    addRoadNumber(u->list, &u->road, 0);
    addCompassSuffix(u->list, u->record->roadDirection);
    u->endedInNames = true;
}

void addNamesStreet(Utterance* u) {
    addStreetItem(u->list, u->record, !u->streetOpened);
    u->endedInNames = true;
}

void addNamesSignpost(Utterance* u) {
    addSignpostItem(u->list, u->record);
    u->endedInNames = true;
}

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
