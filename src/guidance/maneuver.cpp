#include "guidance/maneuver.h"

#include "guidance/landmarks.h"
#include "guidance/lanes.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

const LanglibChar kNameSeparator[] = u", ";
const LanglibChar kNoText[] = u"";

// The choice word of an ordinal: "valitse seuraava" (-1), "valitse" (0), "valitse
// ensimmäinen" .. "valitse kymmenes" (1 to 10).
void addChoiceWord(TokenList* list, int ordinal) { addToken(list, kChoiceBase + ordinal); }

// After "matkaa": the compass point, when the direction is one.
void addCompassWord(Utterance* u) {
    if (const CompassPoint* point = compassPointOf(u->record->direction)) addToken(u->list, point->towards);
}

void addTurnAndLanes(Utterance* u) {
    addTurnPhrase(u);
    if (u->record->direction != DIRECTION_CURRENT_ROAD) addLaneGuidance(u);
}

// Which exit and to which side, the roundabout it leaves (once), then the lanes.
void addExitPhrase(Utterance* u) {
    TokenList* list = u->list;
    const GuideInstruction* r = u->record;
    const int ordinal = spokenOrdinal(r);
    if (ordinal == 0) {
        const TokenId exit = sideOf({kExitLeft, kExitRight}, r->direction);
        if (exit != kNoToken) {
            addToken(list, exit);
        } else {
            addToken(list, kExit);
            addToken(list, kStraightOn);
        }
    } else {
        addChoiceWord(list, ordinal);
        addToken(list, kOut);
        addToken(list, kJunction);
        addTokenIfAny(list, sideOf(spokenSides(Case::Allative), r->direction));
    }
    if (claimRoundabout(u)) {
        const int n = spokenFeatureOrdinal(r);
        if (n == 0) {
            addToken(list, kRoundaboutInessive);
        } else {
            addToken(list, kFeatureOrdinalBase + n);
            addToken(list, kRoundaboutIllative);
        }
    }
    if (r->instructionType == INSTRUCTION_EXIT_WITH_LANES && hasFlag(r, FLAG_LANE_GUIDANCE)) addLaneGuidance(u);
}

// The lane to choose: the n-th on the left or right, else the middle one.
void addLaneChoice(Utterance* u) {
    TokenList* list = u->list;
    const TokenId side = sideOf(spokenSides(Case::Nominative), u->record->direction);
    if (side != kNoToken) {
        addChoiceWord(list, spokenOrdinal(u->record));
        addToken(list, side);
    } else {
        addToken(list, kChoose);
        addToken(list, kMiddle);
    }
    addToken(list, kLane);
}

// Entering a road: by its number (which names the road), by its exit number, or by the
// feature a flag names.
void addRoadEntryPhrase(Utterance* u) {
    TokenList* list = u->list;
    if (u->road.number >= 0) {
        addToken(list, kMoveOntoRoad);
        addRoadNames(u, &u->road, RoadWord::Omit, StreetComma::Always);
        u->namesSaid = true;
        return;
    }
    if (u->exit.number >= 0) {
        addToken(list, kOut);
        addToken(list, kLeaveJunction);
        addExitNumber(list, &u->exit);
        return;
    }
    for (const RoadEntry& row : kRoadEntries) {
        if (!hasFlag(u->record, row.flag)) continue;
        if (row.flag == FLAG_ROUNDABOUT && !claimRoundabout(u)) continue;
        addTokenIfAny(list, row.verb);
        addToken(list, row.place);
        return;
    }
}

// The rule of a maneuver row, named rather than pointed to, so that every call the
// module makes is one the stack report can follow.
enum class Rule : uint8_t {
    None, Compass, TurnAndLanes, Exit, Arrival, RoadEntry, LaneChoice, RoadHeadedFor, RoadApproached
};

