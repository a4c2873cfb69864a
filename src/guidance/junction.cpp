/*
 * Appends the words that place a maneuver: a numbered exit, then at most one of roundabout, end of
 * road, another road feature or a landmark. Types in kSideOnlyTypes get just a side word instead.
 * The outcome is returned and stored in u->qualified, which is overwritten on every call, so a 0
 * clears it.
 */
#include "guidance/junction.h"

#include "guidance/landmarks.h"
#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

void addNumberedExit(const Utterance* u) {
    // A negative number means no exit number; 0 is still spoken.
    if (u->exit.number < 0) return;
    TokenList* list = u->list;
    if (u->record->instructionType == INSTRUCTION_CONTINUE) {
        addToken(list, kOut);
        addToken(list, kJunctionIllative);
    } else {
        addPause(list, kPauseLength);
        addToken(list, kOut);
        addToken(list, kJunctionInessive);
    }
    addExitNumber(list, &u->exit);
}

// Zero stands for no ordinal and adds nothing; 3 adds kFeatureOrdinalBase + 3.
void addFeatureOrdinal(TokenList* list, int n) {
    if (n >= 1) addToken(list, kFeatureOrdinalBase + n);
}

// The roundabout's ordinal: the inessive recordings for the first and the seventh.
void addRoundaboutOrdinal(TokenList* list, int n) {
    if (n == 1) {
        addToken(list, kFirstInessive);
    } else if (n == 7) {
        addToken(list, kSeventhInessive);
    } else {
        addFeatureOrdinal(list, n);
    }
}

// The first road feature the record is at, else the landmark reference.
void addFeaturePlace(Utterance* u, int n) {
    if (const RoadFeatureWords* feature = claimRoadFeature<&RoadFeatureWords::at>(u)) {
        if (feature->flag == FLAG_ROUNDABOUT) {
            addRoundaboutOrdinal(u->list, n);
        } else {
            addFeatureOrdinal(u->list, n);
        }
        addToken(u->list, feature->at);
        return;
    }
    if (hasFlag(u->record, FLAG_LANDMARK) && !u->landmarkSaid) addLandmarkPhrase(u);
}

int addQualifier(Utterance* u) {
    TokenList* list = u->list;
    const GuideInstruction* r = u->record;
    if (inTypeSet(kSideOnlyTypes, r->instructionType)) {
        const TokenId side = sideOf(spokenSides(Case::Allative), r->direction);
        if (side == kNoToken) return 0;
        addToken(list, side);
        return 1;
    }
    const int itemsBefore = listItemCount(list);

    addNumberedExit(u);

    const int n = spokenFeatureOrdinal(r);
    // Only without an ordinal: with n = 3 the roundabout is left to addFeaturePlace, unless the
    // end of the road is flagged, which returns first.
    if (n == 0 && claimRoundabout(u)) {
        addToken(list, kRoundaboutInessive);
        return 1;
    }
    if (hasFlag(r, FLAG_END_OF_ROAD)) {
        addToken(list, kAtEndOfRoad);
        return 1;
    }
    addFeaturePlace(u, n);
    // Counting items also covers an exit number added above, and a landmark phrase that appended
    // nothing, as on a voice without text-to-speech.
    return listItemCount(list) > itemsBefore ? 1 : 0;
}

}  // namespace

int addJunctionPhrase(Utterance* u) {
    const int qualified = addQualifier(u);
    u->qualified = qualified != 0;
    return qualified;
}

}  // namespace finnish
