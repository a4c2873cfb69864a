// The order of an utterance's parts. Each record's part is a list of steps, chosen from
// the tables below by the first row that applies and run in turn on the record's
// Utterance: D the distance lead-in, P a pause, M0 the maneuver words, M1 the maneuver
// words with the names part, J the junction qualifiers, N street and signpost.
#include "guidance/sequence.h"

#include "guidance/junction.h"
#include "guidance/maneuver.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"
#include "numbers/distance.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

// Announcements answered with one token and nothing else.
struct FixedAnswer {
    uint32_t instructionType;
    TokenId token;
};
constexpr FixedAnswer kFixedAnswers[] = {
    {INSTRUCTION_GPS_LOST, kGpsPositionLost},
    {INSTRUCTION_CALCULATING, kCalculatingRoute},
    {INSTRUCTION_RECALCULATING, kRecalculatingRoute},
    {INSTRUCTION_SPEED_LIMIT, kSpeedLimitExceeded},
    {INSTRUCTION_ROUTE_CHANGED, kYourRouteHasChanged},
    {INSTRUCTION_PRESS_OK, kPressOkToRecalculate},
    {INSTRUCTION_VOLUME_CHANGED, kVolumeChanged},
};

constexpr TypeSet fixedAnswerTypes() {
    TypeSet types = typeSet(INSTRUCTION_ANNOUNCEMENT);
    for (const FixedAnswer& row : kFixedAnswers) types |= typeSet(row.instructionType);
    return types;
}
constexpr TypeSet kFixedAnswerTypes = fixedAnswerTypes();

// The distance to the maneuver: its form and the postposition after it.
struct LeadIn {
    TypeSet types;
    NumberForm form;
    TokenId after;
};
constexpr LeadIn kLeadIns[] = {
    {typeSet(INSTRUCTION_TURN, INSTRUCTION_EXIT, INSTRUCTION_EXIT_WITH_LANES, INSTRUCTION_U_TURN, INSTRUCTION_ENTER,
             INSTRUCTION_ROUTE_JOINS),
     FORM_GENITIVE, kAfter},                                  // kolmensadan metrin jälkeen
    {kArrivalTypes, FORM_GENITIVE, kAtDistance},              // kolmensadan metrin päässä
    {typeSet(INSTRUCTION_CONTINUE), FORM_NOMINATIVE, kNoToken},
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
    {typeSet(INSTRUCTION_CONTINUE) | kArrivalTypes, ConnectiveCase::Always, kThen},
    {typeSet(INSTRUCTION_TURN), ConnectiveCase::KeepImmediate, kAnd},
    {typeSet(INSTRUCTION_TURN), ConnectiveCase::KeepLater, kAndThen},
    {typeSet(INSTRUCTION_TURN), ConnectiveCase::Always, kThen},
    {typeSet(INSTRUCTION_U_TURN, INSTRUCTION_ENTER), ConnectiveCase::Always, kAnd},
    {kAnyType, ConnectiveCase::OrdinalNone, kAndThen},
    {kAnyType, ConnectiveCase::OrdinalGiven, kAnd},
};

// The steps of a record's part. They are named, not pointed to, so that every call the
// module makes is one the stack report can follow.
enum class Step : uint8_t {
    End,
    Distance,           // D
    Pause,              // P
    PauseIfNamed,       // P after M1, only when it ended in names
    PauseIfQualified,   // P after J, only when it appended anything
    ManeuverWords,      // M0
    ManeuverAndNames,   // M1
    Junction,           // J
    StreetAndSignpost,  // N, unless the maneuver words named the road
};
constexpr int kMaxSteps = 6;
using Steps = Step[kMaxSteps];

