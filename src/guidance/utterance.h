// One record's part of a spoken utterance in the making: the host's list, the record,
// its road and exit numbers (parsed once), and what has been said of it so far. The
// driver starts one per record and hands it to every phrase builder.
#pragma once

#include "guidance/guide_instruction.h"
#include "guidance/word_sets.h"
#include "numbers/road_number.h"

namespace finnish {

// The parts a record has, decided once when its part begins. A part the record lacks is
// passed over without asking its builder.
enum RecordPart : uint16_t {
    kHasLanes = 1u << 0,        // lane advice after the turn or exit words
    kHasLandmark = 1u << 1,     // FLAG_LANDMARK
    kHasJunction = 1u << 2,     // anything for the junction qualifiers
    kHasRoadNumber = 1u << 3,   // a road number with a digit
    kHasStreet = 1u << 4,       // a street name
    kHasSignpost = 1u << 5,     // a signpost text
    kHasDestination = 1u << 6,  // an arrival with a destination name
};

struct Utterance {
    TokenList* list;
    const GuideInstruction* record;
    RoadNumber road;           // the record's roadNumber
    RoadNumber exit;           // the record's exitNumber
    uint16_t parts;            // RecordPart bits
    bool chained;              // the record follows the first one
    bool distanceNegligible;   // the host's answer for the record's distance, where asked
    bool speakDistance;        // a chained record's distance is spoken
    bool roundaboutSaid;       // the roundabout has been named
    bool landmarkSaid;         // the landmark reference has been dealt with
    bool namesSaid;            // the maneuver words named the road themselves
    bool endedInNames;         // the maneuver phrase ended in road names
    bool qualified;            // the junction phrase appended something
    bool streetOpened;         // the names part opened the street item with its own ", "
};

// The record's part begins: its numbers parsed, its parts known, nothing said yet.
void beginRecord(Utterance* u, TokenList* list, const GuideInstruction* record);

inline bool hasPart(const Utterance* u, RecordPart part) { return (u->parts & part) != 0; }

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
