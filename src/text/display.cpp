// The display line of a guidance instruction: maneuver text, one location suffix, the
// destination, the signpost, and a capital first letter. Only constant texts and record
// fields, each piece joined with one bounded append.
#include "text/display.h"

#include "guidance/guide_instruction.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"

namespace finnish {

const LanglibChar compassHeadingTexts[8][11] = {
    u"Pohjoiseen",  // DIRECTION_NORTH
    u"Etelään",     // DIRECTION_SOUTH
    u"Itään",       // DIRECTION_EAST
    u"Länteen",     // DIRECTION_WEST
    u"Koilliseen",  // DIRECTION_NORTH_EAST
    u"Luoteeseen",  // DIRECTION_NORTH_WEST
    u"Kaakkoon",    // DIRECTION_SOUTH_EAST
    u"Lounaaseen",  // DIRECTION_SOUTH_WEST
};

namespace {

// A word for direction 3 (right) and 1 (left); every other direction is "suoraan".
struct DirectionWords {
    const LanglibChar* right;
    const LanglibChar* left;
};

constexpr DirectionWords kTowardWords = {u"oikealle", u"vasemmalle"};
constexpr DirectionWords kOnTheSideWords = {u"oikealla", u"vasemmalla"};
constexpr DirectionWords kPlainWords = {u"oikea", u"vasen"};
constexpr LanglibChar kStraightOn[] = u"suoraan";

// Exit ordinals 1 to 9; any other ordinal but 0 and -1 is the tenth.
constexpr const LanglibChar* kExitOrdinalWords[] = {
    u"ensimmäinen ", u"toinen ",    u"kolmas ",    u"neljäs ",   u"viides ",
    u"kuudes ",      u"seitsemäs ", u"kahdeksas ", u"yhdeksäs ",
};
constexpr LanglibChar kTenthWord[] = u"kymmenes ";

// Type 12: the first of these bits that is set decides.
struct RoadFeatureText {
    uint32_t flag;
    const LanglibChar* text;
};

constexpr RoadFeatureText kRoadFeatureTexts[] = {
    {FLAG_FERRY, u"aja lautalle"},
    {FLAG_TOLL_ROAD, u"siirry maksulliselle tielle"},
    {FLAG_UNPAVED_ROAD, u"siirry päällystämättömälle tielle"},
    {FLAG_TUNNEL, u"siirry tunneliin"},
    {FLAG_BRIDGE, u"siirry sillalle"},
    {FLAG_PRIVATE_ROAD, u"siirry yksityistielle"},
    {FLAG_ROUNDABOUT, u"aja liikenneympyrään"},
};

// Type 15 by direction.
struct LaneText {
    int direction;
    const LanglibChar* text;
};

constexpr LaneText kLaneTexts[] = {
    {DIRECTION_RIGHT, u"oikealle kaistalle"},
    {DIRECTION_LEFT, u"vasemmalle kaistalle"},
    {DIRECTION_STRAIGHT, u"keskikaistalle"},
};

constexpr LanglibChar kContinue[] = u"jatka";
constexpr LanglibChar kHead[] = u"matkaa ";
constexpr LanglibChar kBear[] = u"kaarra ";
constexpr LanglibChar kSharpTurn[] = u"jyrkkä käännös ";
constexpr LanglibChar kKeep[] = u"pysyttele ";
constexpr LanglibChar kLeave[] = u"poistu ";
constexpr LanglibChar kAtJunction[] = u"Liittymässä ";
constexpr LanglibChar kNextExit[] = u"seuraava ulos liittymä";
constexpr LanglibChar kExit[] = u"ulos liittymä";
constexpr LanglibChar kUTurn[] = u"u - käännös";
constexpr LanglibChar kDestination[] = u"määränpää";
constexpr LanglibChar kCheckDirection[] = u"tarkista suunta";
constexpr LanglibChar kUTurnAnnouncement[] = u"U - käännös";

constexpr LanglibChar kColon[] = u": ";
constexpr LanglibChar kSpace[] = u" ";
constexpr LanglibChar kOpenParenthesis[] = u" (";
constexpr LanglibChar kCloseParenthesis[] = u")";

const LanglibChar* directionWord(const DirectionWords& words, int direction) {
    if (direction == DIRECTION_RIGHT) return words.right;
    if (direction == DIRECTION_LEFT) return words.left;
    return kStraightOn;
}

void composeHeadingText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    strCatBounded(text, kHead, capacity);
    const int direction = instruction->direction;
    if (direction >= DIRECTION_NORTH && direction <= DIRECTION_SOUTH_WEST) {
        strCatBounded(text, compassHeadingTexts[direction - DIRECTION_NORTH], capacity);
    }
}

void composeTurnText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    const int direction = instruction->direction;
    switch (instruction->turnKind) {
        case TURN_BEAR:
            strCatBounded(text, kBear, capacity);
            strCatBounded(text, directionWord(kTowardWords, direction), capacity);
            return;
        case TURN_SHARP:
            strCatBounded(text, kSharpTurn, capacity);
            strCatBounded(text, directionWord(kTowardWords, direction), capacity);
            return;
        case TURN_KEEP:
            if (direction == DIRECTION_CURRENT_ROAD) {
                strCatBounded(text, kContinue, capacity);
                strCatBounded(text, kSpace, capacity);
            } else {
                strCatBounded(text, kKeep, capacity);
            }
            strCatBounded(text, directionWord(kOnTheSideWords, direction), capacity);
            return;
        default:
            strCatBounded(text, directionWord(kPlainWords, direction), capacity);
            return;
    }
}