void runStep(Utterance* u, Step step) {
    switch (step) {
        case Step::End: return;
        case Step::Distance: addDistanceLeadIn(u); return;
        case Step::Pause: addPause(u->list, kPauseLength); return;
        case Step::PauseIfNamed:
            if (u->endedInNames) addPause(u->list, kPauseLength);
            return;
        case Step::PauseIfQualified:
            if (u->qualified) addPause(u->list, kPauseLength);
            return;
        case Step::ManeuverWords: addManeuverPhrase(u, Names::Without); return;
        case Step::ManeuverAndNames: addManeuverPhrase(u, Names::With); return;
        case Step::Junction: addJunctionPhrase(u); return;
        case Step::StreetAndSignpost:
            if (!u->namesSaid) addStreetAndSignpost(u);
            return;
    }
}

enum class Features : uint8_t { Any, Set, None };
struct Order {
    bool negligible;  // the host's answer for the record's distance
    TypeSet types;
    Features features;  // JUNCTION_FEATURE_MASK bits
    Steps steps;
};
constexpr TypeSet kSpokenWithPause = typeSet(INSTRUCTION_TURN, INSTRUCTION_EXIT, INSTRUCTION_EXIT_WITH_LANES,
                                             INSTRUCTION_ENTER, INSTRUCTION_FOLLOW_SIGNS, INSTRUCTION_ROUTE_JOINS);
// The order of the first record's parts, the first row that applies.
constexpr Order kFirstRecordOrders[] = {
    {true, kAnyType, Features::Set, {Step::ManeuverWords, Step::Junction, Step::StreetAndSignpost}},
    {true, kAnyType, Features::None, {Step::ManeuverAndNames, Step::Junction}},
    {false, kArrivalTypes | typeSet(INSTRUCTION_APPROACHING), Features::Any,
     {Step::ManeuverAndNames, Step::Junction, Step::Distance}},
    {false, typeSet(INSTRUCTION_CONTINUE), Features::Any,
     {Step::ManeuverAndNames, Step::PauseIfNamed, Step::Distance, Step::Junction}},
    {false, kSpokenWithPause, Features::Set,
     {Step::Distance, Step::Pause, Step::ManeuverWords, Step::Junction, Step::StreetAndSignpost}},
    {false, kSpokenWithPause, Features::None, {Step::Distance, Step::Pause, Step::ManeuverAndNames, Step::Junction}},
    {false, kAnyType, Features::Any,
     {Step::Distance, Step::Pause, Step::Junction, Step::PauseIfQualified, Step::ManeuverAndNames}},
};
// A chained record, after its connective and optional distance.
constexpr Steps kChainedWithFeature = {Step::ManeuverWords, Step::Junction, Step::StreetAndSignpost};
constexpr Steps kChainedPlain = {Step::ManeuverAndNames, Step::Junction};

constexpr bool everyOrderEnds() {
    for (const Order& order : kFirstRecordOrders) {
        if (order.steps[kMaxSteps - 1] != Step::End) return false;
    }
    return kChainedWithFeature[kMaxSteps - 1] == Step::End && kChainedPlain[kMaxSteps - 1] == Step::End;
}
static_assert(everyOrderEnds(), "every order ends with Step::End");

bool featuresMatch(Features features, const GuideInstruction* instruction) {
    if (features == Features::Any) return true;
    return hasJunctionFeature(instruction) == (features == Features::Set);
}

const Steps& firstRecordOrder(const Utterance* u) {
    for (const Order& order : kFirstRecordOrders) {
        if (order.negligible != u->distanceNegligible) continue;
        if (!inTypeSet(order.types, u->record->instructionType)) continue;
        if (!featuresMatch(order.features, u->record)) continue;
        return order.steps;
    }
    return kFirstRecordOrders[sizeof kFirstRecordOrders / sizeof kFirstRecordOrders[0] - 1].steps;
}

void runSteps(Utterance* u, const Steps& steps) {
    for (const Step* step = steps; *step != Step::End; ++step) runStep(u, *step);
}

bool isKeepTurn(const GuideInstruction* instruction) {
    return instruction->instructionType == INSTRUCTION_TURN && instruction->turnKind == TURN_KEEP;
}

