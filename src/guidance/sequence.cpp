#include "guidance/sequence.h"

#include "guidance/junction.h"
#include "guidance/maneuver.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"
#include "numbers/distance.h"
#include "numbers/road_number.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

// A set of instruction types 0 to 31; larger types belong to no set but kAnyType.
using TypeSet = uint32_t;
constexpr TypeSet typeBit(uint32_t type) { return TypeSet{1} << type; }
constexpr TypeSet kAnyType = ~TypeSet{0};
constexpr TypeSet kArrivals = typeBit(8) | typeBit(9) | typeBit(10);
bool inTypeSet(TypeSet set, uint32_t type) { return set == kAnyType || (type < 32 && (set & typeBit(type)) != 0); }

// Announcements answered with one token and nothing else.
struct FixedAnswer {
    uint32_t instructionType;
    TokenId token;
};
constexpr FixedAnswer kFixedAnswers[] = {
    {INSTRUCTION_GPS_LOST, 224},        // GPS-sijainti menetetty
    {INSTRUCTION_CALCULATING, 226},     // lasketaan reitti
    {INSTRUCTION_RECALCULATING, 225},   // lasketaan reitti uudelleen
    {INSTRUCTION_SPEED_LIMIT, 222},     // nopeusrajoitus ylitetty
    {INSTRUCTION_ROUTE_CHANGED, 203},   // reittisi on muuttunut
    {INSTRUCTION_PRESS_OK, 221},        // laske uudelleen painamalla OK
    {INSTRUCTION_VOLUME_CHANGED, 223},  // äänenvoimakkuus muutettu
};
constexpr uint32_t kCheckDirectionSubType = 1;

// The distance to the maneuver: its form and the postposition after it.
struct LeadIn {
    TypeSet types;
    NumberForm form;
    TokenId after;
};
constexpr LeadIn kLeadIns[] = {
    {typeBit(3) | typeBit(4) | typeBit(5) | typeBit(6) | typeBit(12) | typeBit(19), FORM_GENITIVE, 182},  // jälkeen
    {kArrivals, FORM_GENITIVE, 181},                                                                     // päässä
    {typeBit(0), FORM_NOMINATIVE, kNoToken},
    {kAnyType, FORM_FRACTION_GENITIVE, kNoToken},
};

// The connective before a chained record.
enum class ConnectiveCase : uint8_t { Always, KeepImmediate, KeepLater, OrdinalNone, OrdinalGiven };
struct Connective {
    TypeSet types;
    ConnectiveCase when;
    TokenId token;
};
constexpr Connective kConnectives[] = {
    {typeBit(0) | kArrivals, ConnectiveCase::Always, 144},  // sitten
    {typeBit(3), ConnectiveCase::KeepImmediate, 256},       // ja
    {typeBit(3), ConnectiveCase::KeepLater, 142},           // ja sitten
    {typeBit(3), ConnectiveCase::Always, 144},              // sitten
    {typeBit(6) | typeBit(12), ConnectiveCase::Always, 256},  // ja
    {kAnyType, ConnectiveCase::OrdinalNone, 142},           // ja sitten
    {kAnyType, ConnectiveCase::OrdinalGiven, 256},          // ja
};

// The steps of one record's utterance: D distance lead-in, P pause, M0 maneuver words,
// M1 maneuver phrase with names, J junction qualifiers, N street and signpost.
enum class Step : uint8_t {
    End,
    Distance,
    Pause,
    PauseIfNamed,     // after M1, only when it ended in names
    PauseIfQualified, // after J, only when it appended anything
    ManeuverWords,
    ManeuverWithNames,
    Junction,
    Names,
};
constexpr int kMaxSteps = 6;
using Steps = Step[kMaxSteps];

