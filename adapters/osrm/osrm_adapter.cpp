#include "osrm_adapter.h"

#include <cstddef>

namespace osrm {
namespace {

// Each field of the step list names a kind readers know.
#define OSRM_CHECK_FIELD_KIND_(member, type, kind, json, absent) \
    static_assert(StepFieldKind::kind == StepFieldKind::kind, #member);
OSRM_FOR_EACH_STEP_FIELD(OSRM_CHECK_FIELD_KIND_)
#undef OSRM_CHECK_FIELD_KIND_

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

bool equals(Text text, const char* word) {
    uint32_t i = 0;
    for (; i < text.size; ++i) {
        if (word[i] == 0 || text.data[i] != word[i]) return false;
    }
    return word[i] == 0;
}

bool isEmpty(Text text) { return text.size == 0; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Text trimmed(Text text) {
    uint32_t begin = 0;
    uint32_t end = text.size;
    while (begin < end && isSpace(text.data[begin])) ++begin;
    while (end > begin && isSpace(text.data[end - 1])) --end;
    return Text{text.data + begin, end - begin};
}

bool sameText(Text a, Text b) {
    if (a.size != b.size) return false;
    for (uint32_t i = 0; i < a.size; ++i) {
        if (a.data[i] != b.data[i]) return false;
    }
    return true;
}

// The items of a list separated by one character ("E18;51", "Turku, Espoo"), trimmed.
struct Splitter {
    Text rest;
    char separator;
    bool done;

    bool next(Text* item) {
        while (!done) {
            uint32_t at = 0;
            while (at < rest.size && rest.data[at] != separator) ++at;
            *item = trimmed(Text{rest.data, at});
            if (at < rest.size) {
                rest = Text{rest.data + at + 1, rest.size - at - 1};
            } else {
                done = true;
            }
            if (!isEmpty(*item)) return true;
        }
        return false;
    }
};

Splitter split(Text text, char separator) { return Splitter{text, separator, false}; }

Text firstItem(Text list, char separator) {
    Splitter items = split(list, separator);
    Text item{nullptr, 0};
    return items.next(&item) ? item : Text{nullptr, 0};
}

// Reads one code point of UTF-8 at *at; an ill-formed sequence reads as U+FFFD.
uint32_t decodeUtf8(Text text, uint32_t* at) {
    const auto byte = [&](uint32_t i) { return static_cast<unsigned char>(text.data[i]); };
    const unsigned char lead = byte(*at);
    uint32_t extra = 0;
    uint32_t c = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2;
        c = lead & 0x0F;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0x80) {
        ++*at;
        return 0xFFFD;
    }
    if (*at + extra >= text.size) {  // cut short by the end of the text
        ++*at;
        return 0xFFFD;
    }
    for (uint32_t k = 1; k <= extra; ++k) {
        const unsigned char b = byte(*at + k);
        if ((b & 0xC0) != 0x80) {
            ++*at;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    *at += extra + 1;
    const uint32_t lowest[] = {0, 0x80, 0x800, 0x10000};
    if (c < lowest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0xFFFD;
    return c;
}

// A fixed UTF-16 field of the record being filled, with room for its terminator.
struct Field {
    LanglibChar* units;
    uint32_t capacity;
    uint32_t used;

    // Appends the text whole and returns true, or appends nothing and returns false.
    // Control characters (which include the module's phonetic marker) become spaces.
    bool appendWhole(Text text) {
        uint32_t n = used;
        for (uint32_t at = 0; at < text.size;) {
            // Most names are ASCII but for a few letters: those bytes need no decoding.
            const unsigned char byte = static_cast<unsigned char>(text.data[at]);
            uint32_t c = byte < 0x80 ? (++at, byte) : decodeUtf8(text, &at);
            if (c < 0x20 || c == 0x7F) c = ' ';
            const uint32_t width = c >= 0x10000 ? 2 : 1;
            if (n + width > capacity - 1) {
                units[used] = 0;
                return false;
            }
            if (width == 2) {
                c -= 0x10000;
                units[n++] = static_cast<LanglibChar>(0xD800 + (c >> 10));
                units[n++] = static_cast<LanglibChar>(0xDC00 + (c & 0x3FF));
            } else {
                units[n++] = static_cast<LanglibChar>(c);
            }
        }
        used = n;
        units[used] = 0;
        return true;
    }

    // As much of the text as fits, cut at a character; false when it was cut.
    bool appendCut(Text text) {
        if (appendWhole(text)) return true;
        uint32_t at = 0;
        while (at < text.size) {
            uint32_t next = at;
            decodeUtf8(text, &next);
            if (!appendWhole(Text{text.data + at, next - at})) break;
            at = next;
        }
        return false;
    }
};

template <uint32_t N>
Field field(LanglibChar (&units)[N]) {
    units[0] = 0;
    return Field{units, N, 0};
}

// ---------------------------------------------------------------------------
// The words of the route format
// ---------------------------------------------------------------------------

enum class Type {
    Depart, Arrive, Turn, NewName, Continue, Merge, OnRamp, OffRamp, Fork, EndOfRoad, UseLane,
    Roundabout, Rotary, RoundaboutTurn, ExitRoundabout, ExitRotary, Notification, Ramp, Unknown,
};

struct TypeName {
    const char* text;
    Type type;
};

constexpr TypeName kTypes[] = {
    {"depart", Type::Depart},
    {"arrive", Type::Arrive},
    {"turn", Type::Turn},
    {"new name", Type::NewName},
    {"continue", Type::Continue},
    {"merge", Type::Merge},
    {"on ramp", Type::OnRamp},
    {"off ramp", Type::OffRamp},
    {"fork", Type::Fork},
    {"end of road", Type::EndOfRoad},
    {"use lane", Type::UseLane},
    {"roundabout", Type::Roundabout},
    {"rotary", Type::Rotary},
    {"roundabout turn", Type::RoundaboutTurn},
    {"exit roundabout", Type::ExitRoundabout},
    {"exit rotary", Type::ExitRotary},
    {"notification", Type::Notification},
    {"ramp", Type::Ramp},
};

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
};

Type typeOf(Text text) {
    for (const TypeName& row : kTypes) {
        if (equals(text, row.text)) return row.type;
    }
    return Type::Unknown;
}

// The step's modifier; an absent one is None, one not in the table notes a gap.
Modifier modifierOf(Text text, uint32_t* gaps) {
    for (const Modifier& row : kModifiers) {
        if (equals(text, row.text)) return row;
    }
    if (!isEmpty(text)) *gaps |= kGapUnknownModifier;
    return Modifier{"", Side::None, Sharpness::None};
}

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

bool hasSide(const Modifier& m) { return m.side == Side::Left || m.side == Side::Right; }

// A named rotary is entered in a record of its own before the exit is named.
uint32_t recordsOf(Type type, const Step& step) {
    const bool circle = type == Type::Roundabout || type == Type::Rotary;
    return circle && !isEmpty(step.rotaryName) && step.exit > 0 ? 2 : 1;
}

// Building the records of one step into room the caller has checked is enough.
struct Builder {
    const Step& step;
    GuideInstruction* records;
    uint32_t count;
    uint32_t gaps;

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

    // name, pronunciation, the first ref and the destinations' signpost.
    void names(GuideInstruction* r) {
        streetName(r, step.name, step.pronunciation);
        const Text ref = firstItem(step.ref, ';');
        text(field(r->roadNumber), ref);
        signpost(r, ref);
    }

    // "E18, 51: Turku, Espoo": the refs (but the road's own) before the places, each item
    // whole; the items that do not fit are left out.
    void signpost(GuideInstruction* r, Text roadRef) {
        Text parts[2] = {{nullptr, 0}, step.destinations};
        for (uint32_t i = 0; i < step.destinations.size; ++i) {
            if (step.destinations.data[i] != ':') continue;
            parts[0] = Text{step.destinations.data, i};
            parts[1] = Text{step.destinations.data + i + 1, step.destinations.size - i - 1};
            break;
        }
        Field f = field(r->signpostText);
        for (uint32_t part = 0; part < 2; ++part) {
            Splitter items = split(parts[part], ',');
            Text item{nullptr, 0};
            while (items.next(&item)) {
                if (part == 0 && sameText(item, roadRef)) continue;
                const uint32_t before = f.used;
                if ((f.used == 0 || f.appendWhole(Text{", ", 2})) && f.appendWhole(item)) continue;
                f.used = before;
                f.units[before] = 0;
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

    // A turn by the modifier: bear, turn, sharp turn, straight on, or a U-turn.
    GuideInstruction* turn(const Modifier& m) {
        if (m.sharpness == Sharpness::UTurn) return add(INSTRUCTION_U_TURN);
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

    // Roundabouts and rotaries: "take the n-th exit"; a named rotary is entered first,
    // and a roundabout without an exit (the destination is on it) is only entered.
    GuideInstruction* roundabout(const Modifier& m) {
        const bool named = !isEmpty(step.rotaryName);
        if (named || step.exit <= 0) {
            GuideInstruction* enter = add(INSTRUCTION_ENTER);
            enter->flags = FLAG_ROUNDABOUT;
            streetName(enter, named ? step.rotaryName : step.name, named ? step.rotaryPronunciation : step.pronunciation);
            if (step.exit <= 0) return nullptr;
        }
        GuideInstruction* r = add(INSTRUCTION_EXIT);
        if (!named) r->flags = FLAG_ROUNDABOUT;
        if (step.exit <= 10) {
            r->ordinal = static_cast<int16_t>(step.exit);
        } else {
            gaps |= kGapExitBeyondTenth;
        }
        if (hasSide(m)) r->direction = directionOf(m.side);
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

    // The record of the maneuver proper, before names and lanes (the lanes to use give a
    // "use lane" its side); nullptr when the step needs no names (an arrival, a roundabout
    // without exit).
    GuideInstruction* maneuver(Type type, const Modifier& m, const LaneChoice& choice) {
        switch (type) {
            case Type::Depart: return depart();
            case Type::Unknown:
                gaps |= kGapUnknownType;
                return turn(m);
            case Type::Turn:
            case Type::Continue: return turn(m);
            case Type::EndOfRoad: {
                GuideInstruction* r = turn(m);
                if (r->instructionType == INSTRUCTION_TURN) r->flags |= FLAG_END_OF_ROAD;
                return r;
            }
            case Type::RoundaboutTurn: {
                GuideInstruction* r = turn(m);
                r->flags |= FLAG_ROUNDABOUT;
                return r;
            }
            case Type::Notification:
                gaps |= kGapConditions;
                [[fallthrough]];
            case Type::NewName: return hasSide(m) || m.sharpness == Sharpness::UTurn ? turn(m) : add(INSTRUCTION_CONTINUE);
            case Type::Fork: return keep(m.side);
            case Type::UseLane: {
                // The valid lanes give the side to keep to; the modifier only when they do not.
                if (choice.side == LANE_SIDE_LEFT) return keep(Side::Left);
                if (choice.side == LANE_SIDE_RIGHT) return keep(Side::Right);
                if (choice.side == LANE_SIDE_MIDDLE) return keep(Side::Straight);
                return keep(m.side);
            }
            case Type::Merge: {
                GuideInstruction* r = add(INSTRUCTION_MERGE);
                r->direction = directionOf(sideOrDefault(step, m.side, true));
                return r;
            }
            case Type::OnRamp: {
                Modifier sided = m;
                sided.side = sideOrDefault(step, m.side, false);
                if (sided.sharpness == Sharpness::None || sided.sharpness == Sharpness::UTurn) sided.sharpness = Sharpness::Slight;
                GuideInstruction* r = turn(sided);
                if (isEmpty(firstItem(step.ref, ';'))) r->flags |= FLAG_MOTORWAY_ENTRANCE;
                return r;
            }
            case Type::OffRamp:
            case Type::Ramp: {
                GuideInstruction* r = add(INSTRUCTION_EXIT);
                r->direction = directionOf(sideOrDefault(step, m.side, false));
                text(field(r->exitNumber), firstItem(step.exits, ';'));
                return r;
            }
            case Type::Roundabout:
            case Type::Rotary: return roundabout(m);
            case Type::ExitRoundabout:
            case Type::ExitRotary: {
                GuideInstruction* r = add(INSTRUCTION_EXIT);
                r->flags = FLAG_ROUNDABOUT;
                r->direction = hasSide(m) ? directionOf(m.side) : DIRECTION_STRAIGHT;
                return r;
            }
            case Type::Arrive: break;
        }
        return nullptr;
    }

    // The step as records: the maneuver, then where it leads and the lanes to use.
    void build(Type type, const Step* previous, const Context& context) {
        const Modifier m = modifierOf(step.modifier, &gaps);
        if (equals(step.mode, "train")) gaps |= kGapTrain;
        if (type == Type::Arrive) return arrive(m, context);
        const bool boarding = onFerry(step) && (previous == nullptr || !onFerry(*previous));
        if (boarding && type != Type::Depart) return board();
        const LaneChoice choice = laneChoiceOf(step);
        GuideInstruction* r = maneuver(type, m, choice);
        if (r == nullptr) return;
        if (onFerry(step)) r->flags |= FLAG_FERRY;
        names(r);
        lanes(r, choice);
        if ((r->flags & JUNCTION_FEATURE_MASK) != 0 && r->roadNumber[0] != 0) gaps |= kGapRoadNumberAtFeature;
    }
};

// A step that is a maneuver of its own and may follow another in one utterance: not the
// depart, and not a mere change of name or conditions.
bool chainable(Type type, Type before) {
    if (type == Type::Depart || type == Type::NewName || type == Type::Notification) return false;
    // Leaving a roundabout was said when it was entered.
    const bool leaving = type == Type::ExitRoundabout || type == Type::ExitRotary;
    const bool entered = before == Type::Roundabout || before == Type::Rotary;
    return !(leaving && entered);
}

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
    const Type type = typeOf(step.type);

    Builder own{step, out->records, 0, 0};
    own.build(type, previous, context);
    out->count = own.count;
    out->gaps = own.gaps;

    // The distance: how far on for a continuation, how far to the maneuver for the rest,
    // none for a depart (which is said where the route starts).
    GuideInstruction& first = out->records[0];
    bool tooLong = false;
    if (type == Type::Depart) {
        // no distance
    } else if (first.instructionType == INSTRUCTION_CONTINUE) {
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
    if (first.instructionType == INSTRUCTION_CONTINUE || type == Type::Arrive) return;

    // The maneuvers that follow closely, each with the distance from the one before.
    Type before = type;
    for (uint32_t next = index + 1; next < count && out->chained < options.chainedSteps; ++next) {
        const Step& following = steps[next];
        const Type nextType = typeOf(following.type);
        const double gap = lengthOf(steps[next - 1]);
        if (!(gap < options.chainWithinMetres) || !chainable(nextType, before)) break;
        if (out->count + recordsOf(nextType, following) > kMaxRecords) break;
        Builder chained{following, out->records + out->count, 0, 0};
        const Context followingContext{context.finalLeg, context.waypointName, -1.0};
        chained.build(nextType, &steps[next - 1], followingContext);
        bool ignored = false;
        out->records[out->count].distance = distanceFor(gap, options.units, &ignored);
        out->count += chained.count;
        ++out->chained;
        before = nextType;
        if (nextType == Type::Arrive) break;
    }
}

}  // namespace osrm