bool connectiveApplies(ConnectiveCase when, const Utterance* u) {
    switch (when) {
        case ConnectiveCase::Always: return true;
        case ConnectiveCase::KeepImmediate: return isKeepTurn(u->record) && u->distanceNegligible;
        case ConnectiveCase::KeepLater: return isKeepTurn(u->record) && !u->distanceNegligible;
        case ConnectiveCase::OrdinalNone: return spokenOrdinal(u->record) == 0;
        case ConnectiveCase::OrdinalGiven: return spokenOrdinal(u->record) != 0;
    }
    return false;
}

void addConnective(const Utterance* u) {
    for (const Connective& row : kConnectives) {
        if (inTypeSet(row.types, u->record->instructionType) && connectiveApplies(row.when, u)) {
            addToken(u->list, row.token);
            return;
        }
    }
}

// The token of a fixed announcement, or kNoToken.
TokenId fixedAnswerOf(const GuideInstruction* instruction) {
    const uint32_t type = instruction->instructionType;
    if (!inTypeSet(kFixedAnswerTypes, type)) return kNoToken;
    if (type == INSTRUCTION_ANNOUNCEMENT) {
        return instruction->subType == kCheckDirectionSubType ? kCheckYourDirection : kMakeUTurnWhenPossible;
    }
    for (const FixedAnswer& row : kFixedAnswers) {
        if (row.instructionType == type) return row.token;
    }
    return kNoToken;
}

// Kept out of line so that its work buffer is not on the stack while the phrases are built.
[[gnu::noinline]] void addDestinationItem(TokenList* list, const GuideInstruction* first) {
    LanglibChar destinationText[kWorkBufferCapacity];  // composeDestinationText starts it empty
    if (composeDestinationText(destinationText, first)) addText(list, destinationText);
}

}  // namespace

void addDistanceLeadIn(const Utterance* u) {
    for (const LeadIn& row : kLeadIns) {
        if (!inTypeSet(row.types, u->record->instructionType)) continue;
        addDistance(u->list, &u->record->distance, row.form);
        addTokenIfAny(u->list, row.after);
        return;
    }
}

void addFollowingInstruction(Utterance* u) {
    const GuideInstruction* record = u->record;
    // The host is asked once, and only when the answer is needed; the connective and the
    // distance then agree.
    const bool speakDistanceWanted = hasFlag(record, FLAG_SPEAK_DISTANCE);
    u->distanceNegligible =
        (speakDistanceWanted || isKeepTurn(record)) && isDistanceNegligible(&record->distance) != 0;
    const bool speakDistance = speakDistanceWanted && !u->distanceNegligible;

    addConnective(u);
    if (isArrival(record->instructionType)) {
        addArrivalPhrase(u, Arrival::Chained);
        if (speakDistance) addDistanceLeadIn(u);
        addStreetAndSignpost(u);
        return;
    }
    if (speakDistance) addDistanceLeadIn(u);
    runSteps(u, hasJunctionFeature(record) ? kChainedWithFeature : kChainedPlain);
}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsTokens(TokenList* list, const GuideInstruction* instructions,
                                                               unsigned count) {
    if (!isBound()) return 0;
    const GuideInstruction* first = instructions;
    const TokenId fixed = fixedAnswerOf(first);
    if (fixed != kNoToken) return addToken(list, fixed);

    Utterance u;
    beginRecord(&u, list, first);
    u.distanceNegligible = isDistanceNegligible(&first->distance) != 0;
    runSteps(&u, firstRecordOrder(&u));

    if (isArrival(first->instructionType)) addDestinationItem(list, first);

    for (unsigned i = 1; i < count; ++i) {
        addPause(list, kPauseLength);
        beginRecord(&u, list, &instructions[i]);
        addFollowingInstruction(&u);
    }
    return applyFinalForm(list);
}
