#include "osrm_adapter.h"

#include <cstddef>

#include "utf8_text.h"

namespace osrm {
namespace {

// Each field of the step list names a kind readers know.
#define OSRM_CHECK_FIELD_KIND_(member, type, kind, json, absent) \
    static_assert(StepFieldKind::kind == StepFieldKind::kind, #member);
OSRM_FOR_EACH_STEP_FIELD(OSRM_CHECK_FIELD_KIND_)
#undef OSRM_CHECK_FIELD_KIND_

// ---------------------------------------------------------------------------
// The words of the route format
// ---------------------------------------------------------------------------

// How the maneuver turns: its side and how sharply.
enum class Side { None, Left, Right, Straight };
enum class Sharpness { None, Slight, Normal, Sharp, UTurn };

struct Modifier {
    const char* text;
    Side side;
    Sharpness sharpness;
};

constexpr Modifier kModifiers[] = {
    {"uturn", Side::None, Sharpness::UTurn},
    {"sharp right", Side::Right, Sharpness::Sharp},
    {"right", Side::Right, Sharpness::Normal},
    {"slight right", Side::Right, Sharpness::Slight},
    {"straight", Side::Straight, Sharpness::None},
    {"slight left", Side::Left, Sharpness::Slight},
    {"left", Side::Left, Sharpness::Normal},
    {"sharp left", Side::Left, Sharpness::Sharp},
};

// The eight compass points of a heading, 45 degrees each, north first.
constexpr int32_t kCompassPoints[] = {
    DIRECTION_NORTH, DIRECTION_NORTH_EAST, DIRECTION_EAST, DIRECTION_SOUTH_EAST,
    DIRECTION_SOUTH, DIRECTION_SOUTH_WEST, DIRECTION_WEST, DIRECTION_NORTH_WEST,
};

constexpr const char* kGapTexts[kGapCount] = {
    "unknown maneuver type: spoken as a turn",
    "unknown modifier: spoken as if there were none",
    "no bearing_after: the heading is not spoken",
    "the module counts exits up to the tenth: the exit is spoken without its number",
    "the lanes to use are not side by side: no lane advice",
    "the module gives lane advice only with turns and exits: no lane advice",
    "the module speaks no road number together with a roundabout or the end of the road",
    "the module has no words for a train: the step is spoken as its maneuver",
    "the change of travel conditions is not spoken, only the way ahead",
    "a name, pronunciation or signpost was longer than its field and was cut",
    "the distance is longer than the module can say: spoken as the longest it can",
    "the module counts lanes up to twenty: no lane advice",
    "the roundabout has no exit number: the exit is told by its road and signposts only",
};

// The step's modifier; an absent one is None, one not in the table notes a gap.
Modifier modifierOf(Text text, uint32_t* gaps) {
    for (const Modifier& row : kModifiers) {
        if (equals(text, row.text)) return row;
    }
    if (!isEmpty(text)) *gaps |= kGapUnknownModifier;
    return Modifier{"", Side::None, Sharpness::None};
}

bool isUTurn(const Modifier& m) { return m.sharpness == Sharpness::UTurn; }
bool hasSide(const Modifier& m) { return m.side == Side::Left || m.side == Side::Right; }

bool drivesOnLeft(const Step& step) { return equals(step.drivingSide, "left"); }
bool onFerry(const Step& step) { return equals(step.mode, "ferry"); }

int32_t directionOf(Side side) {
    switch (side) {
        case Side::Left: return DIRECTION_LEFT;
        case Side::Right: return DIRECTION_RIGHT;
        case Side::Straight: return DIRECTION_STRAIGHT;
        case Side::None: break;
    }
    return 0;
}

// A side for maneuvers that always go to one side (ramps, merges): the modifier's, or else
// the side ramps leave from (the right where traffic keeps right), and the other side for
// a merge back into traffic.
Side sideOrDefault(const Step& step, Side side, bool merging) {
    if (side == Side::Left || side == Side::Right) return side;
    const bool rampsOnLeft = drivesOnLeft(step);
    return rampsOnLeft != merging ? Side::Left : Side::Right;
}

int32_t compassOf(int32_t bearing) {
    const int32_t degrees = ((bearing % 360) + 360) % 360;
    return kCompassPoints[((degrees * 2 + 45) / 90) % 8];
}

// ---------------------------------------------------------------------------
// Distances
// ---------------------------------------------------------------------------

constexpr uint32_t kLongestCount = 19999;  // the largest number the module says
constexpr double kMetresPerYard = 0.9144;
constexpr double kMetresPerQuarterMile = 402.336;

// Rounded to a whole number; anything past the module's range stays just past it.
uint32_t rounded(double value) {
    if (!(value > 0)) return 0;
    if (value > kLongestCount + 1.0) return kLongestCount + 1;
    return static_cast<uint32_t>(value + 0.5);
}

// To the nearest ten from ten up; a few units stay as they are.
uint32_t roundedToTen(double value) {
    const uint32_t whole = rounded(value);
    return whole < 10 ? whole : rounded(value / 10.0) * 10;
}

Distance limited(Distance d, bool* tooLong) {
    if (d.whole <= kLongestCount) return d;
    *tooLong = true;
    return Distance{FORMAT_WHOLE, d.unit, kLongestCount, 0, 0};
}

Distance metricDistance(double metres, bool* tooLong) {
    const uint32_t nearMetres = roundedToTen(metres);
    if (nearMetres < 1000) return Distance{FORMAT_WHOLE, UNIT_METRE, nearMetres, 0, 0};
    const double tenths = metres / 100.0;
    if (tenths > 10.0 * kLongestCount) return limited(Distance{FORMAT_WHOLE, UNIT_KILOMETRE, kLongestCount + 1, 0, 0}, tooLong);
    // Tenths run ten times past the module's largest count: rounded() would cap them.
    const uint32_t t = static_cast<uint32_t>(tenths + 0.5);
    return Distance{FORMAT_DECIMAL, UNIT_KILOMETRE, t / 10, t % 10, 0};
}

Distance imperialDistance(double metres, bool* tooLong) {
    const double quarters = metres / kMetresPerQuarterMile;
    const uint32_t yards = roundedToTen(metres / kMetresPerYard);
    if (yards < 440) return Distance{FORMAT_WHOLE, UNIT_YARD, yards, 0, 0};
    if (quarters >= 40.0) return limited(Distance{FORMAT_WHOLE, UNIT_MILE, rounded(quarters / 4.0), 0, 0}, tooLong);
    constexpr uint32_t kQuarterFractions[] = {0, FRACTION_QUARTER, FRACTION_HALF, FRACTION_THREE_QUARTERS};
    const uint32_t q = rounded(quarters);
    if (q % 4 == 0) return Distance{FORMAT_WHOLE, UNIT_MILE, q / 4, 0, 0};
    return Distance{FORMAT_MILE_FRACTION, UNIT_MILE, q / 4, 0, kQuarterFractions[q % 4]};
}

double lengthOf(const Step& step) { return step.distance > 0 ? step.distance : 0.0; }

// ---------------------------------------------------------------------------
// Lanes
// ---------------------------------------------------------------------------

// The module counts lanes up to twenty.
constexpr int32_t kMostLanes = 20;

// The lanes to use: a run of valid lanes at one side or in the middle.
struct LaneChoice {
    uint32_t side;  // LANE_SIDE_*, 0 for no advice
    int32_t count;
    bool apart;     // valid lanes with invalid ones between them
};

LaneChoice laneChoiceOf(const Step& step) {
    uint32_t first = step.laneCount;
    uint32_t last = 0;
    uint32_t valid = 0;
    for (uint32_t i = 0; i < step.laneCount; ++i) {
        if (step.lanes[i] == 0) continue;
        if (first == step.laneCount) first = i;
        last = i;
        ++valid;
    }
    // No lane valid, or all of them: nothing to advise.
    if (valid == 0 || valid == step.laneCount) return LaneChoice{0, 0, false};
    if (last - first + 1 != valid) return LaneChoice{0, 0, true};
    const uint32_t side = first == 0 ? LANE_SIDE_LEFT : last == step.laneCount - 1 ? LANE_SIDE_RIGHT : LANE_SIDE_MIDDLE;
    return LaneChoice{side, static_cast<int32_t>(valid), false};
}

// ---------------------------------------------------------------------------
// The maneuver types
// ---------------------------------------------------------------------------

// How a type's records are made: one builder each.
enum class Make : uint8_t {
    Depart,          // the heading to start in
    Arrive,          // the destination, the caller's name for it
    Turn,            // by the modifier: bear, turn, sharp turn or straight on
    EndOfRoad,       // a turn at the end of the road
    RoundaboutTurn,  // a turn at a small roundabout
    GoOn,            // on along the road, or a turn when the modifier has a side
    Keep,            // keep to the modifier's side
    UseLane,         // keep to the side of the lanes to use
    Merge,           // merge to a side
    OnRamp,          // bear onto a ramp
    OffRamp,         // leave by an exit, its number
    Roundabout,      // the n-th exit of a roundabout or rotary
    ExitRoundabout,  // leave the roundabout
};

// What a "uturn" modifier makes of the type.
enum class UTurn : uint8_t {
    Record,        // a U-turn
    AtRoundabout,  // a U-turn at the roundabout
    ByExit,        // the exit's number without a side; past the tenth or without one, a U-turn
    Own,           // the builder's reading: the ramp's side, the heading, the destination
};

// Whether a step of the type is spoken after the maneuver before it, when that is close.
enum class Chain : uint8_t {
    Never,             // said on its own: the start, a change of name or of conditions
    Yes,
    NotAfterEntering,  // leaving a roundabout was said when it was entered
    Last,              // and nothing after it: the arrival
};

// Which distance the step's first record speaks.
enum class Length : uint8_t {
    None,        // the start: said where the route begins
    Before,      // to the maneuver: the caller's, else the length of the step before
    Continuing,  // going on along the road, how far it goes (its own length), and nothing
                 // chained after it; as Before when the step turns
};

struct ManeuverType {
    const char* text;  // maneuver.type; nullptr for the row that any other type reads
    Make make;
    UTurn uturn;
    Chain chain;
    Length length;
    uint32_t gap;  // noted whenever the type is spoken
};

// One row per maneuver type of the route format, read by typeOf(); the last row is any
// type the format may add.
constexpr ManeuverType kTypes[] = {
    // maneuver.type     records by            "uturn"              chained                  distance            noted
    {"depart",           Make::Depart,         UTurn::Own,          Chain::Never,            Length::None,       0},
    {"arrive",           Make::Arrive,         UTurn::Own,          Chain::Last,             Length::Before,     0},
    {"turn",             Make::Turn,           UTurn::Record,       Chain::Yes,              Length::Before,     0},
    {"new name",         Make::GoOn,           UTurn::Record,       Chain::Never,            Length::Continuing, 0},
    {"continue",         Make::Turn,           UTurn::Record,       Chain::Yes,              Length::Before,     0},
    {"merge",            Make::Merge,          UTurn::Record,       Chain::Yes,              Length::Before,     0},
    {"on ramp",          Make::OnRamp,         UTurn::Own,          Chain::Yes,              Length::Before,     0},
    {"off ramp",         Make::OffRamp,        UTurn::Own,          Chain::Yes,              Length::Before,     0},
    {"fork",             Make::Keep,           UTurn::Record,       Chain::Yes,              Length::Before,     0},
    {"end of road",      Make::EndOfRoad,      UTurn::Record,       Chain::Yes,              Length::Before,     0},
    {"use lane",         Make::UseLane,        UTurn::Record,       Chain::Yes,              Length::Before,     0},
    {"roundabout",       Make::Roundabout,     UTurn::ByExit,       Chain::Yes,              Length::Before,     0},
    {"rotary",           Make::Roundabout,     UTurn::ByExit,       Chain::Yes,              Length::Before,     0},
    {"roundabout turn",  Make::RoundaboutTurn, UTurn::AtRoundabout, Chain::Yes,              Length::Before,     0},
    {"exit roundabout",  Make::ExitRoundabout, UTurn::ByExit,       Chain::NotAfterEntering, Length::Before,     0},
    {"exit rotary",      Make::ExitRoundabout, UTurn::ByExit,       Chain::NotAfterEntering, Length::Before,     0},
    {"notification",     Make::GoOn,           UTurn::Record,       Chain::Never,            Length::Continuing, kGapConditions},
    {"ramp",             Make::OffRamp,        UTurn::Own,          Chain::Yes,              Length::Before,     0},
    {nullptr,            Make::Turn,           UTurn::Record,       Chain::Yes,              Length::Before,     kGapUnknownType},
};
constexpr uint32_t kTypeCount = sizeof kTypes / sizeof kTypes[0];

const ManeuverType& typeOf(Text text) {
    for (uint32_t i = 0; i + 1 < kTypeCount; ++i) {
        if (equals(text, kTypes[i].text)) return kTypes[i];
    }
    return kTypes[kTypeCount - 1];
}

// A step of the type may be spoken right after a step of type `before`.
bool follows(const ManeuverType& type, const ManeuverType& before) {
    if (type.chain == Chain::Never) return false;
    return !(type.chain == Chain::NotAfterEntering && before.make == Make::Roundabout);
}

// How a roundabout's records go. The roundabout is entered in a record of its own when it
// has a name to say, when it has no exit number, and when the exit past the tenth follows
// another maneuver (alone, "poistu oikealle liikenneympyrässä" is said at the roundabout;
// after "käänny oikealle | ja sitten" it would send a driver out at the first exit).
enum class RoundaboutPlan : uint8_t {
    Exit,            // "take the n-th exit at the roundabout"
    UTurn,           // a U-turn at the roundabout
    Enter,           // entered, the exit told by its road and signposts
    EnterNamed,      // a named roundabout entered, no more known of the exit
    EnterThenExit,   // entered, then the exit: its number or its side
    EnterThenUTurn,  // entered, then a U-turn
    EnterThenRoad,   // a named roundabout entered, then the exit's road and signposts
};

constexpr int32_t kMostExits = 10;  // the module counts exits up to the tenth

RoundaboutPlan roundaboutPlan(const Step& step, const Modifier& m, bool chained) {
    const bool named = !isEmpty(step.rotaryName);
    const bool counted = step.exit >= 1 && step.exit <= kMostExits;
    if (step.exit <= 0 && !named) return RoundaboutPlan::Enter;
    if (step.exit <= 0) {
        const bool road = !isEmpty(step.name) || !isEmpty(firstItem(step.ref, ';')) || !isEmpty(trimmed(step.destinations));
        return road ? RoundaboutPlan::EnterThenRoad : RoundaboutPlan::EnterNamed;
    }
    if (isUTurn(m) && !counted) return named ? RoundaboutPlan::EnterThenUTurn : RoundaboutPlan::UTurn;
    return named || (chained && !counted) ? RoundaboutPlan::EnterThenExit : RoundaboutPlan::Exit;
}

uint32_t recordsOf(const RoundaboutPlan plan) {
    switch (plan) {
        case RoundaboutPlan::Exit:
        case RoundaboutPlan::UTurn:
        case RoundaboutPlan::Enter:
        case RoundaboutPlan::EnterNamed: return 1;
        case RoundaboutPlan::EnterThenExit:
        case RoundaboutPlan::EnterThenUTurn:
        case RoundaboutPlan::EnterThenRoad: break;
    }
    return 2;
}

// How many records a step of the type takes, chained after another.
uint32_t chainedRecordsOf(const ManeuverType& type, const Step& step) {
    if (type.make != Make::Roundabout) return 1;
    uint32_t ignored = 0;
    return recordsOf(roundaboutPlan(step, modifierOf(step.modifier, &ignored), true));
}

// ---------------------------------------------------------------------------
// One step as records
// ---------------------------------------------------------------------------

const LanglibChar kNoText[] = {0};

// Every number of the record zero and every text empty. The units after a text's terminator
// are not part of the record (no reader goes past it), so they are left as they are: clearing
// the whole record would write its 3.6 KB, most of it text room, for every record made.
void clearRecord(GuideInstruction* r, uint32_t type) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(r);
    for (uint32_t i = 0; i < offsetof(GuideInstruction, roadNumber); ++i) bytes[i] = 0;
    r->roadNumber[0] = 0;
    r->roadDirection[0] = 0;
    r->exitNumber[0] = 0;
    r->streetName[0] = 0;
    r->streetNamePhonetic[0] = 0;
    r->destinationNumber = 0;
    r->destinationName[0] = 0;
    r->destinationNamePhonetic[0] = 0;
    r->signpostText[0] = 0;
    r->signpostTextPhonetic[0] = 0;
    r->landmark.name = kNoText;
    r->landmark.label = kNoText;
    r->instructionType = type;
}

// The signpost's items already written, to say none twice; the field holds fewer.
constexpr uint32_t kMostSignpostItems = LANGLIB_SIGNPOST_TEXT_CAPACITY / 2;

// Building the records of one step into room the caller has checked is enough.
struct Builder {
    const Step& step;
    GuideInstruction* records;
    uint32_t count;
    uint32_t gaps;
    bool chained;  // after another step's records in the utterance

