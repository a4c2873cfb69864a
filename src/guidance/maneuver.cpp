#include "guidance/maneuver.h"

#include "guidance/junction.h"
#include "guidance/landmarks.h"
#include "guidance/lanes.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"
#include "numbers/road_number.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

// Compass headings 5 (north) to 12 (south-west), illative.
constexpr TokenId kCompassWords[] = {
    199,  // pohjoiseen
    200,  // etelään
    201,  // itään
    202,  // länteen
    334,  // koilliseen
    335,  // luoteeseen
    336,  // kaakkoon
    337,  // lounaaseen
};
constexpr int kFirstCompassDirection = DIRECTION_NORTH;
constexpr int kLastCompassDirection = DIRECTION_SOUTH_WEST;

// Turn words by turnKind that only tell right from left.
struct TurnWords {
    int turnKind;
    TokenId right;
    TokenId left;
};
constexpr TurnWords kTurnWords[] = {
    {TURN_BEAR, 114, 115},   // kaarra oikealle / kaarra vasemmalle
    {TURN_TURN, 112, 113},   // käänny oikealle / käänny vasemmalle
    {TURN_SHARP, 118, 119},  // jyrkkä käännös oikealle / jyrkkä käännös vasemmalle
};

// Entering a road feature named by a flag: a verb (or none) and where to.
constexpr TokenId kNoVerb = -1;
struct EntryWords {
    uint32_t flag;
    TokenId verb;
    TokenId place;
};
constexpr EntryWords kEntryWords[] = {
    {FLAG_FERRY, 148, 152},               // aja lautalle
    {FLAG_TOLL_ROAD, 149, 155},           // siirry maksulliselle tielle
    {FLAG_UNPAVED_ROAD, 149, 158},        // siirry päällystämättömälle tielle
    {FLAG_MOTORWAY, 149, 151},            // siirry moottoritielle
    {FLAG_TUNNEL, 149, 157},              // siirry tunneliin
    {FLAG_BRIDGE, 149, 160},              // siirry sillalle
    {FLAG_PRIVATE_ROAD, 149, 154},        // siirry yksityistielle
    {FLAG_TRAFFIC_LIGHTS, kNoVerb, 168},  // liikennevaloissa
    {FLAG_ROUNDABOUT, 148, 163},          // aja liikenneympyrään
    {FLAG_TOLL_STATION, 149, 156},        // siirry tietullialueelle
    {FLAG_PETROL_STATION, 148, 162},      // aja huoltoasemalle
    {FLAG_PARKING, 148, 161},             // aja parkkipaikalle
    {FLAG_CITY_CENTRE, 149, 172},         // siirry kaupungin keskustaan
    {FLAG_AIRPORT, 149, 159},             // siirry lentokentälle
    {FLAG_MOTORWAY_ENTRANCE, 149, 169},   // siirry moottoritien tuloliittymässä
};

const LanglibChar kNameSeparator[] = u", ";
const LanglibChar kNoText[] = u"";

// The choice word of an ordinal: 127 "valitse seuraava", 128 "valitse", 129 "valitse
// ensimmäinen" .. 138 "valitse kymmenes".
void addChoiceWord(TokenList* list, int ordinal) { addToken(list, kChoiceBase + ordinal); }

void addHeadingPhrase(TokenList* list, int direction) {
    addToken(list, 333 /* matkaa */);
    if (direction >= kFirstCompassDirection && direction <= kLastCompassDirection) {
        addToken(list, kCompassWords[direction - kFirstCompassDirection]);
    }
}

void addExitPhrase(TokenList* list, const GuideInstruction* instruction, bool* roundaboutSpoken) {
    const int ordinal = spokenOrdinal(instruction);
    const int direction = instruction->direction;
    if (ordinal == 0) {
        if (direction == DIRECTION_RIGHT) {
            addToken(list, 123 /* poistu oikealle */);
        } else if (direction == DIRECTION_LEFT) {
            addToken(list, 122 /* poistu vasemmalle */);
        } else {
            addToken(list, 124 /* poistu */);
            addToken(list, 180 /* suoraan */);
        }
    } else {
        addChoiceWord(list, ordinal);
        addToken(list, 257 /* ulos */);
        addToken(list, 126 /* liittymä */);
        addSideWord(list, direction);
    }
    if (hasFlag(instruction, FLAG_ROUNDABOUT) && !*roundaboutSpoken) {
        const int n = spokenFeatureOrdinal(instruction);
        if (n == 0) {
            addToken(list, 141 /* liikenneympyrässä */);
        } else {
            addToken(list, kFeatureOrdinalBase + n);
            addToken(list, 163 /* liikenneympyrään */);
        }
        *roundaboutSpoken = true;
    }
    if (instruction->instructionType == INSTRUCTION_EXIT_WITH_LANES && hasFlag(instruction, FLAG_LANE_GUIDANCE)) {
        addLaneGuidance(list, instruction);
    }
}