// True when the exit text itself names the junction ("Liittymässä" and its number).
bool exitTextShowsJunction(const GuideInstruction* instruction) {
    return instruction->ordinal == 0 && !isEmptyText(instruction->exitNumber);
}

void composeExitText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    const int ordinal = instruction->ordinal;
    if (ordinal == -1) {
        strCatBounded(text, kNextExit, capacity);
        return;
    }
    if (ordinal == 0) {
        if (exitTextShowsJunction(instruction)) {
            strCatBounded(text, kAtJunction, capacity);
            strCatBounded(text, instruction->exitNumber, capacity);
            return;
        }
        strCatBounded(text, kLeave, capacity);
        strCatBounded(text, directionWord(kTowardWords, instruction->direction), capacity);
        return;
    }
    const bool listed = ordinal >= 1 && ordinal <= 9;
    strCatBounded(text, listed ? kExitOrdinalWords[ordinal - 1] : kTenthWord, capacity);
    strCatBounded(text, kExit, capacity);
}

void composeRoadFeatureText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    for (const RoadFeatureText& row : kRoadFeatureTexts) {
        if (hasFlag(instruction, row.flag)) {
            strCatBounded(text, row.text, capacity);
            return;
        }
    }
}

void composeLaneText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    for (const LaneText& row : kLaneTexts) {
        if (row.direction == instruction->direction) {
            strCatBounded(text, row.text, capacity);
            return;
        }
    }
}

// The road number with its direction, else the street name, else the junction number
// when the maneuver text has not shown it already. True when one was appended. `type` is
// the instruction type the line is shown for.
bool composeLocationSuffix(const GuideInstruction* instruction, uint32_t type, LanglibChar* text,
                           unsigned capacity) {
    if (!isEmptyText(instruction->roadNumber)) {
        strCatBounded(text, kColon, capacity);
        strCatBounded(text, instruction->roadNumber, capacity);
        if (!isEmptyText(instruction->roadDirection)) {
            strCatBounded(text, kSpace, capacity);
            strCatBounded(text, instruction->roadDirection, capacity);
        }
        return true;
    }
    if (!isEmptyText(instruction->streetName)) {
        strCatBounded(text, kColon, capacity);
        strCatBounded(text, instruction->streetName, capacity);
        return true;
    }
    if (isEmptyText(instruction->exitNumber)) return false;
    if (type == INSTRUCTION_EXIT_WITH_LANES) return false;
    if (isExit(type) && exitTextShowsJunction(instruction)) return false;
    strCatBounded(text, kColon, capacity);
    strCatBounded(text, kAtJunction, capacity);
    strCatBounded(text, instruction->exitNumber, capacity);
    strCatBounded(text, kSpace, capacity);
    return true;
}