    GuideInstruction* add(uint32_t type) {
        GuideInstruction* r = &records[count++];
        clearRecord(r, type);
        return r;
    }

    void text(Field f, Text value) {
        if (!f.appendCut(value)) gaps |= kGapTextCut;
    }

    void streetName(GuideInstruction* r, Text name, Text pronunciation) {
        text(field(r->streetName), name);
        if (!isEmpty(name)) text(field(r->streetNamePhonetic), pronunciation);
    }

    // The name and its pronunciation, the first ref and the destinations' signpost. A ref
    // without a digit is no road number the module can say: it is the name when the step
    // has none, else it is left to the display.
    //
    // On an entry the road number would take the place of the words that say what is
    // entered ("aja liikenneympyrään"): there the ref opens the signpost instead. A name
    // that only repeats the ref is left out where the road number is spoken.
    void names(GuideInstruction* r) {
        const Text ref = firstItem(step.ref, ';');
        if (isEmpty(step.name) && !isEmpty(ref) && !hasDigit(ref)) {
            streetName(r, ref, kEmptyText);
            signpost(r, ref, kEmptyText);
            return;
        }
        const bool nameIsRef = !isEmpty(ref) && sameFolded(step.name, ref);
        if (r->instructionType == INSTRUCTION_ENTER && !isEmpty(ref)) {
            streetName(r, step.name, step.pronunciation);
            gaps |= kGapRoadNumberAtFeature;
            signpost(r, kEmptyText, nameIsRef ? kEmptyText : ref);
            return;
        }
        const bool numberSpoken = (r->flags & JUNCTION_FEATURE_MASK) == 0;
        if (!(nameIsRef && numberSpoken)) streetName(r, step.name, step.pronunciation);
        text(field(r->roadNumber), ref);
        signpost(r, ref, kEmptyText);
    }

