// The driver of a spoken guidance utterance. Which parts a record has is decided when its
// part begins (beginRecord); the order of all its parts is one row of kPlans, which the
// driver walks. Fixed announcements are one token and nothing else.
#include "guidance/sequence.h"

#include "guidance/junction.h"
#include "guidance/landmarks.h"
#include "guidance/lanes.h"
#include "guidance/maneuver.h"
#include "guidance/road_names.h"
#include "interface/host_table.h"
#include "numbers/distance.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

// Reading the record: its numbers parsed once, and the parts it has. Most records have
// neither number: an empty text needs no parsing.
template <size_t N>
void parseNumberOf(RoadNumber* number, const LanglibChar (&field)[N]) {
    if (isEmptyText(field)) {
        *number = kNoRoadNumber;
    } else {
        parseRoadNumber(number, field, N);
    }
}

// The flags that give the junction phrase something to say, besides an exit number.
constexpr uint32_t kJunctionFlags =
    roadFeatureFlagsSaid(&RoadFeatureWords::at) | FLAG_ROUNDABOUT | FLAG_END_OF_ROAD | FLAG_LANDMARK;

bool hasJunctionWords(const Utterance* u) {
    const GuideInstruction* r = u->record;
    if (inTypeSet(kSideOnlyTypes, r->instructionType)) {
        return r->direction == DIRECTION_LEFT || r->direction == DIRECTION_RIGHT;
    }
    return u->exit.number >= 0 || (r->flags & kJunctionFlags) != 0;
}

// Lane advice follows the words of a turn (but along the current road) or of an exit with
// lanes, when the record asks for it; the lane builder decides whether its fields name a lane.
bool hasLaneWords(const GuideInstruction* r) {
    if (!hasFlag(r, FLAG_LANE_GUIDANCE)) return false;
    return (r->instructionType == INSTRUCTION_TURN && r->direction != DIRECTION_CURRENT_ROAD) ||
           r->instructionType == INSTRUCTION_EXIT_WITH_LANES;
}

// Parts that every record has a place for; whether they say anything is decided as they
// are spoken.
constexpr uint32_t kEveryRecordsParts = bitOf(Part::Connective) | bitOf(Part::Distance) |
                                        bitOf(Part::ChainedDistance) | bitOf(Part::Pause) |
                                        bitOf(Part::PauseIfNamed) | bitOf(Part::PauseIfQualified) |
                                        bitOf(Part::Maneuver);

uint32_t partsOf(const Utterance* u) {
    const GuideInstruction* r = u->record;
    uint32_t parts = kEveryRecordsParts;
    if (hasLaneWords(r)) parts |= bitOf(Part::Lanes);
    if (hasFlag(r, FLAG_LANDMARK)) parts |= bitOf(Part::Landmark);
    if (hasJunctionWords(u)) parts |= bitOf(Part::Junction);
    if (u->road.number >= 0) parts |= bitOf(Part::RoadNumber) | bitOf(Part::NamesOpening);
    if (!isEmptyText(r->streetName)) parts |= bitOf(Part::Street) | bitOf(Part::NamesOpening);
    if (!isEmptyText(r->signpostText)) parts |= bitOf(Part::Signpost);
    if (isArrival(r->instructionType) && !isEmptyText(r->destinationName)) parts |= bitOf(Part::Destination);
    return parts;
}

// The record's part begins (beginRecord), inlined into the driver.
[[gnu::always_inline]] inline void readRecord(Utterance* u, TokenList* list, const GuideInstruction* record) {
    u->list = list;
    u->record = record;
    parseNumberOf(&u->road, record->roadNumber);
    parseNumberOf(&u->exit, record->exitNumber);
    u->parts = partsOf(u);
    u->chained = false;
    u->distanceNegligible = false;
    u->speakDistance = false;
    u->roundaboutSaid = false;
    u->landmarkSaid = false;
    u->namesSaid = false;
    u->endedInNames = false;
    u->qualified = false;
    u->streetOpened = false;
}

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
constexpr uint8_t kLeadInCount = sizeof kLeadIns / sizeof kLeadIns[0];