void applyRule(Utterance* u, Rule rule) {
    switch (rule) {
        case Rule::None: return;
        case Rule::Compass: addCompassWord(u); return;
        case Rule::TurnAndLanes: addTurnAndLanes(u); return;
        case Rule::Exit: addExitPhrase(u); return;
        case Rule::Arrival: addArrivalPhrase(u, Arrival::First); return;
        case Rule::RoadEntry: addRoadEntryPhrase(u); return;
        case Rule::LaneChoice: addLaneChoice(u); return;
        case Rule::RoadHeadedFor: addRoadTypePhrase(u, Heading::Towards); return;
        case Rule::RoadApproached: addRoadTypePhrase(u, Heading::Approaching); return;
    }
}

// The maneuver words by instruction type, the first row that applies: a lead word, the
// phrase of the side (right for DIRECTION_RIGHT, left for any other), then the row's rule.
// Types without a row (2, 7, 11, 18 and above 19) have no words of their own.
struct ManeuverRow {
    TypeSet types;
    TokenId lead;
    SidePair sides;
    Rule rule;
};
constexpr ManeuverRow kManeuvers[] = {
    // types                                  lead          by side                      then
    {typeSet(INSTRUCTION_CONTINUE),           kContinue,    kNoSides,                    Rule::None},
    {typeSet(INSTRUCTION_HEADING),            kHead,        kNoSides,                    Rule::Compass},
    {typeSet(INSTRUCTION_TURN),               kNoToken,     kNoSides,                    Rule::TurnAndLanes},
    {kExitTypes,                              kNoToken,     kNoSides,                    Rule::Exit},
    {typeSet(INSTRUCTION_U_TURN),             kMakeUTurn,   kNoSides,                    Rule::None},
    {kArrivalTypes,                           kNoToken,     kNoSides,                    Rule::Arrival},
    {typeSet(INSTRUCTION_ENTER),              kNoToken,     kNoSides,                    Rule::RoadEntry},
    {typeSet(INSTRUCTION_MERGE),              kNoToken,     {kMergeLeft, kMergeRight},   Rule::None},
    {typeSet(INSTRUCTION_BEAR),               kNoToken,     {kBearLeft, kBearRight},     Rule::None},
    {typeSet(INSTRUCTION_LANE),               kNoToken,     kNoSides,                    Rule::LaneChoice},
    {typeSet(INSTRUCTION_FOLLOW_SIGNS),       kFollowSigns, kNoSides,                    Rule::RoadHeadedFor},
    {typeSet(INSTRUCTION_APPROACHING),        kApproaching, kNoSides,                    Rule::RoadApproached},
    {typeSet(INSTRUCTION_ROUTE_JOINS),        kRouteJoins,  kNoSides,                    Rule::RoadHeadedFor},
};

void addManeuverWords(Utterance* u) {
    const uint32_t type = u->record->instructionType;
    for (const ManeuverRow& row : kManeuvers) {
        if (!inTypeSet(row.types, type)) continue;
        addTokenIfAny(u->list, row.lead);
        if (row.sides.left != kNoToken) addToken(u->list, rightElseLeft(row.sides, u->record->direction));
        applyRule(u, row.rule);
        return;
    }
}

// Whether the names part is opened by a separator of its own (two commas before a road
// number, ", " before a street name).
bool opensNamesWithSeparator(const GuideInstruction* instruction) {
    const uint32_t type = instruction->instructionType;
    if (type == INSTRUCTION_CONTINUE || isArrival(type)) return false;
    return !hasFlag(instruction, FLAG_NO_NAME_COMMA);
}

// Where the maneuver leads: separators, the landmark reference and the road names.
int addNamesPart(Utterance* u) {
    TokenList* list = u->list;
    const GuideInstruction* r = u->record;
    StreetComma streetComma = StreetComma::Always;
    if (u->road.number >= 0) {
        if (opensNamesWithSeparator(r)) {
            addToken(list, kComma);
            addToken(list, kComma);
        }
    } else if (!isEmptyText(r->streetName)) {
        const bool alongCurrentRoad = r->instructionType == INSTRUCTION_TURN && r->direction == DIRECTION_CURRENT_ROAD;
        const bool separated = opensNamesWithSeparator(r) && !alongCurrentRoad;
        // Hosts rely on this item being there, empty or not.
        addText(list, separated ? kNameSeparator : kNoText);
        if (separated) streetComma = StreetComma::AfterRoadNumber;
    }
    if (hasFlag(r, FLAG_LANDMARK) && !u->landmarkSaid) {
        addLandmarkPhrase(u);
        streetComma = StreetComma::Always;
    }
    return addRoadNames(u, &u->road, RoadWord::Say, streetComma);
}

