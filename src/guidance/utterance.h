// One record's part of a spoken utterance in the making: the host's list, the record,
// its road and exit numbers (parsed once), and what has been said of it so far. The
// driver starts one per record and hands it to every phrase builder.
#pragma once

#include "guidance/guide_instruction.h"
#include "guidance/word_sets.h"
#include "numbers/road_number.h"

namespace finnish {

// The parts of a record's utterance, in the order a plan (guidance/sequence.cpp) gives
// them.
enum class Part : uint8_t {
    End,
    Connective,        // "ja", "sitten", "ja sitten" before a chained record
    Distance,          // the distance and its postposition: "kolmensadan metrin jälkeen"
    ChainedDistance,   // a chained record's distance, when it asks for it and it is not negligible
    Pause,             // a pause of kPauseLength
    PauseIfNamed,      // a pause when the names part ended in names
    PauseIfQualified,  // a pause when the junction words said anything
    Maneuver,          // what the driver is to do: "käänny oikealle"
    Lanes,             // which lane: "kahdella vasemmalla kaistalla" (text-to-speech voices)
    NamesOpening,      // two commas before a road number, the item before a street
    Landmark,          // "pankin kohdalla" (text-to-speech voices)
    RoadNumber,        // "tielle E kahdeksantoista" and its compass point
    Street,            // the street item
    Signpost,          // the signpost item
    Junction,          // junction number, roundabout, end of road, road feature, side
    Destination,       // an arrival's destination item
};
constexpr uint32_t bitOf(Part part) { return uint32_t{1} << static_cast<unsigned>(part); }
// The parts that follow the maneuver words as its names, always in this order of Part;
// none when the words named the road themselves.
constexpr uint32_t kNamesParts =
    bitOf(Part::NamesOpening) | bitOf(Part::Landmark) | bitOf(Part::RoadNumber) | bitOf(Part::Street) |
    bitOf(Part::Signpost);

struct Utterance {
    TokenList* list;
    const GuideInstruction* record;
    RoadNumber road;           // the record's roadNumber
    RoadNumber exit;           // the record's exitNumber
    uint32_t parts;            // the parts the record has (bitOf), decided by beginRecord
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

// The record's part begins: its numbers parsed, the parts it has known, nothing said yet.
// A part the record lacks is passed over without asking its builder.
void beginRecord(Utterance* u, TokenList* list, const GuideInstruction* record);

inline bool hasPart(const Utterance* u, Part part) { return (u->parts & bitOf(part)) != 0; }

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