void composeDestinationPiece(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    if (instruction->destinationNumber == 0 && isEmptyText(instruction->destinationName)) return;
    LanglibChar destination[kWorkBufferCapacity];  // composeDestinationText starts it empty
    composeDestinationText(destination, instruction);
    strCatBounded(text, destination, capacity);
}

void composeSignpostPiece(const GuideInstruction* instruction, bool afterSuffix, LanglibChar* text,
                          unsigned capacity) {
    if (isEmptyText(instruction->signpostText)) return;
    if (afterSuffix) {
        strCatBounded(text, kOpenParenthesis, capacity);
        strCatBounded(text, instruction->signpostText, capacity);
        strCatBounded(text, kCloseParenthesis, capacity);
        return;
    }
    strCatBounded(text, kColon, capacity);
    strCatBounded(text, instruction->signpostText, capacity);
}

// The maneuver text of the record shown as an instruction of `type`.
void composeManeuverTextAs(const GuideInstruction* instruction, uint32_t type, LanglibChar* text,
                           unsigned capacity) {
    switch (type) {
        case INSTRUCTION_CONTINUE: strCatBounded(text, kContinue, capacity); return;
        case INSTRUCTION_HEADING: composeHeadingText(instruction, text, capacity); return;
        case INSTRUCTION_TURN: composeTurnText(instruction, text, capacity); return;
        case INSTRUCTION_EXIT:
        case INSTRUCTION_EXIT_WITH_LANES: composeExitText(instruction, text, capacity); return;
        case INSTRUCTION_U_TURN: strCatBounded(text, kUTurn, capacity); return;
        case INSTRUCTION_ARRIVE:
        case INSTRUCTION_ARRIVE_INTERMEDIATE:
        case INSTRUCTION_ARRIVE_FINAL: strCatBounded(text, kDestination, capacity); return;
        case INSTRUCTION_ENTER: composeRoadFeatureText(instruction, text, capacity); return;
        case INSTRUCTION_LANE: composeLaneText(instruction, text, capacity); return;
        default: return;  // names only, and types without a maneuver text
    }
}

}  // namespace

void composeManeuverText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    composeManeuverTextAs(instruction, instruction->instructionType, text, capacity);
}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsText(const GuideInstruction* instructions, int,
                                                             LanglibChar* text, unsigned capacity) {
    if (!isBound()) return 0;
    if (capacity == 0) return 0;  // not even room for the terminator
    text[0] = 0;
    if (instructions->instructionType == INSTRUCTION_ANNOUNCEMENT) {
        return strCatBounded(text, instructions->subType == 1 ? kCheckDirection : kUTurnAnnouncement,
                             capacity);
    }
    // A turn or road entry at a numbered junction is shown as an exit. (No arrival is
    // either, so the destination piece reads the record's own type unchanged.)
    uint32_t type = instructions->instructionType;
    if (!isEmptyText(instructions->exitNumber) && (type == INSTRUCTION_TURN || type == INSTRUCTION_ENTER)) {
        type = INSTRUCTION_EXIT_WITH_LANES;
    }
    composeManeuverTextAs(instructions, type, text, capacity);
    const bool suffixAppended = composeLocationSuffix(instructions, type, text, capacity);
    if (!suffixAppended) composeDestinationPiece(instructions, text, capacity);
    composeSignpostPiece(instructions, suffixAppended, text, capacity);
    // The first character in capitals; an empty line keeps its terminator whatever the
    // host's toUpper makes of 0.
    if (text[0] != 0) text[0] = toUpper(text[0]);
    return text[0];
}
