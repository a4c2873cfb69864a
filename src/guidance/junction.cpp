#include "guidance/junction.h"

#include "guidance/landmarks.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"
#include "numbers/road_number.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

// The place where the maneuver happens, one row per feature, in order of precedence.
// The roundabout row is said only once per record and has inessive ordinals of its own.
struct FeaturePlace {
    uint32_t flag;
    TokenId place;
};
constexpr FeaturePlace kFeaturePlaces[] = {
    {FLAG_TRAFFIC_LIGHTS, 168},     // liikennevaloissa
    {FLAG_ROUNDABOUT, 141},         // liikenneympyrässä
    {FLAG_TOLL_STATION, 331},       // tietulliasemalla
    {FLAG_PETROL_STATION, 166},     // huoltoasemalla
    {FLAG_PARKING, 167},            // parkkipaikalla
    {FLAG_CITY_CENTRE, 170},        // kaupungin keskustassa
    {FLAG_AIRPORT, 164},            // lentoasemalla
    {FLAG_MOTORWAY_ENTRANCE, 169},  // moottoritien tuloliittymässä
    {FLAG_BRIDGE, 165},             // sillalla
};

// The road feature that an entry or follow-the-signs record heads for: partitive after
// 184 "lähestytään" (approaching), illative or allative otherwise.
struct RoadTypeWord {
    uint32_t flag;
    TokenId approaching;
    TokenId heading;
};
constexpr RoadTypeWord kRoadTypeWords[] = {
    {FLAG_MOTORWAY, 151, 151},           // moottoritielle
    {FLAG_TRAFFIC_LIGHTS, 327, 168},     // liikennevaloja / liikennevaloissa
    {FLAG_ROUNDABOUT, 324, 163},         // liikenneympyrää / liikenneympyrään
    {FLAG_TOLL_STATION, 174, 171},       // tietulliasemaa / tietulliasemalle
    {FLAG_PETROL_STATION, 325, 162},     // huoltoasemaa / huoltoasemalle
    {FLAG_PARKING, 326, 161},            // parkkipaikaa / parkkipaikalle
    {FLAG_CITY_CENTRE, 176, 172},        // kaupungin keskustaa / kaupungin keskustaan
    {FLAG_AIRPORT, 173, 159},            // lentokenttää / lentokentälle
    {FLAG_MOTORWAY_ENTRANCE, 175, 323},  // moottoritien tuloliittymää / moottoritien tuloliittymään
};
constexpr TokenId kDefaultRoadType = 151;  // moottoritielle

// Types whose maneuver words already name the road feature: only the side is left to say.
bool namesFeatureInManeuver(uint32_t instructionType) {
    return instructionType == INSTRUCTION_ENTER || instructionType == INSTRUCTION_FOLLOW_SIGNS ||
           instructionType == INSTRUCTION_APPROACHING || instructionType == INSTRUCTION_ROUTE_JOINS;
}

void addNumberedExit(TokenList* list, const GuideInstruction* instruction) {
    RoadNumber exit;
    parseRoadNumber(&exit, instruction->exitNumber);
    if (exit.number < 0) return;
    if (instruction->instructionType == INSTRUCTION_CONTINUE) {
        addToken(list, 257 /* ulos */);
        addToken(list, 125 /* liittymään */);
    } else {
        addPause(list, kPauseLength);
        addToken(list, 257 /* ulos */);
        addToken(list, 197 /* liittymässä */);
    }
    addExitNumber(list, &exit);
}

void addFeatureOrdinal(TokenList* list, int n) {
    if (n >= 1) addToken(list, kFeatureOrdinalBase + n);
}

// The roundabout's ordinal: the inessive recordings for the first and the seventh.
void addRoundaboutOrdinal(TokenList* list, int n) {
    if (n == 1) {
        addToken(list, 321 /* ensimmäisessa */);
    } else if (n == 7) {
        addToken(list, 322 /* seitsemännessä */);
    } else {
        addFeatureOrdinal(list, n);
    }
}

// The first feature row that applies, else the landmark reference.
void addFeaturePlace(TokenList* list, const GuideInstruction* instruction, int n, bool* roundaboutSpoken,
                     bool* landmarkSpoken) {
    for (const FeaturePlace& row : kFeaturePlaces) {
        if (!hasFlag(instruction, row.flag)) continue;
        if (row.flag == FLAG_ROUNDABOUT) {
            if (*roundaboutSpoken) continue;
            addRoundaboutOrdinal(list, n);
            addToken(list, row.place);
            *roundaboutSpoken = true;
            return;
        }
        addFeatureOrdinal(list, n);
        addToken(list, row.place);
        return;
    }
    if (hasFlag(instruction, FLAG_LANDMARK) && !*landmarkSpoken) addLandmarkPhrase(list, instruction, landmarkSpoken);
}

}  // namespace

int addSideWord(TokenList* list, int direction) {
    if (direction == DIRECTION_LEFT) {
        addToken(list, 219 /* vasemmalle */);
        return 1;
    }
    if (direction == DIRECTION_RIGHT) {
        addToken(list, 139 /* oikealle */);
        return 1;
    }
    return 0;
}

int addJunctionPhrase(TokenList* list, const GuideInstruction* instruction, bool* roundaboutSpoken,
                      bool* landmarkSpoken) {
    const int itemsBefore = listItemCount(list);
    if (namesFeatureInManeuver(instruction->instructionType)) return addSideWord(list, instruction->direction);

    addNumberedExit(list, instruction);

    const int n = spokenFeatureOrdinal(instruction);
    if (n == 0 && hasFlag(instruction, FLAG_ROUNDABOUT) && !*roundaboutSpoken) {
        addToken(list, 141 /* liikenneympyrässä */);
        *roundaboutSpoken = true;
        return 1;
    }
    if (hasFlag(instruction, FLAG_END_OF_ROAD)) {
        addToken(list, 198 /* tien päässä */);
        return 1;
    }
    addFeaturePlace(list, instruction, n, roundaboutSpoken, landmarkSpoken);
    return listItemCount(list) > itemsBefore ? 1 : 0;
}

void addRoadTypePhrase(TokenList* list, const GuideInstruction* instruction, int approaching,
                       bool* namesPending, bool* roundaboutSpoken) {
    RoadNumber road;
    parseRoadNumber(&road, instruction->roadNumber);
    if (addRoadNames(list, instruction, &road, approaching, true)) {
        *namesPending = false;
        return;
    }
    for (const RoadTypeWord& row : kRoadTypeWords) {
        if (!hasFlag(instruction, row.flag)) continue;
        if (row.flag == FLAG_ROUNDABOUT) {
            if (*roundaboutSpoken) continue;
            *roundaboutSpoken = true;
        }
        addToken(list, approaching ? row.approaching : row.heading);
        return;
    }
    addToken(list, kDefaultRoadType);
}

}  // namespace finnish
