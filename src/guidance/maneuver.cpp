#include "guidance/maneuver.h"

#include "guidance/landmarks.h"
#include "guidance/lanes.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

// The choice word of an ordinal: "valitse seuraava" (-1), "valitse" (0), "valitse
// ensimmäinen" .. "valitse kymmenes" (1 to 10).
void addChoiceWord(TokenList* list, int ordinal) { addToken(list, kChoiceBase + ordinal); }

// After "matkaa": the compass point, when the direction is one.
void addCompassWord(Utterance* u) {
    if (const CompassPoint* point = compassPointOf(u->record->direction)) addToken(u->list, point->towards);
}

// Which exit and to which side, then the roundabout it leaves (once).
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
    None, Compass, Turn, Exit, Arrival, RoadEntry, LaneChoice, RoadHeadedFor, RoadApproached
};

void applyRule(Utterance* u, Rule rule) {
    switch (rule) {
        case Rule::None: return;
        case Rule::Compass: addCompassWord(u); return;
        case Rule::Turn: addTurnPhrase(u); return;
        case Rule::Exit: addExitPhrase(u); return;
        case Rule::Arrival: addArrivalPhrase(u, u->chained ? Arrival::Chained : Arrival::First); return;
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
    {typeSet(INSTRUCTION_TURN),               kNoToken,     kNoSides,                    Rule::Turn},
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

constexpr uint8_t kNoRow = 0xFF;

// The row of each instruction type, found when compiling; kNoRow for a type without words.
struct ManeuverIndex {
    uint8_t row[32];
};
constexpr ManeuverIndex indexManeuvers() {
    ManeuverIndex index{};
    for (uint32_t type = 0; type < 32; ++type) {
        index.row[type] = kNoRow;
        for (uint8_t i = 0; i < sizeof kManeuvers / sizeof kManeuvers[0]; ++i) {
            if (inTypeSet(kManeuvers[i].types, type)) {
                index.row[type] = i;
                break;
            }
        }
    }
    return index;
}
constexpr ManeuverIndex kManeuverIndex = indexManeuvers();

// The names part after the maneuver words, each part where the record has it, in the
// order of Part as every plan has them: opening, landmark, road number, street, signpost.
void addNamesPart(Utterance* u) {
    if (hasPart(u, Part::RoadNumber) || hasPart(u, Part::Street)) addNamesOpening(u);
    if (hasPart(u, Part::Landmark)) addNamesLandmark(u);
    if (hasPart(u, Part::RoadNumber)) addNamesRoadNumber(u);
    if (hasPart(u, Part::Street)) addNamesStreet(u);
    if (hasPart(u, Part::Signpost)) addNamesSignpost(u);
}

}  // namespace

void addManeuverWords(Utterance* u) {
    const uint32_t type = u->record->instructionType;
    if (type >= 32) return;  // no row names a type that high
    const uint8_t index = kManeuverIndex.row[type];
    if (index == kNoRow) return;
    const ManeuverRow& row = kManeuvers[index];
    addTokenIfAny(u->list, row.lead);
    if (row.sides.left != kNoToken) addToken(u->list, rightElseLeft(row.sides, u->record->direction));
    applyRule(u, row.rule);
}

namespace {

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
    if (hasPart(u, Part::Lanes)) addLaneGuidance(u);
    if (names == Names::Without || u->namesSaid) return 0;
    u->endedInNames = false;
    addNamesPart(u);
    return u->endedInNames ? 1 : 0;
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