// The lead-in row of every type below 32, found when compiling; higher types take the last.
struct LeadInIndex {
    uint8_t row[32];
};
constexpr LeadInIndex indexLeadIns() {
    LeadInIndex index{};
    for (uint32_t type = 0; type < 32; ++type) {
        uint8_t i = 0;
        while (!inTypeSet(kLeadIns[i].types, type)) ++i;
        index.row[type] = i;
    }
    return index;
}
constexpr LeadInIndex kLeadInIndex = indexLeadIns();
static_assert(kLeadIns[kLeadInCount - 1].types == kAnyType, "the last lead-in serves every type");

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

constexpr int kMaxParts = 12;

enum class Position : uint8_t { First, Chained };
enum class Timing : uint8_t { Immediate, Later, Any };  // the host's answer for the distance
enum class Features : uint8_t { Any, Set, None };       // JUNCTION_FEATURE_MASK bits

// The instruction families, one row each in kPlans.
enum class Family : uint8_t {
    ImmediateAtFeature, Immediate, ArrivalAhead, ContinueAlong, ManeuverAtFeature, Maneuver, Other,
    ChainedArrival, ChainedAtFeature, Chained,
};

// Why a row orders its parts as it does, in a word.
enum class Reason : uint8_t {
    Now,       // the maneuver is at hand: its words first, the feature or the names after
    Goal,      // what is reached first, then how far it is
    Road,      // the road to follow first, then for how long
    Distance,  // how far first, a pause, then what to do and where
    Place,     // how far, then where (the junction), then what to do
    Sequence,  // after the one before: the connective, then the record as its own part
};

struct Plan {
    Family family;
    Reason why;
    Position position;
    Timing timing;
    TypeSet types;
    Features features;
    Part parts[kMaxParts];
};

using P = Part;
constexpr TypeSet kSpokenWithPause = typeSet(INSTRUCTION_TURN, INSTRUCTION_EXIT, INSTRUCTION_EXIT_WITH_LANES,
                                             INSTRUCTION_ENTER, INSTRUCTION_FOLLOW_SIGNS, INSTRUCTION_ROUTE_JOINS);

// The order of every part of an utterance, one row per family; for each record the first
// row of its position that applies. A feature (junction words) comes before the street it
// locates.
constexpr Plan kPlans[] = {
    {Family::ImmediateAtFeature, Reason::Now, Position::First, Timing::Immediate, kAnyType, Features::Set,
     {P::Maneuver, P::Lanes, P::Junction, P::Street, P::Signpost, P::Destination}},
    {Family::Immediate, Reason::Now, Position::First, Timing::Immediate, kAnyType, Features::None,
     {P::Maneuver, P::Lanes, P::NamesOpening, P::Landmark, P::RoadNumber, P::Street, P::Signpost, P::Junction,
      P::Destination}},
    {Family::ArrivalAhead, Reason::Goal, Position::First, Timing::Later,
     kArrivalTypes | typeSet(INSTRUCTION_APPROACHING), Features::Any,
     {P::Maneuver, P::Lanes, P::NamesOpening, P::Landmark, P::RoadNumber, P::Street, P::Signpost, P::Junction,
      P::Distance, P::Destination}},
    {Family::ContinueAlong, Reason::Road, Position::First, Timing::Later, typeSet(INSTRUCTION_CONTINUE),
     Features::Any,
     {P::Maneuver, P::Lanes, P::NamesOpening, P::Landmark, P::RoadNumber, P::Street, P::Signpost, P::PauseIfNamed,
      P::Distance, P::Junction}},
    {Family::ManeuverAtFeature, Reason::Distance, Position::First, Timing::Later, kSpokenWithPause, Features::Set,
     {P::Distance, P::Pause, P::Maneuver, P::Lanes, P::Junction, P::Street, P::Signpost}},
    {Family::Maneuver, Reason::Distance, Position::First, Timing::Later, kSpokenWithPause, Features::None,
     {P::Distance, P::Pause, P::Maneuver, P::Lanes, P::NamesOpening, P::Landmark, P::RoadNumber, P::Street,
      P::Signpost, P::Junction}},
    {Family::Other, Reason::Place, Position::First, Timing::Later, kAnyType, Features::Any,
     {P::Distance, P::Pause, P::Junction, P::PauseIfQualified, P::Maneuver, P::Lanes, P::NamesOpening, P::Landmark,
      P::RoadNumber, P::Street, P::Signpost}},
    {Family::ChainedArrival, Reason::Sequence, Position::Chained, Timing::Any, kArrivalTypes, Features::Any,
     {P::Connective, P::Maneuver, P::ChainedDistance, P::Street, P::Signpost}},
    {Family::ChainedAtFeature, Reason::Sequence, Position::Chained, Timing::Any, kAnyType, Features::Set,
     {P::Connective, P::ChainedDistance, P::Maneuver, P::Lanes, P::Junction, P::Street, P::Signpost}},
    {Family::Chained, Reason::Sequence, Position::Chained, Timing::Any, kAnyType, Features::None,
     {P::Connective, P::ChainedDistance, P::Maneuver, P::Lanes, P::NamesOpening, P::Landmark, P::RoadNumber,
      P::Street, P::Signpost, P::Junction}},
};
constexpr int kPlanCount = sizeof kPlans / sizeof kPlans[0];