    // The texts a signpost item must not repeat: the road's ref and names, then the items
    // written before it.
    struct SaidBefore {
        Text said[3 + kMostSignpostItems];
        uint32_t count;

        bool has(Text item) const {
            for (uint32_t i = 0; i < count; ++i) {
                if (sameFolded(item, said[i])) return true;
            }
            return false;
        }
        void add(Text text) {
            if (count < 3 + kMostSignpostItems) said[count++] = trimmed(text);
        }
    };

    // "E18, 51: Turku, Espoo": the refs before the places, each item whole and once, none
    // that the road's ref or name says; the items that do not fit are left out. `lead`,
    // when given, is the first item.
    void signpost(GuideInstruction* r, Text roadRef, Text lead) {
        Text parts[2] = {kEmptyText, step.destinations};
        for (uint32_t i = 0; i < step.destinations.size; ++i) {
            if (step.destinations.data[i] != ':') continue;
            parts[0] = Text{step.destinations.data, i};
            parts[1] = Text{step.destinations.data + i + 1, step.destinations.size - i - 1};
            break;
        }
        Field f = field(r->signpostText);
        SaidBefore said{{}, 0};
        said.add(roadRef);
        said.add(step.name);
        said.add(step.rotaryName);
        if (!isEmpty(lead) && f.appendWhole(lead)) {
            said.add(lead);
        } else if (!isEmpty(lead)) {
            gaps |= kGapTextCut;
        }
        for (const Text part : parts) {
            Splitter items = split(part, ',');
            Text item = kEmptyText;
            while (items.next(&item)) {
                if (said.has(item)) continue;
                const uint32_t before = f.used;
                if ((f.used == 0 || f.appendWhole(Text{", ", 2})) && f.appendWhole(item)) {
                    said.add(item);
                    continue;
                }
                f.truncate(before);
                gaps |= kGapTextCut;
            }
        }
    }