void addLanePhrase(TokenList* list, const GuideInstruction* instruction) {
    const int direction = instruction->direction;
    if (direction == DIRECTION_RIGHT || direction == DIRECTION_LEFT) {
        addChoiceWord(list, spokenOrdinal(instruction));
        addToken(list, direction == DIRECTION_RIGHT ? 318 /* oikea */ : 143 /* vasen */);
    } else {
        addToken(list, 128 /* valitse */);
        addToken(list, 140 /* keski */);
    }
    addToken(list, 317 /* kaista */);
}

// Entering a road: by its number, by its exit number, or by the feature a flag names.
// True when the road names were spoken here.
bool addRoadEntryPhrase(TokenList* list, const GuideInstruction* instruction, bool* roundaboutSpoken) {
    RoadNumber road;
    parseRoadNumber(&road, instruction->roadNumber);
    if (road.number >= 0) {
        addToken(list, 150 /* siirry tielle */);
        addRoadNames(list, instruction, &road, 1, true);
        return true;
    }
    parseRoadNumber(&road, instruction->exitNumber);
    if (road.number >= 0) {
        addToken(list, 257 /* ulos */);
        addToken(list, 196 /* poistu liittymästä */);
        addExitNumber(list, &road);
        return false;
    }
    for (const EntryWords& row : kEntryWords) {
        if (!hasFlag(instruction, row.flag)) continue;
        if (row.flag == FLAG_ROUNDABOUT) {
            if (*roundaboutSpoken) continue;
            *roundaboutSpoken = true;
        }
        if (row.verb != kNoVerb) addToken(list, row.verb);
        addToken(list, row.place);
        return false;
    }
    return false;
}

// A lead word, then the road feature or the road names (types 16, 17 and 19).
bool addRoadTypeLead(TokenList* list, const GuideInstruction* instruction, TokenId lead, int approaching,
                     bool* roundaboutSpoken) {
    bool namesPending = true;
    addToken(list, lead);
    addRoadTypePhrase(list, instruction, approaching, &namesPending, roundaboutSpoken);
    return !namesPending;
}

// Whether the names part is opened by a separator of its own (two commas before a road
// number, ", " before a street name).
bool opensNamesWithSeparator(const GuideInstruction* instruction) {
    const uint32_t type = instruction->instructionType;
    if (type == INSTRUCTION_CONTINUE || isArrival(type)) return false;
    return !hasFlag(instruction, FLAG_NO_NAME_COMMA);
}

// Where the maneuver leads: separators, the landmark reference and the road names.
int addNamesPart(TokenList* list, const GuideInstruction* instruction, bool* landmarkSpoken) {
    RoadNumber road;
    parseRoadNumber(&road, instruction->roadNumber);
    bool leadingSeparator = true;
    if (road.number >= 0) {
        if (opensNamesWithSeparator(instruction)) {
            addToken(list, 254 /* , */);
            addToken(list, 254 /* , */);
        }
    } else if (!isEmptyText(instruction->streetName)) {
        const LanglibChar* separatorText = kNoText;
        const bool alongCurrentRoad = instruction->instructionType == INSTRUCTION_TURN &&
                                      instruction->direction == DIRECTION_CURRENT_ROAD;
        if (opensNamesWithSeparator(instruction) && !alongCurrentRoad) {
            separatorText = kNameSeparator;
            leadingSeparator = false;
        }
        // Hosts rely on this item being there, empty or not.
        addText(list, separatorText);
    }
    if (hasFlag(instruction, FLAG_LANDMARK) && !*landmarkSpoken) {
        addLandmarkPhrase(list, instruction, landmarkSpoken);
        leadingSeparator = true;
    }
    return addRoadNames(list, instruction, &road, 0, leadingSeparator);
}

}  // namespace