constexpr bool everyPlanEnds() {
    for (int i = 0; i < kPlanCount; ++i) {
        if (kPlans[i].parts[kMaxParts - 1] != Part::End) return false;
        if (static_cast<int>(kPlans[i].family) != i) return false;
    }
    return true;
}
static_assert(everyPlanEnds(), "every plan ends with Part::End, one row per family in the order of Family");

// The names parts keep one order wherever they stand: that of Part, which the maneuver
// phrase (guidance/maneuver.cpp) follows too.
constexpr bool namesInPartOrder() {
    for (const Plan& plan : kPlans) {
        int last = -1;
        for (Part part : plan.parts) {
            if ((bitOf(part) & kNamesParts) == 0) continue;
            if (static_cast<int>(part) <= last) return false;
            last = static_cast<int>(part);
        }
    }
    return true;
}
static_assert(namesInPartOrder(), "every plan names in the order of Part");

constexpr bool planApplies(const Plan& plan, Position position, bool negligible, uint32_t type, bool features) {
    if (plan.position != position) return false;
    if (plan.timing != Timing::Any && (plan.timing == Timing::Immediate) != negligible) return false;
    if (!inTypeSet(plan.types, type)) return false;
    return plan.features == Features::Any || (plan.features == Features::Set) == features;
}

// The first row that applies; the last row of the position when none does.
constexpr uint8_t findPlan(Position position, bool negligible, uint32_t type, bool features) {
    uint8_t last = 0;
    for (uint8_t i = 0; i < kPlanCount; ++i) {
        if (kPlans[i].position != position) continue;
        if (planApplies(kPlans[i], position, negligible, type, features)) return i;
        last = i;
    }
    return last;
}

// The plan of every type below 32 for each position, distance answer and feature bit, found
// when compiling; higher types are looked up in the table itself.
struct PlanIndex {
    uint8_t row[2][2][2][32];
};
constexpr PlanIndex indexPlans() {
    PlanIndex index{};
    for (int position = 0; position < 2; ++position) {
        for (int negligible = 0; negligible < 2; ++negligible) {
            for (int features = 0; features < 2; ++features) {
                for (uint32_t type = 0; type < 32; ++type) {
                    index.row[position][negligible][features][type] =
                        findPlan(static_cast<Position>(position), negligible != 0, type, features != 0);
                }
            }
        }
    }
    return index;
}
constexpr PlanIndex kPlanIndex = indexPlans();