    // Lane advice where the module speaks it, after a turn or an exit; a gap elsewhere.
    void lanes(GuideInstruction* r, const LaneChoice& choice) {
        if (choice.apart) gaps |= kGapLanesApart;
        if (choice.side == 0) return;
        const uint32_t type = r->instructionType;
        if (type != INSTRUCTION_TURN && type != INSTRUCTION_EXIT && type != INSTRUCTION_EXIT_WITH_LANES) {
            gaps |= kGapLanesNotSpoken;
            return;
        }
        if (choice.side != LANE_SIDE_MIDDLE && choice.count > kMostLanes) {
            gaps |= kGapTooManyLanes;
            return;
        }
        if (type == INSTRUCTION_EXIT) r->instructionType = INSTRUCTION_EXIT_WITH_LANES;
        r->flags |= FLAG_LANE_GUIDANCE;
        r->laneSide = choice.side;
        r->laneCount = choice.count;
    }

    GuideInstruction* uTurn(uint32_t flags) {
        GuideInstruction* r = add(INSTRUCTION_U_TURN);
        r->flags = flags;
        return r;
    }

    // A turn by the modifier: bear, turn, sharp turn, or straight on.
    GuideInstruction* turn(const Modifier& m) {
        GuideInstruction* r = add(INSTRUCTION_TURN);
        if (!hasSide(m)) {
            r->direction = DIRECTION_STRAIGHT;
            r->turnKind = TURN_STRAIGHT_ON;
            return r;
        }
        r->direction = directionOf(m.side);
        r->turnKind = m.sharpness == Sharpness::Slight ? TURN_BEAR : m.sharpness == Sharpness::Sharp ? TURN_SHARP : TURN_TURN;
        return r;
    }

