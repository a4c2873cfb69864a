#include "guidance/utterance.h"

namespace finnish {

namespace {

// Most records have neither number: an empty text needs no parsing.
void parseNumberOf(RoadNumber* number, const LanglibChar* text) {
    if (isEmptyText(text)) {
        *number = kNoRoadNumber;
    } else {
        parseRoadNumber(number, text);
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