enum class Features : uint8_t { Any, Set, None };
struct Order {
    bool negligible;  // the host's answer for the record's distance
    TypeSet types;
    Features features;
    Steps steps;
};
constexpr TypeSet kSpokenWithPause = typeBit(3) | typeBit(4) | typeBit(5) | typeBit(12) | typeBit(16) | typeBit(19);
// The order of the first record's parts, the first row that applies.
constexpr Order kFirstRecordOrders[] = {
    {true, kAnyType, Features::Set, {Step::ManeuverWords, Step::Junction, Step::Names}},
    {true, kAnyType, Features::None, {Step::ManeuverWithNames, Step::Junction}},
    {false, kArrivals | typeBit(17), Features::Any,
     {Step::ManeuverWithNames, Step::Junction, Step::Distance}},
    {false, typeBit(0), Features::Any,
     {Step::ManeuverWithNames, Step::PauseIfNamed, Step::Distance, Step::Junction}},
    {false, kSpokenWithPause, Features::Set,
     {Step::Distance, Step::Pause, Step::ManeuverWords, Step::Junction, Step::Names}},
    {false, kSpokenWithPause, Features::None,
     {Step::Distance, Step::Pause, Step::ManeuverWithNames, Step::Junction}},
    {false, kAnyType, Features::Any,
     {Step::Distance, Step::Pause, Step::Junction, Step::PauseIfQualified, Step::ManeuverWithNames}},
};
// A chained record, after its connective and optional distance.
constexpr Steps kChainedWithFeature = {Step::ManeuverWords, Step::Junction, Step::Names};
constexpr Steps kChainedPlain = {Step::ManeuverWithNames, Step::Junction};

bool featuresMatch(Features features, const GuideInstruction* instruction) {
    if (features == Features::Any) return true;
    return hasJunctionFeature(instruction) == (features == Features::Set);
}

const Steps& firstRecordOrder(const GuideInstruction* instruction, bool negligible) {
    for (const Order& order : kFirstRecordOrders) {
        if (order.negligible != negligible) continue;
        if (!inTypeSet(order.types, instruction->instructionType)) continue;
        if (!featuresMatch(order.features, instruction)) continue;
        return order.steps;
    }
    return kFirstRecordOrders[sizeof kFirstRecordOrders / sizeof kFirstRecordOrders[0] - 1].steps;
}

// The per-record bytes that keep the roundabout word and the landmark reference from
// being said twice; each record starts with both clear.
struct RecordState {
    bool roundaboutSpoken = false;
    bool landmarkSpoken = false;
};

void runSteps(TokenList* list, const GuideInstruction* instruction, const Steps& steps, RecordState* state) {
    int maneuverResult = 0;
    int junctionResult = 0;
    bool namesSpoken = false;  // the maneuver words named the road themselves
    for (Step step : steps) {
        switch (step) {
            case Step::End: return;
            case Step::Distance: addDistanceLeadIn(list, instruction); break;
            case Step::Pause: addPause(list, kPauseLength); break;
            case Step::PauseIfNamed:
                if (maneuverResult) addPause(list, kPauseLength);
                break;
            case Step::PauseIfQualified:
                if (junctionResult) addPause(list, kPauseLength);
                break;
            case Step::ManeuverWords:
                namesSpoken = addManeuverWords(list, instruction, &state->roundaboutSpoken);
                break;
            case Step::ManeuverWithNames:
                maneuverResult = addManeuverPhrase(list, instruction, 1, &state->roundaboutSpoken,
                                                   &state->landmarkSpoken);
                break;
            case Step::Junction:
                junctionResult = addJunctionPhrase(list, instruction, &state->roundaboutSpoken,
                                                   &state->landmarkSpoken);
                break;
            case Step::Names:
                if (!namesSpoken) addRoadNames(list, instruction, &kNoRoadNumber, 0, true);
                break;
        }
    }
}

bool isKeepTurn(const GuideInstruction* instruction) {
    return instruction->instructionType == INSTRUCTION_TURN && instruction->turnKind == TURN_KEEP;
}