// The row of kPlans for the record.
int planOf(const Utterance* u) {
    const uint32_t type = u->record->instructionType;
    const Position position = u->chained ? Position::Chained : Position::First;
    const bool features = hasJunctionFeature(u->record);
    if (type >= 32) return findPlan(position, u->distanceNegligible, type, features);
    return kPlanIndex.row[u->chained][u->distanceNegligible][features][type];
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

// One part of the record's plan, which the record has. The part is known when compiling
// (each row is walked by walkPlan below), so each use is the one builder call.
template <Part part>
void addPart(Utterance* u) {
    switch (part) {
        case Part::End: return;
        case Part::Connective: addConnective(u); return;
        case Part::Distance: addDistanceLeadIn(u); return;
        case Part::ChainedDistance:
            if (u->speakDistance) addDistanceLeadIn(u);
            return;
        case Part::Pause: addPause(u->list, kPauseLength); return;
        case Part::PauseIfNamed:
            if (u->endedInNames) addPause(u->list, kPauseLength);
            return;
        case Part::PauseIfQualified:
            if (u->qualified) addPause(u->list, kPauseLength);
            return;
        case Part::Maneuver:
            addManeuverWords(u);
            if (u->namesSaid) u->parts &= ~kNamesParts;
            return;
        case Part::Lanes: addLaneGuidance(u); return;
        case Part::NamesOpening: addNamesOpening(u); return;
        case Part::Landmark: addNamesLandmark(u); return;
        case Part::RoadNumber: addNamesRoadNumber(u); return;
        case Part::Street: addNamesStreet(u); return;
        case Part::Signpost: addNamesSignpost(u); return;
        case Part::Junction: addJunctionPhrase(u); return;
        case Part::Destination: addDestinationItem(u->list, u->record); return;
    }
}

// The parts of row `row` from the i-th on, in the table's order, each only where the record
// has it: the row's walk unrolled when compiling, so that the table stays the one source
// of the order and walking it costs no loop.
template <int row, int i = 0>
void walkPlan(Utterance* u) {
    constexpr Part part = kPlans[row].parts[i];
    if constexpr (part != Part::End) {
        if (hasPart(u, part)) addPart<part>(u);
        walkPlan<row, i + 1>(u);
    }
}

// The row's walk found by one jump rather than a comparison per row.
[[gnu::noinline]] void addPlannedParts(Utterance* u) {
    static_assert(kPlanCount == 10, "one case per row of kPlans");
    switch (planOf(u)) {
        case 0: walkPlan<0>(u); return;
        case 1: walkPlan<1>(u); return;
        case 2: walkPlan<2>(u); return;
        case 3: walkPlan<3>(u); return;
        case 4: walkPlan<4>(u); return;
        case 5: walkPlan<5>(u); return;
        case 6: walkPlan<6>(u); return;
        case 7: walkPlan<7>(u); return;
        case 8: walkPlan<8>(u); return;
        case 9: walkPlan<9>(u); return;
    }
}

}  // namespace

void beginRecord(Utterance* u, TokenList* list, const GuideInstruction* record) { readRecord(u, list, record); }

void addDistanceLeadIn(const Utterance* u) {
    const uint32_t type = u->record->instructionType;
    const LeadIn& row = kLeadIns[type < 32 ? kLeadInIndex.row[type] : kLeadInCount - 1];
    addDistance(u->list, &u->record->distance, row.form);
    addTokenIfAny(u->list, row.after);
}

void addFollowingInstruction(Utterance* u) {
    const GuideInstruction* record = u->record;
    // The host is asked once, and only when the answer is needed; the connective and the
    // distance then agree.
    const bool speakDistanceWanted = hasFlag(record, FLAG_SPEAK_DISTANCE);
    u->distanceNegligible =
        (speakDistanceWanted || isKeepTurn(record)) && isDistanceNegligible(&record->distance) != 0;
    u->speakDistance = speakDistanceWanted && !u->distanceNegligible;
    u->chained = true;
    addPlannedParts(u);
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
    readRecord(&u, list, first);
    u.distanceNegligible = isDistanceNegligible(&first->distance) != 0;
    addPlannedParts(&u);

    for (unsigned i = 1; i < count; ++i) {
        addPause(list, kPauseLength);
        readRecord(&u, list, &instructions[i]);
        addFollowingInstruction(&u);
    }
    return applyFinalForm(list);
}