    // Keep to a side (forks, lanes), or straight on.
    GuideInstruction* keep(Side side) {
        GuideInstruction* r = add(INSTRUCTION_TURN);
        const bool sided = side == Side::Left || side == Side::Right;
        r->direction = sided ? directionOf(side) : DIRECTION_STRAIGHT;
        r->turnKind = sided ? TURN_KEEP : TURN_STRAIGHT_ON;
        return r;
    }

    // The exit of a roundabout: its number when it is one the module counts, and its side.
    GuideInstruction* roundaboutExit(const Modifier& m, uint32_t flags) {
        GuideInstruction* r = add(INSTRUCTION_EXIT);
        r->flags = flags;
        if (step.exit >= 1 && step.exit <= kMostExits) r->ordinal = static_cast<int16_t>(step.exit);
        if (hasSide(m)) r->direction = directionOf(m.side);
        return r;
    }

    // Roundabouts and rotaries by their plan; the record the step's names go to, nullptr
    // when there are none.
    GuideInstruction* roundabout(const Modifier& m) {
        if (step.exit <= 0) gaps |= kGapNoExitNumber;
        if (step.exit > kMostExits) gaps |= kGapExitBeyondTenth;
        const RoundaboutPlan plan = roundaboutPlan(step, m, chained);
        if (plan == RoundaboutPlan::Exit) return roundaboutExit(m, FLAG_ROUNDABOUT);
        if (plan == RoundaboutPlan::UTurn) return uTurn(FLAG_ROUNDABOUT);
        GuideInstruction* enter = add(INSTRUCTION_ENTER);
        enter->flags = FLAG_ROUNDABOUT;
        if (plan == RoundaboutPlan::Enter) return enter;
        streetName(enter, step.rotaryName, step.rotaryPronunciation);
        if (plan == RoundaboutPlan::EnterNamed) return nullptr;
        if (plan == RoundaboutPlan::EnterThenUTurn) return uTurn(0);
        if (plan == RoundaboutPlan::EnterThenRoad) return add(INSTRUCTION_NAMES_ONLY);
        return roundaboutExit(m, 0);
    }

