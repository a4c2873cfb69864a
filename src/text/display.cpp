// The display line of a guidance instruction: maneuver text, one location suffix, the
// destination, the signpost, and a capital first letter. Only constant texts and record
// fields, each piece joined with one bounded append.
#include "text/display.h"

#include "guidance/guide_instruction.h"
#include "guidance/road_names.h"
#include "guidance/word_sets.h"
#include "interface/host_table.h"

namespace finnish {

namespace {

constexpr LanglibChar kStraightOnText[] = u"suoraan";

// Exit ordinals 1 to 9; any other ordinal but 0 and -1 is the tenth.
constexpr const LanglibChar* kExitOrdinalWords[] = {
    u"ensimmäinen ", u"toinen ",    u"kolmas ",    u"neljäs ",   u"viides ",
    u"kuudes ",      u"seitsemäs ", u"kahdeksas ", u"yhdeksäs ",
};
constexpr LanglibChar kTenthText[] = u"kymmenes ";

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

constexpr LanglibChar kContinueText[] = u"jatka";
constexpr LanglibChar kHeadText[] = u"matkaa ";
constexpr LanglibChar kBearText[] = u"kaarra ";
constexpr LanglibChar kSharpTurnText[] = u"jyrkkä käännös ";
constexpr LanglibChar kKeepText[] = u"pysyttele ";
constexpr LanglibChar kLeaveText[] = u"poistu ";
constexpr LanglibChar kAtJunctionText[] = u"Liittymässä ";
constexpr LanglibChar kNextExitText[] = u"seuraava ulos liittymä";
constexpr LanglibChar kExitText[] = u"ulos liittymä";
constexpr LanglibChar kUTurnText[] = u"u - käännös";
constexpr LanglibChar kDestinationText[] = u"määränpää";
constexpr LanglibChar kCheckDirectionText[] = u"tarkista suunta";
constexpr LanglibChar kUTurnAnnouncementText[] = u"U - käännös";

constexpr LanglibChar kColonText[] = u": ";
constexpr LanglibChar kSpaceText[] = u" ";
constexpr LanglibChar kOpenParenthesisText[] = u" (";
constexpr LanglibChar kCloseParenthesisText[] = u")";

// The side word of the case for DIRECTION_RIGHT and DIRECTION_LEFT, else "suoraan".
const LanglibChar* directionWord(Case grammaticalCase, int direction) {
    const SideWords& words = sideWords(grammaticalCase);
    if (direction == DIRECTION_RIGHT) return words.rightText;
    if (direction == DIRECTION_LEFT) return words.leftText;
    return kStraightOnText;
}

void composeHeadingText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    strCatBounded(text, kHeadText, capacity);
    const CompassPoint* point = compassPointOf(instruction->direction);
    if (point != nullptr) strCatBounded(text, point->shown, capacity);
}

void composeTurnText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    const int direction = instruction->direction;
    switch (instruction->turnKind) {
        case TURN_BEAR:
            strCatBounded(text, kBearText, capacity);
            strCatBounded(text, directionWord(Case::Allative, direction), capacity);
            return;
        case TURN_SHARP:
            strCatBounded(text, kSharpTurnText, capacity);
            strCatBounded(text, directionWord(Case::Allative, direction), capacity);
            return;
        case TURN_KEEP:
            if (direction == DIRECTION_CURRENT_ROAD) {
                strCatBounded(text, kContinueText, capacity);
                strCatBounded(text, kSpaceText, capacity);
            } else {
                strCatBounded(text, kKeepText, capacity);
            }
            strCatBounded(text, directionWord(Case::Adessive, direction), capacity);
            return;
        default:
            strCatBounded(text, directionWord(Case::Nominative, direction), capacity);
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
        strCatBounded(text, kNextExitText, capacity);
        return;
    }
    if (ordinal == 0) {
        if (exitTextShowsJunction(instruction)) {
            strCatBounded(text, kAtJunctionText, capacity);
            strCatBounded(text, instruction->exitNumber, capacity);
            return;
        }
        strCatBounded(text, kLeaveText, capacity);
        strCatBounded(text, directionWord(Case::Allative, instruction->direction), capacity);
        return;
    }
    const bool listed = ordinal >= 1 && ordinal <= 9;
    strCatBounded(text, listed ? kExitOrdinalWords[ordinal - 1] : kTenthText, capacity);
    strCatBounded(text, kExitText, capacity);
}

// Type 12: the first road entry the display line shows whose flag is set.
void composeRoadFeatureText(const GuideInstruction* instruction, LanglibChar* text, unsigned capacity) {
    for (const RoadEntry& row : kRoadEntries) {
        if (row.shown != nullptr && hasFlag(instruction, row.flag)) {
            strCatBounded(text, row.shown, capacity);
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
        strCatBounded(text, kColonText, capacity);
        strCatBounded(text, instruction->roadNumber, capacity);
        if (!isEmptyText(instruction->roadDirection)) {
            strCatBounded(text, kSpaceText, capacity);
            strCatBounded(text, instruction->roadDirection, capacity);
        }
        return true;
    }
    if (!isEmptyText(instruction->streetName)) {
        strCatBounded(text, kColonText, capacity);
        strCatBounded(text, instruction->streetName, capacity);
        return true;
    }
    if (isEmptyText(instruction->exitNumber)) return false;
    if (type == INSTRUCTION_EXIT_WITH_LANES) return false;
    if (isExit(type) && exitTextShowsJunction(instruction)) return false;
    strCatBounded(text, kColonText, capacity);
    strCatBounded(text, kAtJunctionText, capacity);
    strCatBounded(text, instruction->exitNumber, capacity);
    strCatBounded(text, kSpaceText, capacity);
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
        strCatBounded(text, kOpenParenthesisText, capacity);
        strCatBounded(text, instruction->signpostText, capacity);
        strCatBounded(text, kCloseParenthesisText, capacity);
        return;
    }
    strCatBounded(text, kColonText, capacity);
    strCatBounded(text, instruction->signpostText, capacity);
}

// The maneuver text of the record shown as an instruction of `type`.
void composeManeuverTextAs(const GuideInstruction* instruction, uint32_t type, LanglibChar* text,
                           unsigned capacity) {
    switch (type) {
        case INSTRUCTION_CONTINUE: strCatBounded(text, kContinueText, capacity); return;
        case INSTRUCTION_HEADING: composeHeadingText(instruction, text, capacity); return;
        case INSTRUCTION_TURN: composeTurnText(instruction, text, capacity); return;
        case INSTRUCTION_EXIT:
        case INSTRUCTION_EXIT_WITH_LANES: composeExitText(instruction, text, capacity); return;
        case INSTRUCTION_U_TURN: strCatBounded(text, kUTurnText, capacity); return;
        case INSTRUCTION_ARRIVE:
        case INSTRUCTION_ARRIVE_INTERMEDIATE:
        case INSTRUCTION_ARRIVE_FINAL: strCatBounded(text, kDestinationText, capacity); return;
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
        const bool checkDirection = instructions->subType == kCheckDirectionSubType;
        return strCatBounded(text, checkDirection ? kCheckDirectionText : kUTurnAnnouncementText, capacity);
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