bool addManeuverWords(TokenList* list, const GuideInstruction* instruction, bool* roundaboutSpoken) {
    const int direction = instruction->direction;
    switch (instruction->instructionType) {
        case INSTRUCTION_CONTINUE: addToken(list, 179 /* jatka */); return false;
        case INSTRUCTION_HEADING: addHeadingPhrase(list, direction); return false;
        case INSTRUCTION_TURN:
            addTurnPhrase(list, instruction);
            if (direction != DIRECTION_CURRENT_ROAD) addLaneGuidance(list, instruction);
            return false;
        case INSTRUCTION_EXIT:
        case INSTRUCTION_EXIT_WITH_LANES: addExitPhrase(list, instruction, roundaboutSpoken); return false;
        case INSTRUCTION_U_TURN: addToken(list, 178 /* tee u-käännös */); return false;
        case INSTRUCTION_ARRIVE:
        case INSTRUCTION_ARRIVE_INTERMEDIATE:
        case INSTRUCTION_ARRIVE_FINAL:
            addArrivalPhrase(list, instruction->instructionType, direction, 0);
            return false;
        case INSTRUCTION_ENTER: return addRoadEntryPhrase(list, instruction, roundaboutSpoken);
        case INSTRUCTION_MERGE:
            addToken(list, direction == DIRECTION_RIGHT ? 116 /* liity oikealle */ : 117 /* liity vasemmalle */);
            return false;
        case INSTRUCTION_BEAR:
            addToken(list, direction == DIRECTION_RIGHT ? 114 /* kaarra oikealle */ : 115 /* kaarra vasemmalle */);
            return false;
        case INSTRUCTION_LANE: addLanePhrase(list, instruction); return false;
        case INSTRUCTION_FOLLOW_SIGNS:
            return addRoadTypeLead(list, instruction, 183 /* seuraa viittoja */, 0, roundaboutSpoken);
        case INSTRUCTION_APPROACHING:
            return addRoadTypeLead(list, instruction, 184 /* lähestytään */, 1, roundaboutSpoken);
        case INSTRUCTION_ROUTE_JOINS:
            return addRoadTypeLead(list, instruction, 185 /* reitti liittyy */, 0, roundaboutSpoken);
        default: return false;  // 2, 7, 11, 18 and above 19: no words of their own
    }
}

int addManeuverPhrase(TokenList* list, const GuideInstruction* instruction, int speakNames,
                      bool* roundaboutSpoken, bool* landmarkSpoken) {
    const bool namesSpoken = addManeuverWords(list, instruction, roundaboutSpoken);
    if (!speakNames || namesSpoken) return 0;
    return addNamesPart(list, instruction, landmarkSpoken);
}

void addTurnPhrase(TokenList* list, const GuideInstruction* instruction) {
    const int direction = instruction->direction;
    const int ordinal = spokenOrdinal(instruction);
    if (direction == DIRECTION_STRAIGHT) {
        addToken(list, 179 /* jatka */);
        addToken(list, 180 /* suoraan */);
        return;
    }
    if (direction == DIRECTION_CURRENT_ROAD) {
        addToken(list, 179 /* jatka */);
        addToken(list, 177 /* nykyistä tietä */);
        return;
    }
    if (ordinal == -1 || ordinal >= 1) {
        addChoiceWord(list, ordinal);
        addToken(list, 346 /* risteys */);
        if (ordinal == -1) {
            addSideWord(list, direction);
        } else {
            addToken(list, direction == DIRECTION_RIGHT ? 139 /* oikealle */ : 219 /* vasemmalle */);
        }
        return;
    }
    const int kind = instruction->turnKind;
    for (const TurnWords& row : kTurnWords) {
        if (row.turnKind == kind) {
            addToken(list, direction == DIRECTION_RIGHT ? row.right : row.left);
            return;
        }
    }
    if (kind == TURN_STRAIGHT_ON) {
        addToken(list, 179 /* jatka */);
        if (!addSideWord(list, direction)) addToken(list, 180 /* suoraan */);
        return;
    }
    if (kind == TURN_KEEP) {
        // The lane advice that follows completes a bare "pysyttele" on a synthetic voice;
        // without it the keep phrase names its side itself.
        if (lanePhraseFollows(instruction) && isTtsVoice()) {
            addToken(list, 347 /* pysyttele */);
        } else {
            addToken(list, direction == DIRECTION_RIGHT ? 120 /* pysyttele oikealla */ : 121 /* pysyttele vasemmalla */);
        }
    }
}

void addArrivalPhrase(TokenList* list, unsigned instructionType, int direction, int chained) {
    if (instructionType == INSTRUCTION_ARRIVE_INTERMEDIATE) {
        addToken(list, chained ? 319 /* väliaikaiseen */ : 146 /* väliaikainen */);
    } else if (instructionType == INSTRUCTION_ARRIVE_FINAL) {
        addToken(list, 147 /* lopullinen */);
    }
    if (chained && instructionType == INSTRUCTION_ARRIVE) {
        addToken(list, 258 /* määränpäähän */);
    } else {
        addToken(list, 145 /* määränpää */);
    }
    if (direction == DIRECTION_LEFT) addToken(list, 220 /* vasemmalla */);
    if (direction == DIRECTION_RIGHT) addToken(list, 320 /* oikealla */);
}

}  // namespace finnish