    // Leaving a roundabout: to the modifier's side, or by the exit's number for a U-turn.
    GuideInstruction* leaveRoundabout(const Modifier& m) {
        if (isUTurn(m)) {
            const bool counted = step.exit >= 1 && step.exit <= kMostExits;
            return counted ? roundaboutExit(m, FLAG_ROUNDABOUT) : uTurn(FLAG_ROUNDABOUT);
        }
        GuideInstruction* r = add(INSTRUCTION_EXIT);
        r->flags = FLAG_ROUNDABOUT;
        r->direction = hasSide(m) ? directionOf(m.side) : DIRECTION_STRAIGHT;
        return r;
    }

    void arrive(const Modifier& m, const Context& context) {
        GuideInstruction* r = add(context.finalLeg ? INSTRUCTION_ARRIVE_FINAL : INSTRUCTION_ARRIVE_INTERMEDIATE);
        if (hasSide(m)) r->direction = directionOf(m.side);
        if (!isEmpty(context.waypointName)) {
            text(field(r->destinationName), context.waypointName);
            return;
        }
        // Not its pronunciation: the module would show that on the display line as well.
        text(field(r->destinationName), step.name);
    }

    GuideInstruction* depart() {
        GuideInstruction* r = add(INSTRUCTION_HEADING);
        if (step.bearingAfter >= 0) {
            r->direction = compassOf(step.bearingAfter);
        } else {
            gaps |= kGapNoHeading;
        }
        return r;
    }