// The turn words by turnKind that only tell right from left.
struct TurnWords {
    int turnKind;
    SidePair sides;
};
constexpr TurnWords kTurnWords[] = {
    {TURN_BEAR, {kBearLeft, kBearRight}},
    {TURN_TURN, {kTurnLeft, kTurnRight}},
    {TURN_SHARP, {kSharpTurnLeft, kSharpTurnRight}},
    {TURN_KEEP, {kKeepLeft, kKeepRight}},
};

}  // namespace

int addManeuverPhrase(Utterance* u, Names names) {
    addManeuverWords(u);
    if (names == Names::Without || u->namesSaid) return 0;
    const int named = addNamesPart(u);
    u->endedInNames = named != 0;
    return named;
}

void addTurnPhrase(Utterance* u) {
    TokenList* list = u->list;
    const GuideInstruction* r = u->record;
    const int direction = r->direction;
    const int ordinal = spokenOrdinal(r);
    const SidePair towards = spokenSides(Case::Allative);
    if (direction == DIRECTION_STRAIGHT) {
        addToken(list, kContinue);
        addToken(list, kStraightOn);
        return;
    }
    if (direction == DIRECTION_CURRENT_ROAD) {
        addToken(list, kContinue);
        addToken(list, kCurrentRoadPartitive);
        return;
    }
    if (ordinal == -1 || ordinal >= 1) {
        addChoiceWord(list, ordinal);
        addToken(list, kIntersection);
        addTokenIfAny(list, ordinal == -1 ? sideOf(towards, direction) : rightElseLeft(towards, direction));
        return;
    }
    const int kind = r->turnKind;
    if (kind == TURN_STRAIGHT_ON) {
        addToken(list, kContinue);
        const TokenId side = sideOf(towards, direction);
        addToken(list, side != kNoToken ? side : kStraightOn);
        return;
    }
    // The lane advice that follows completes a bare "pysyttele" on a synthetic voice;
    // without it the keep phrase names its side itself.
    if (kind == TURN_KEEP && lanePhraseFollows(r) && isTtsVoice()) {
        addToken(list, kKeep);
        return;
    }
    for (const TurnWords& row : kTurnWords) {
        if (row.turnKind == kind) {
            addToken(list, rightElseLeft(row.sides, direction));
            return;
        }
    }
}

void addArrivalPhrase(Utterance* u, Arrival arrival) {
    TokenList* list = u->list;
    const uint32_t type = u->record->instructionType;
    const bool chained = arrival == Arrival::Chained;
    if (type == INSTRUCTION_ARRIVE_INTERMEDIATE) {
        addToken(list, chained ? kIntermediateIllative : kIntermediate);
    } else if (type == INSTRUCTION_ARRIVE_FINAL) {
        addToken(list, kFinal);
    }
    addToken(list, chained && type == INSTRUCTION_ARRIVE ? kDestinationIllative : kDestination);
    addTokenIfAny(list, sideOf(spokenSides(Case::Adessive), u->record->direction));
}

void addRoadTypePhrase(Utterance* u, Heading heading) {
    const bool approaching = heading == Heading::Approaching;
    if (addRoadNames(u, &u->road, approaching ? RoadWord::Omit : RoadWord::Say, StreetComma::Always)) {
        u->namesSaid = true;
        return;
    }
    if (approaching) {
        const RoadFeatureWords* feature = claimRoadFeature<&RoadFeatureWords::approached>(u);
        addToken(u->list, feature != nullptr ? feature->approached : kMotorwayAllative);
    } else {
        const RoadFeatureWords* feature = claimRoadFeature<&RoadFeatureWords::headedFor>(u);
        addToken(u->list, feature != nullptr ? feature->headedFor : kMotorwayAllative);
    }
}

}  // namespace finnish
