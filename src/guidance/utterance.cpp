/*
 * Starts one record's part of an utterance: parses its road and exit numbers, works out which
 * parts the record can fill, and clears the notes of what has been said. Phrase builders then
 * share the Utterance and update those notes as they speak.
 */
#include "guidance/utterance.h"

#include "guidance/lanes.h"

namespace finnish {

namespace {

// Most records have neither number: an empty text needs no parsing.
template <size_t N>
void parseNumberOf(RoadNumber* number, const LanglibChar (&field)[N]) {
    if (isEmptyText(field)) {
        *number = kNoRoadNumber;
    } else {
        parseRoadNumber(number, field, N);
    }
}

// The flags that give the junction phrase something to say, besides an exit number.
constexpr uint32_t kJunctionFlags =
    roadFeatureFlagsSaid(&RoadFeatureWords::at) | FLAG_ROUNDABOUT | FLAG_END_OF_ROAD | FLAG_LANDMARK;

bool hasJunctionWords(const Utterance* u) {
    const GuideInstruction* r = u->record;
    // For these types the direction alone decides: with an exit number of 12 but a direction
    // neither left nor right, the answer is still false.
    if (inTypeSet(kSideOnlyTypes, r->instructionType)) {
        return r->direction == DIRECTION_LEFT || r->direction == DIRECTION_RIGHT;
    }
    // Zero counts as an exit number; only a negative one means there is none.
    return u->exit.number >= 0 || (r->flags & kJunctionFlags) != 0;
}

bool hasLaneWords(const GuideInstruction* r) {
    const bool afterWords = (r->instructionType == INSTRUCTION_TURN && r->direction != DIRECTION_CURRENT_ROAD) ||
                            r->instructionType == INSTRUCTION_EXIT_WITH_LANES;
    return afterWords && lanePhraseFollows(r);
}

uint16_t partsOf(const Utterance* u) {
    const GuideInstruction* r = u->record;
    uint16_t parts = 0;
    if (hasLaneWords(r)) parts |= kHasLanes;
    if (hasFlag(r, FLAG_LANDMARK)) parts |= kHasLandmark;
    if (hasJunctionWords(u)) parts |= kHasJunction;
    if (u->road.number >= 0) parts |= kHasRoadNumber;
    if (!isEmptyText(r->streetName)) parts |= kHasStreet;
    if (!isEmptyText(r->signpostText)) parts |= kHasSignpost;
    // A destination name counts on arrivals only; on a turn it is ignored.
    if (isArrival(r->instructionType) && !isEmptyText(r->destinationName)) parts |= kHasDestination;
    return parts;
}

}  // namespace

void beginRecord(Utterance* u, TokenList* list, const GuideInstruction* record) {
    u->list = list;
    u->record = record;
    parseNumberOf(&u->road, record->roadNumber);
    parseNumberOf(&u->exit, record->exitNumber);
    // Must follow both parses, since partsOf reads road.number and exit.number.
    u->parts = partsOf(u);
    // An Utterance reused for the next record would otherwise keep the last one's state, such as
    // roundaboutSaid silencing a second roundabout. addFollowingInstruction sets chained
    // afterwards.
    u->chained = false;
    u->distanceNegligible = false;
    u->speakDistance = false;
    u->roundaboutSaid = false;
    u->landmarkSaid = false;
    u->namesSaid = false;
    u->endedInNames = false;
    u->qualified = false;
    u->streetOpened = false;
}

}  // namespace finnish