    // Boarding a ferry: "aja lautalle" and the ferry's name.
    void board() {
        GuideInstruction* r = add(INSTRUCTION_ENTER);
        r->flags = FLAG_FERRY;
        streetName(r, step.name, step.pronunciation);
    }

    GuideInstruction* endOfRoad(const Modifier& m) {
        GuideInstruction* r = turn(m);
        r->flags |= FLAG_END_OF_ROAD;
        return r;
    }

    GuideInstruction* roundaboutTurn(const Modifier& m) {
        GuideInstruction* r = turn(m);
        r->flags |= FLAG_ROUNDABOUT;
        return r;
    }

    GuideInstruction* goOn(const Modifier& m) { return hasSide(m) ? turn(m) : add(INSTRUCTION_CONTINUE); }

    // The valid lanes give the side to keep to; the modifier only when they do not.
    GuideInstruction* useLane(const Modifier& m, const LaneChoice& choice) {
        if (choice.side == LANE_SIDE_LEFT) return keep(Side::Left);
        if (choice.side == LANE_SIDE_RIGHT) return keep(Side::Right);
        if (choice.side == LANE_SIDE_MIDDLE) return keep(Side::Straight);
        return keep(m.side);
    }

    GuideInstruction* merge(const Modifier& m) {
        GuideInstruction* r = add(INSTRUCTION_MERGE);
        r->direction = directionOf(sideOrDefault(step, m.side, true));
        return r;
    }

    // Onto a ramp: at least a bear to its side; onto a motorway when the ramp has no ref.
    GuideInstruction* onRamp(const Modifier& m) {
        Modifier sided = m;
        sided.side = sideOrDefault(step, m.side, false);
        if (sided.sharpness == Sharpness::None || sided.sharpness == Sharpness::UTurn) sided.sharpness = Sharpness::Slight;
        GuideInstruction* r = turn(sided);
        if (isEmpty(firstItem(step.ref, ';'))) r->flags |= FLAG_MOTORWAY_ENTRANCE;
        return r;
    }

    GuideInstruction* offRamp(const Modifier& m) {
        GuideInstruction* r = add(INSTRUCTION_EXIT);
        r->direction = directionOf(sideOrDefault(step, m.side, false));
        text(field(r->exitNumber), firstItem(step.exits, ';'));
        return r;
    }

    // The record of the maneuver proper, before names and lanes (the lanes to use give a
    // "use lane" its side); nullptr when the step has no names to say.
    GuideInstruction* maneuver(const ManeuverType& type, const Modifier& m, const LaneChoice& choice) {
        if (isUTurn(m) && type.uturn == UTurn::Record) return uTurn(0);
        if (isUTurn(m) && type.uturn == UTurn::AtRoundabout) return uTurn(FLAG_ROUNDABOUT);
        switch (type.make) {
            case Make::Depart: return depart();
            case Make::Turn: return turn(m);
            case Make::EndOfRoad: return endOfRoad(m);
            case Make::RoundaboutTurn: return roundaboutTurn(m);
            case Make::GoOn: return goOn(m);
            case Make::Keep: return keep(m.side);
            case Make::UseLane: return useLane(m, choice);
            case Make::Merge: return merge(m);
            case Make::OnRamp: return onRamp(m);
            case Make::OffRamp: return offRamp(m);
            case Make::Roundabout: return roundabout(m);
            case Make::ExitRoundabout: return leaveRoundabout(m);
            case Make::Arrive: break;  // made by build(), without names
        }
        return turn(m);
    }

