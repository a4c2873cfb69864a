#include "guidance/utterance.h"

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

}  // namespace

void beginRecord(Utterance* u, TokenList* list, const GuideInstruction* record) {
    u->list = list;
    u->record = record;
    parseNumberOf(&u->road, record->roadNumber);
    parseNumberOf(&u->exit, record->exitNumber);
    u->distanceNegligible = false;
    u->roundaboutSaid = false;
    u->landmarkSaid = false;
    u->namesSaid = false;
    u->endedInNames = false;
    u->qualified = false;
}

}  // namespace finnish
