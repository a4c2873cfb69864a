// One record's part of a spoken utterance in the making: the host's list, the record,
// its road and exit numbers (parsed once), and what has been said of it so far. The
// driver starts one per record and hands it to every phrase builder.
#pragma once

#include "guidance/guide_instruction.h"
#include "guidance/word_sets.h"
#include "numbers/road_number.h"

namespace finnish {

struct Utterance {
    TokenList* list;
    const GuideInstruction* record;
    RoadNumber road;           // the record's roadNumber
    RoadNumber exit;           // the record's exitNumber
    bool distanceNegligible;   // the host's answer for the record's distance, where asked
    bool roundaboutSaid;       // the roundabout has been named
    bool landmarkSaid;         // the landmark reference has been dealt with
    bool namesSaid;            // the maneuver words named the road themselves
    bool endedInNames;         // the maneuver phrase ended in road names
    bool qualified;            // the junction phrase appended something
};

// The record's part begins: its numbers parsed, nothing said yet.
void beginRecord(Utterance* u, TokenList* list, const GuideInstruction* record);

// The roundabout is named at most once per record, by whichever phrase comes to it first:
// true when the record has FLAG_ROUNDABOUT and it has not been named yet; from then on it
// counts as named, so the caller names it now.
inline bool claimRoundabout(Utterance* u) {
    if (u->roundaboutSaid || !hasFlag(u->record, FLAG_ROUNDABOUT)) return false;
    u->roundaboutSaid = true;
    return true;
}

// The first road feature of kRoadFeatureWords that the record's flags name and that is
// said in the column `words` (&RoadFeatureWords::at and so on), or nullptr. The
// roundabout's row applies only through claimRoundabout.
template <TokenId RoadFeatureWords::*words>
const RoadFeatureWords* claimRoadFeature(Utterance* u) {
    constexpr uint32_t kSaidFlags = roadFeatureFlagsSaid(words);
    if ((u->record->flags & kSaidFlags) == 0) return nullptr;  // most records name none
    for (const RoadFeatureWords& row : kRoadFeatureWords) {
        if (!hasFlag(u->record, row.flag) || row.*words == kNoToken) continue;
        if (row.flag == FLAG_ROUNDABOUT && !claimRoundabout(u)) continue;
        return &row;
    }
    return nullptr;
}

}  // namespace finnish