bool connectiveApplies(ConnectiveCase when, const GuideInstruction* instruction, bool negligible) {
    switch (when) {
        case ConnectiveCase::Always: return true;
        case ConnectiveCase::KeepImmediate: return isKeepTurn(instruction) && negligible;
        case ConnectiveCase::KeepLater: return isKeepTurn(instruction) && !negligible;
        case ConnectiveCase::OrdinalNone: return spokenOrdinal(instruction) == 0;
        case ConnectiveCase::OrdinalGiven: return spokenOrdinal(instruction) != 0;
    }
    return false;
}

void addConnective(TokenList* list, const GuideInstruction* instruction, bool negligible) {
    for (const Connective& row : kConnectives) {
        if (inTypeSet(row.types, instruction->instructionType) && connectiveApplies(row.when, instruction, negligible)) {
            addToken(list, row.token);
            return;
        }
    }
}

// The token of a fixed announcement, or kNoToken.
TokenId fixedAnswerOf(const GuideInstruction* instruction) {
    if (instruction->instructionType == INSTRUCTION_ANNOUNCEMENT) {
        return instruction->subType == kCheckDirectionSubType ? 341 /* tarkista suuntasi */
                                                             : 227 /* tee u-käännös, kun se on mahdollinen */;
    }
    for (const FixedAnswer& row : kFixedAnswers) {
        if (row.instructionType == instruction->instructionType) return row.token;
    }
    return kNoToken;
}

}  // namespace

void addDistanceLeadIn(TokenList* list, const GuideInstruction* instruction) {
    for (const LeadIn& row : kLeadIns) {
        if (!inTypeSet(row.types, instruction->instructionType)) continue;
        addDistance(list, &instruction->distance, row.form);
        if (row.after != kNoToken) addToken(list, row.after);
        return;
    }
}

void addFollowingInstruction(TokenList* list, const GuideInstruction* instruction) {
    RecordState state;
    // The host is asked once, and only when the answer is needed; the connective and the
    // distance then agree.
    const bool speakDistanceWanted = hasFlag(instruction, FLAG_SPEAK_DISTANCE);
    const bool negligible = (speakDistanceWanted || isKeepTurn(instruction)) &&
                            isDistanceNegligible(&instruction->distance) != 0;
    const bool speakDistance = speakDistanceWanted && !negligible;

    addConnective(list, instruction, negligible);
    if (isArrival(instruction->instructionType)) {
        addArrivalPhrase(list, instruction->instructionType, instruction->direction, 1);
        if (speakDistance) addDistanceLeadIn(list, instruction);
        addRoadNames(list, instruction, &kNoRoadNumber, 0, true);
        return;
    }
    if (speakDistance) addDistanceLeadIn(list, instruction);
    runSteps(list, instruction, hasJunctionFeature(instruction) ? kChainedWithFeature : kChainedPlain, &state);
}

namespace {

// Kept out of line so that its work buffer is not on the stack while the phrases are built.
[[gnu::noinline]] void addDestinationItem(TokenList* list, const GuideInstruction* first) {
    LanglibChar destinationText[kWorkBufferCapacity];  // composeDestinationText starts it empty
    if (composeDestinationText(destinationText, first)) addText(list, destinationText);
}

}  // namespace

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsTokens(TokenList* list, const GuideInstruction* instructions,
                                                               unsigned count) {
    if (!isBound()) return 0;
    const int itemsBefore = listItemCount(list);
    RecordState state;
    const GuideInstruction* first = instructions;
    const TokenId fixed = fixedAnswerOf(first);
    if (fixed != kNoToken) return addToken(list, fixed);

    const bool negligible = isDistanceNegligible(&first->distance) != 0;
    runSteps(list, first, firstRecordOrder(first, negligible), &state);

    addDestinationItem(list, first);

    for (unsigned i = 1; i < count; ++i) {
        addPause(list, kPauseLength);
        addFollowingInstruction(list, &instructions[i]);
    }
    return applyFinalForm(list, itemsBefore);
}