    // The step as records: the maneuver, then where it leads and the lanes to use.
    void build(const ManeuverType& type, const Step* previous, const Context& context) {
        const Modifier m = modifierOf(step.modifier, &gaps);
        if (equals(step.mode, "train")) gaps |= kGapTrain;
        if (type.make == Make::Arrive) return arrive(m, context);
        const bool boarding = onFerry(step) && (previous == nullptr || !onFerry(*previous));
        if (boarding && type.make != Make::Depart) return board();
        gaps |= type.gap;
        const LaneChoice choice = laneChoiceOf(step);
        GuideInstruction* r = maneuver(type, m, choice);
        if (r == nullptr) return;
        if (onFerry(step)) r->flags |= FLAG_FERRY;
        names(r);
        lanes(r, choice);
        if ((r->flags & JUNCTION_FEATURE_MASK) != 0 && r->roadNumber[0] != 0) gaps |= kGapRoadNumberAtFeature;
    }
};

}  // namespace

uint16_t laneIndicationOf(Text text) {
#define OSRM_LANE_INDICATION_ROW_(name, bit, word) \
    if (equals(text, word)) return name;
    OSRM_FOR_EACH_LANE_INDICATION(OSRM_LANE_INDICATION_ROW_)
#undef OSRM_LANE_INDICATION_ROW_
    return 0;
}

Distance distanceFor(double metres, Units units, bool* tooLong) {
    return units == Units::Imperial ? imperialDistance(metres, tooLong) : metricDistance(metres, tooLong);
}

const char* gapText(uint32_t gap) {
    for (uint32_t bit = 0; bit < kGapCount; ++bit) {
        if (gap == (1u << bit)) return kGapTexts[bit];
    }
    return nullptr;
}

void announceStep(const Step* steps, uint32_t count, uint32_t index, const Context& context,
                  const Options& options, Announcement* out) {
    out->count = 0;
    out->gaps = 0;
    out->chained = 0;
    out->distanceGiven = false;
    if (count == 0) {
        clearRecord(&out->records[0], INSTRUCTION_NAMES_ONLY);
        out->count = 1;
        return;
    }
    if (index >= count) index = count - 1;
    const Step& step = steps[index];
    const Step* previous = index > 0 ? &steps[index - 1] : nullptr;
    const ManeuverType& type = typeOf(step.type);

    Builder own{step, out->records, 0, 0, false};
    own.build(type, previous, context);
    out->count = own.count;
    out->gaps = own.gaps;

    // The distance the type speaks, when there is one.
    GuideInstruction& first = out->records[0];
    const bool continuing = type.length == Length::Continuing && first.instructionType == INSTRUCTION_CONTINUE;
    bool tooLong = false;
    if (type.length == Length::None) {
        // said where the route starts
    } else if (continuing) {
        first.distance = distanceFor(lengthOf(step), options.units, &tooLong);
        out->distanceGiven = true;
    } else if (context.distanceBefore >= 0) {
        first.distance = distanceFor(context.distanceBefore, options.units, &tooLong);
        out->distanceGiven = true;
    } else if (previous != nullptr) {
        first.distance = distanceFor(lengthOf(*previous), options.units, &tooLong);
        out->distanceGiven = true;
    }
    if (tooLong) out->gaps |= kGapDistanceTooLong;
    if (continuing || type.chain == Chain::Last) return;

    // The maneuvers that follow closely, each with the distance from the one before.
    const ManeuverType* before = &type;
    for (uint32_t next = index + 1; next < count && out->chained < options.chainedSteps; ++next) {
        const Step& following = steps[next];
        const ManeuverType& nextType = typeOf(following.type);
        const double gap = lengthOf(steps[next - 1]);
        if (!(gap < options.chainWithinMetres) || !follows(nextType, *before)) break;
        if (out->count + chainedRecordsOf(nextType, following) > kMaxRecords) break;
        Builder chained{following, out->records + out->count, 0, 0, true};
        const Context followingContext{context.finalLeg, context.waypointName, -1.0};
        chained.build(nextType, &steps[next - 1], followingContext);
        bool ignored = false;
        out->records[out->count].distance = distanceFor(gap, options.units, &ignored);
        out->count += chained.count;
        ++out->chained;
        before = &nextType;
        if (nextType.chain == Chain::Last) break;
    }
}

}  // namespace osrm
