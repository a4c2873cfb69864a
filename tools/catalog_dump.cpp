/*
 * Builds a fixed set of sample requests in code, grouped by theme, and writes each group as a
 * numbered JSON file. Small helpers make guidance records with common defaults, describe() turns a
 * record into a readable label, and guidanceCase() and landmarkCase() join the two into a case.
 * The group functions then vary a few fields at a time, so that neighbouring cases differ in
 * little else. catalogGroups() fixes the order, which becomes the file numbers in
 * dumpOldCatalog(). No request is run here; the module is asked only for the country names it
 * knows.
 */
#include "catalog.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "output.h"
#include "requests.h"

#include "names.h"
#include "sample_records.h"
#include "speak.h"
#include "substitute_host.h"

namespace say {
namespace {

// The label becomes the request's title in the written file. The request owns any text its records
// point to, so the two must stay together.
struct CatalogCase {
    std::string label;  // what the case is, with the record fields that make it
    Request request;
};

// The id also becomes part of the file name, so it should hold only characters fit for one, and
// two groups with the same id would differ by number alone.
struct CatalogGroup {
    std::string id;     // the section's element id
    std::string title;
    std::string intro;
    std::vector<CatalogCase> cases;
};

// ---------------------------------------------------------------------------
// Building the cases
// ---------------------------------------------------------------------------

Distance metres(uint32_t n) { return Distance{FORMAT_WHOLE, UNIT_METRE, n, 0, 0}; }
// The decimal part is the number after the comma: kilometres(1, 5) is 1,5 km. A decimal of 0
// selects the whole-number format, so kilometres(2) is "2 km" and never "2,0 km".
Distance kilometres(uint32_t n, uint32_t decimal = 0) {
    return Distance{decimal ? FORMAT_DECIMAL : FORMAT_WHOLE, UNIT_KILOMETRE, n, decimal, 0};
}

// Starts from the host's empty record and sets three fields, so whatever a caller does not set
// keeps its empty value. The defaults of right and 300 m let a case name just what it is about.
GuideInstruction record(uint32_t type, int32_t direction = DIRECTION_RIGHT, Distance distance = metres(300)) {
    GuideInstruction g = subhost::emptyGuideInstruction();
    g.instructionType = type;
    g.direction = direction;
    g.distance = distance;
    return g;
}

// A turn needs a kind besides its direction, which record() does not set. The distance stays at
// the default 300 m.
GuideInstruction turn(int32_t kind, int32_t direction) {
    GuideInstruction g = record(INSTRUCTION_TURN, direction);
    g.turnKind = kind;
    return g;
}

std::string utf8(const std::u16string& text) { return subhost::toUtf8(text); }

// Writes a distance for the label in the Finnish way, with a decimal comma, whatever the voice
// would say. Both tables are indexed by code, so their order must follow the unit and fraction
// codes, and the bounds tests catch codes beyond them.
std::string distanceText(const Distance& d) {
    static const char* const kUnits[] = {"km", "m", "mi", "yd", "ft"};
    const std::string unit = d.unit < 5 ? kUnits[d.unit] : "unit " + std::to_string(d.unit);
    if (d.format == FORMAT_DECIMAL) return std::to_string(d.whole) + "," + std::to_string(d.decimal) + " " + unit;
    if (d.format == FORMAT_MILE_FRACTION) {
        static const char* const kFractions[] = {"?", "1/8", "1/4", "1/3", "1/2", "2/3", "3/4"};
        const std::string f = d.fraction < 7 ? kFractions[d.fraction] : "?";
        // A whole part of 0 is dropped. With unit code 2, whole 2 and fraction code 2 give "2 1/4
        // mi", while whole 0 and fraction code 4 give "1/2 mi".
        return (d.whole ? std::to_string(d.whole) + " " : std::string()) + f + " " + unit;
    }
    return std::to_string(d.whole) + " " + unit;
}

// Gives the code's name without its family's prefix, or the bare number when the family has no
// name for it, so a label can be written for any value.
std::string shortName(const CodeFamily& family, int64_t value) {
    const std::string name = codeName(family, value);
    if (name.empty()) return std::to_string(value);
    return name.substr(std::strlen(family.prefix));
}

std::string flagNames(uint32_t flags) {
    std::string out;
    for (const CodeName& row : kFlags.names) {
        // A bit is cleared once named, so a later row cannot name it again, and what remains at
        // the end are the bits without a name. These are added as one decimal number: if bits 64
        // and 128 had no row, the text would end in "192".
        if ((flags & static_cast<uint32_t>(row.value)) == 0) continue;
        out += (out.empty() ? "" : "|") + std::string(row.name + std::strlen(kFlags.prefix));
        flags &= ~static_cast<uint32_t>(row.value);
    }
    if (flags) out += (out.empty() ? "" : "|") + std::to_string(flags);
    return out;
}

// The record's fields that are not zero or empty, as a reviewer reads them.
std::string describe(const GuideInstruction& g) {
    // The order here is the order in every guidance label. A field left at zero is skipped, so a
    // label shows what sets the case apart.
    std::string out = shortName(kInstructionTypes, g.instructionType);
    auto add = [&](const std::string& text) { out += ", " + text; };
    if (g.subType) add("subType " + std::to_string(g.subType));
    if (g.turnKind) add("turnKind " + shortName(kTurnKinds, g.turnKind));
    if (g.ordinal) add("ordinal " + std::to_string(g.ordinal));
    if (g.direction) add("direction " + shortName(kDirections, g.direction));
    // The distance is the exception to the rule of leaving out zeros: a record with no distance
    // still shows "0 m", which tells a negligible distance from the default 300 m.
    add(distanceText(g.distance));
    if (g.featureOrdinal) add("featureOrdinal " + std::to_string(g.featureOrdinal));
    if (g.flags) add("flags " + flagNames(g.flags));
    // The landmark is read only under its flag. With the flag set, its label must point to a text,
    // if only an empty one, because the first character is looked at. The landmark's name is not
    // shown.
    if (g.flags & FLAG_LANDMARK) {
        add("landmark " + shortName(kLandmarkPositions, g.landmark.position) + " category " +
            std::to_string(g.landmark.category) +
            (g.landmark.label[0] ? " label \"" + utf8(g.landmark.label) + "\"" : std::string()));
    }
    // Side, count and number are written together, zeros included, since they mean something only
    // in combination.
    if (g.flags & FLAG_LANE_GUIDANCE) {
        add("laneSide " + shortName(kLaneSides, g.laneSide) + " laneCount " + std::to_string(g.laneCount) +
            " laneNumber " + std::to_string(g.laneNumber));
    }
    // Skips an empty field by its first character, so the fields must be null-terminated.
    auto text = [&](const char* name, const LanglibChar* field) {
        if (field[0]) add(std::string(name) + " \"" + utf8(field) + "\"");
    };
    text("road", g.roadNumber);
    text("roadDirection", g.roadDirection);
    text("exit", g.exitNumber);
    text("street", g.streetName);
    text("streetPhonetic", g.streetNamePhonetic);
    if (g.destinationNumber) add("destinationNumber " + std::to_string(g.destinationNumber));
    text("destination", g.destinationName);
    text("destinationPhonetic", g.destinationNamePhonetic);
    text("signpost", g.signpostText);
    text("signpostPhonetic", g.signpostTextPhonetic);
    return out;
}

// Makes one request from records that are to be spoken together. Their descriptions are joined
// with a plus sign in the label, and a note, when given, goes before them with a colon.
CatalogCase guidanceCase(std::vector<GuideInstruction> records, const std::string& note = std::string()) {
    CatalogCase c;
    for (size_t i = 0; i < records.size(); ++i) c.label += (i ? "  +  " : "") + describe(records[i]);
    if (!note.empty()) c.label = note + ": " + c.label;
    c.request.kind = Kind::Guidance;
    // The records are moved away only after the label has been made from them.
    c.request.guidance = std::move(records);
    return c;
}

// The usual case of a single record. It is copied, so the callers can go on changing their record
// and add it again, as several groups do.
CatalogCase guidanceCase(const GuideInstruction& g, const std::string& note = std::string()) {
    return guidanceCase(std::vector<GuideInstruction>{g}, note);
}

// A record with a landmark whose texts live in the case's request.
CatalogCase landmarkCase(GuideInstruction g, uint32_t position, uint32_t category, const char16_t* label,
                         const std::string& note) {
    // The record holds bare pointers to its landmark texts, so something must keep those texts
    // alive as long as the record. Each text is a separate heap object held by the request: moving
    // the case into a group, or growing the list, leaves the characters where the pointers expect
    // them.
    CatalogCase c;
    c.request.texts.push_back(std::make_unique<std::u16string>(u"Kohde"));
    c.request.texts.push_back(std::make_unique<std::u16string>(label));
    g.flags |= FLAG_LANDMARK;
    g.landmark.position = position;
    g.landmark.category = category;
    // Index 0 is the name and index 1 the label, in the order they were added above. Both must be
    // set before describe() runs, which reads the label.
    g.landmark.name = c.request.texts[0]->c_str();
    g.landmark.label = c.request.texts[1]->c_str();
    c.label = note + ": " + describe(g);
    c.request.kind = Kind::Guidance;
    c.request.guidance.push_back(g);
    return c;
}

// ---------------------------------------------------------------------------
// The groups
// ---------------------------------------------------------------------------

CatalogGroup instructionTypes() {
    // Goes through the table of named types, so a type added there gets its case here without
    // further work.
    CatalogGroup group{"instruction-types", "Instruction types",
                       "Every instruction type with the same distance (300 m), direction (right) and street name, "
                       "so that only the maneuver words differ. Types 7 and 20 to 26 are fixed announcements.",
                       {}};
    for (const CodeName& row : kInstructionTypes.names) {
        const uint32_t type = static_cast<uint32_t>(row.value);
        // The heading type gets a compass direction instead of the right that the other types
        // share.
        GuideInstruction g = record(type, type == INSTRUCTION_HEADING ? DIRECTION_WEST : DIRECTION_RIGHT);
        if (type == INSTRUCTION_TURN) g.turnKind = TURN_TURN;
        // The arrivals are tested as a range, which relies on their codes lying next to one
        // another. They carry a destination name, the other types a street name.
        if (type >= INSTRUCTION_ARRIVE && type <= INSTRUCTION_ARRIVE_FINAL) {
            subhost::copyText(g.destinationName, u"Kauppatori");
        } else {
            subhost::copyText(g.streetName, u"Mannerheimintie");
        }
        group.cases.push_back(guidanceCase(g));
        // An announcement is chosen by its subType, so this type is added a second time with
        // subType 1. The first case was made from a copy and is not changed by this.
        if (type == INSTRUCTION_ANNOUNCEMENT) {
            g.subType = 1;
            group.cases.push_back(guidanceCase(g));
        }
    }
    return group;
}

CatalogGroup turns() {
    CatalogGroup group{"turns", "Turns",
                       "Turn kinds to each side, straight on and along the current road, and the n-th junction.", {}};
    // Two cases for each named kind, left and right, including kinds for which the side may make
    // no difference to the words.
    for (const CodeName& kind : kTurnKinds.names) {
        for (int32_t direction : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
            group.cases.push_back(guidanceCase(turn(static_cast<int32_t>(kind.value), direction)));
        }
    }
    // Straight on can be asked for in two ways, by the turn kind or by the direction of an
    // ordinary turn, and both are covered.
    group.cases.push_back(guidanceCase(turn(TURN_STRAIGHT_ON, DIRECTION_STRAIGHT)));
    group.cases.push_back(guidanceCase(turn(TURN_TURN, DIRECTION_STRAIGHT)));
    GuideInstruction current = turn(TURN_TURN, DIRECTION_CURRENT_ROAD);
    subhost::copyText(current.streetName, u"Hämeentie");
    group.cases.push_back(guidanceCase(current));
    // Besides the counts 1, 2, 3 and 10 the list has -1. As it is not zero, it appears in the
    // label as "ordinal -1". With two sides this makes ten cases.
    for (int16_t ordinal : {-1, 1, 2, 3, 10}) {
        for (int32_t direction : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
            GuideInstruction g = turn(TURN_TURN, direction);
            g.ordinal = ordinal;
            group.cases.push_back(guidanceCase(g));
        }
    }
    GuideInstruction named = turn(TURN_TURN, DIRECTION_LEFT);
    subhost::copyText(named.streetName, u"Aleksanterinkatu");
    group.cases.push_back(guidanceCase(named));
    return group;
}

CatalogGroup exits() {
    CatalogGroup group{"exits", "Exits",
                       "Exit instructions: the n-th exit, the next one, an exit to a side or straight on, and "
                       "numbered exits.", {}};
    // The direction stays at right throughout, so the ordinal is the single thing that changes.
    // The following loop does the reverse: it sets no ordinal and changes the direction.
    for (int16_t ordinal : {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        GuideInstruction g = record(INSTRUCTION_EXIT, DIRECTION_RIGHT);
        g.ordinal = ordinal;
        group.cases.push_back(guidanceCase(g));
    }
    for (int32_t direction : {DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_STRAIGHT}) {
        group.cases.push_back(guidanceCase(record(INSTRUCTION_EXIT, direction)));
    }
    // The numbers are texts, not integers: they may have a part after a dot, as in "3.1", or a
    // letter, as in "12b".
    for (const char16_t* number : {u"6", u"12", u"3.1", u"12b", u"101"}) {
        GuideInstruction g = record(INSTRUCTION_EXIT, DIRECTION_RIGHT, kilometres(2));
        subhost::copyText(g.exitNumber, number);
        group.cases.push_back(guidanceCase(g));
    }
    // Exit number, road number and signpost together, to show how they are ordered in one
    // utterance.
    GuideInstruction full = record(INSTRUCTION_EXIT, DIRECTION_RIGHT, kilometres(1, 5));
    subhost::copyText(full.exitNumber, u"6");
    subhost::copyText(full.roadNumber, u"101");
    subhost::copyText(full.signpostText, u"Tapiola");
    group.cases.push_back(guidanceCase(full));
    // The exit number is a field of the record and not of the exit type, so it is also tried on a
    // turn, on continuing and on entering a road.
    GuideInstruction atTurn = turn(TURN_TURN, DIRECTION_RIGHT);
    subhost::copyText(atTurn.exitNumber, u"12");
    group.cases.push_back(guidanceCase(atTurn));
    GuideInstruction continuing = record(INSTRUCTION_CONTINUE, DIRECTION_STRAIGHT, kilometres(4));
    subhost::copyText(continuing.exitNumber, u"12");
    group.cases.push_back(guidanceCase(continuing));
    GuideInstruction enter = record(INSTRUCTION_ENTER, DIRECTION_RIGHT);
    subhost::copyText(enter.exitNumber, u"42");
    group.cases.push_back(guidanceCase(enter));
    return group;
}

CatalogGroup roundabouts() {
    CatalogGroup group{"roundabouts", "Roundabouts",
                       "The n-th exit at a roundabout, the n-th roundabout, a turn at a roundabout, entering one.", {}};
    // Two numbers can occur at a roundabout: ordinal counts its exits and featureOrdinal the
    // roundabouts. This loop changes the first with the second unset; the next one holds the exit
    // at 2 and counts roundabouts from 1 to 10.
    for (int16_t ordinal = 1; ordinal <= 10; ++ordinal) {
        GuideInstruction g = record(INSTRUCTION_EXIT, DIRECTION_RIGHT);
        g.ordinal = ordinal;
        g.flags = FLAG_ROUNDABOUT;
        group.cases.push_back(guidanceCase(g));
    }
    for (int16_t feature = 1; feature <= 10; ++feature) {
        GuideInstruction g = record(INSTRUCTION_EXIT, DIRECTION_RIGHT);
        g.ordinal = 2;
        g.featureOrdinal = feature;
        g.flags = FLAG_ROUNDABOUT;
        group.cases.push_back(guidanceCase(g));
    }
    // The value 0 stands for no count, so the first case is a turn at a roundabout with no number
    // given.
    for (int16_t feature : {0, 1, 3, 7}) {
        GuideInstruction g = turn(TURN_TURN, DIRECTION_LEFT);
        g.featureOrdinal = feature;
        g.flags = FLAG_ROUNDABOUT;
        group.cases.push_back(guidanceCase(g));
    }
    GuideInstruction exitStreet = record(INSTRUCTION_EXIT, DIRECTION_RIGHT);
    exitStreet.ordinal = 3;
    exitStreet.flags = FLAG_ROUNDABOUT;
    subhost::copyText(exitStreet.streetName, u"Itämerenkatu");
    group.cases.push_back(guidanceCase(exitStreet));
    // The same flag on types that do not count exits, with the direction straight on.
    for (uint32_t type : {INSTRUCTION_ENTER, INSTRUCTION_FOLLOW_SIGNS, INSTRUCTION_APPROACHING,
                          INSTRUCTION_ROUTE_JOINS}) {
        GuideInstruction g = record(type, DIRECTION_STRAIGHT);
        g.flags = FLAG_ROUNDABOUT;
        group.cases.push_back(guidanceCase(g));
    }
    return group;
}

CatalogGroup lanes() {
    CatalogGroup group{"lanes", "Lanes",
                       "Lane advice after a turn and after an exit (a text-to-speech voice only), and the lane "
                       "choice instruction.", {}};
    // One piece of lane advice: a side with a number of lanes, or the number of a single lane.
    struct Lane {
        uint32_t side;
        int32_t count;
        int32_t number;
    };
    // No row sets both count and number, so each shows one form of the advice. A side of 0 means
    // that none is given. The twelve rows are used for two instruction types, which makes 24
    // cases.
    static const Lane kLanes[] = {
        {LANE_SIDE_MIDDLE, 0, 0}, {LANE_SIDE_LEFT, 1, 0}, {LANE_SIDE_RIGHT, 1, 0}, {0, 1, 0},
        {LANE_SIDE_LEFT, 2, 0},   {LANE_SIDE_RIGHT, 2, 0}, {LANE_SIDE_RIGHT, 3, 0}, {LANE_SIDE_LEFT, 4, 0},
        {0, 3, 0},                {0, 0, 1},               {0, 0, 2},               {0, 0, 4},
    };
    for (uint32_t type : {INSTRUCTION_TURN, INSTRUCTION_EXIT_WITH_LANES}) {
        for (const Lane& lane : kLanes) {
            // A turn has to go through turn() to get its kind; the exit type needs no more than
            // record() gives.
            GuideInstruction g = type == INSTRUCTION_TURN ? turn(TURN_TURN, DIRECTION_RIGHT) : record(type);
            g.flags = FLAG_LANE_GUIDANCE;
            g.laneSide = lane.side;
            g.laneCount = lane.count;
            g.laneNumber = lane.number;
            group.cases.push_back(guidanceCase(g));
        }
    }
    for (int32_t direction : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
        GuideInstruction keep = turn(TURN_KEEP, direction);
        keep.flags = FLAG_LANE_GUIDANCE;
        // The lane side follows the direction, so the advice agrees with the maneuver: keep left
        // goes with the two left lanes.
        keep.laneSide = direction == DIRECTION_LEFT ? LANE_SIDE_LEFT : LANE_SIDE_RIGHT;
        keep.laneCount = 2;
        group.cases.push_back(guidanceCase(keep));
    }
    // Three directions by three ordinals, nine cases. An ordinal of 0 is none, and the label then
    // leaves it out.
    for (int32_t direction : {DIRECTION_LEFT, DIRECTION_STRAIGHT, DIRECTION_RIGHT}) {
        for (int16_t ordinal : {0, 1, 2}) {
            GuideInstruction g = record(INSTRUCTION_LANE, direction);
            g.ordinal = ordinal;
            group.cases.push_back(guidanceCase(g));
        }
    }
    return group;
}

CatalogGroup landmarks() {
    CatalogGroup group{"landmarks", "Landmarks",
                       "Every landmark category after, before and at the landmark, with a label (a text-to-speech "
                       "voice only). The label is \"Keskus\"; the landmark's name is not spoken.", {}};
    // The place is an English note for the label and has no effect on the request, which carries
    // the code alone. Church is listed under two codes, 82 and 4138, since both are to be heard.
    static const struct {
        uint32_t code;
        const char* place;
    } kCategories[] = {
        {13, "police station"}, {84, "car dealer"},   {46, "railway station"}, {39, "school"},
        {2, "petrol station"},  {59, "park"},         {82, "church"},          {4138, "church (second code)"},
        {8, "museum"},          {4140, "synagogue"},  {85, "golf course"},     {18, "bank"},
        {5, "hotel or motel"},  {58, "shop"},         {71, "café or pub"},     {16, "pharmacy"},
        {4, "parking garage"},  {52, "fire station"}, {4139, "mosque"},        {6, "restaurant"},
    };
    // Twenty categories in three positions, 60 cases, each position with the same turn and label
    // so that the category's own words stand out.
    for (const auto& category : kCategories) {
        for (uint32_t position : {LANDMARK_AFTER, LANDMARK_BEFORE, LANDMARK_AT}) {
            group.cases.push_back(
                landmarkCase(turn(TURN_TURN, DIRECTION_RIGHT), position, category.code, u"Keskus", category.place));
        }
    }
    // Cases outside the grid: an empty label, a code that is not in the table, a merge in place of
    // a turn, and a landmark together with a street name.
    group.cases.push_back(landmarkCase(turn(TURN_TURN, DIRECTION_RIGHT), LANDMARK_AFTER, 18, u"", "bank, no label"));
    group.cases.push_back(landmarkCase(turn(TURN_TURN, DIRECTION_RIGHT), LANDMARK_AT, 1, u"Keskus", "no such category"));
    GuideInstruction merge = record(INSTRUCTION_MERGE, DIRECTION_LEFT);
    group.cases.push_back(landmarkCase(merge, LANDMARK_BEFORE, 82, u"Kallion", "church, before a merge"));
    GuideInstruction street = turn(TURN_TURN, DIRECTION_LEFT);
    subhost::copyText(street.streetName, u"Sturenkatu");
    group.cases.push_back(landmarkCase(street, LANDMARK_AT, 2, u"", "petrol station, with a street name"));
    return group;
}

CatalogGroup roadFeatures() {
    CatalogGroup group{"road-features", "Road features",
                       "Each road-feature flag on a right turn (with and without the second such feature), on "
                       "entering a road, following the signs, approaching and the route joining.", {}};
    // Features that can be counted at a junction, apart from the end of the road. Flags about the
    // road being entered are in the next table, and some flags are in both.
    static const uint32_t kJunction[] = {FLAG_TRAFFIC_LIGHTS, FLAG_TOLL_STATION, FLAG_PETROL_STATION,
                                         FLAG_PARKING,        FLAG_CITY_CENTRE,  FLAG_AIRPORT,
                                         FLAG_MOTORWAY_ENTRANCE, FLAG_END_OF_ROAD, FLAG_BRIDGE};
    for (uint32_t flag : kJunction) {
        for (int16_t feature : {0, 2}) {
            // A road has one end, so "the second" is left out for it: nine flags by two values,
            // less this one, gives 17 cases.
            if (feature && flag == FLAG_END_OF_ROAD) continue;
            GuideInstruction g = turn(TURN_TURN, DIRECTION_RIGHT);
            g.flags = flag;
            g.featureOrdinal = feature;
            subhost::copyText(g.streetName, u"Hämeentie");
            group.cases.push_back(guidanceCase(g));
        }
    }
    static const uint32_t kEntry[] = {FLAG_FERRY,          FLAG_TOLL_ROAD,     FLAG_UNPAVED_ROAD,
                                      FLAG_MOTORWAY,       FLAG_TUNNEL,        FLAG_BRIDGE,
                                      FLAG_PRIVATE_ROAD,   FLAG_TRAFFIC_LIGHTS, FLAG_TOLL_STATION,
                                      FLAG_PETROL_STATION, FLAG_PARKING,       FLAG_CITY_CENTRE,
                                      FLAG_AIRPORT,        FLAG_MOTORWAY_ENTRANCE};
    // Here the flag describes the road entered or what stands on it. No name or number is set, so
    // the flag is all there is to speak of besides the maneuver.
    for (uint32_t flag : kEntry) {
        GuideInstruction g = record(INSTRUCTION_ENTER, DIRECTION_STRAIGHT);
        g.flags = flag;
        group.cases.push_back(guidanceCase(g));
    }
    // The leading 0 gives each type once without any flag, as a base to compare the others with.
    static const uint32_t kSigns[] = {0,           FLAG_MOTORWAY, FLAG_TRAFFIC_LIGHTS, FLAG_TOLL_STATION,
                                      FLAG_PETROL_STATION, FLAG_PARKING, FLAG_CITY_CENTRE, FLAG_AIRPORT,
                                      FLAG_MOTORWAY_ENTRANCE};
    for (uint32_t type : {INSTRUCTION_FOLLOW_SIGNS, INSTRUCTION_APPROACHING, INSTRUCTION_ROUTE_JOINS}) {
        for (uint32_t flag : kSigns) {
            GuideInstruction g = record(type, DIRECTION_STRAIGHT);
            g.flags = flag;
            group.cases.push_back(guidanceCase(g));
        }
        // One road number for each type, without a flag. With the nine flag values above, a type
        // has ten cases.
        GuideInstruction road = record(type, DIRECTION_RIGHT);
        subhost::copyText(road.roadNumber, u"E18");
        group.cases.push_back(guidanceCase(road));
    }
    return group;
}

CatalogGroup distances() {
    CatalogGroup group{"distances", "Distances",
                       "Distances before a turn (genitive with \"jälkeen\"), after \"jatka\" (nominative), before "
                       "an arrival (with \"päässä\") and before a lane choice.", {}};
    // Holds values on both sides of the change from metres to kilometres (999 m and 1 km),
    // singular and plural amounts, decimals, and the mile, yard and foot units with fractions.
    static const Distance kDistances[] = {
        metres(10), metres(50), metres(100), metres(150), metres(250), metres(300), metres(800), metres(999),
        kilometres(1), kilometres(1, 5), kilometres(2), kilometres(2, 3), kilometres(12), kilometres(125),
        Distance{FORMAT_WHOLE, UNIT_MILE, 1, 0, 0}, Distance{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_HALF},
        Distance{FORMAT_MILE_FRACTION, UNIT_MILE, 2, 0, FRACTION_QUARTER},
        Distance{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_THREE_QUARTERS},
        Distance{FORMAT_WHOLE, UNIT_YARD, 300, 0, 0}, Distance{FORMAT_WHOLE, UNIT_FOOT, 500, 0, 0},
    };
    for (const Distance& d : kDistances) {
        GuideInstruction g = turn(TURN_TURN, DIRECTION_LEFT);
        g.distance = d;
        group.cases.push_back(guidanceCase(g));
    }
    // The same amounts need another grammatical form after other maneuvers, so a few are repeated
    // with continuing, arriving and choosing a lane.
    for (const Distance& d : {metres(300), kilometres(1), kilometres(8), kilometres(2, 5)}) {
        group.cases.push_back(guidanceCase(record(INSTRUCTION_CONTINUE, DIRECTION_STRAIGHT, d)));
    }
    for (const Distance& d : {metres(150), kilometres(1, 5)}) {
        group.cases.push_back(guidanceCase(record(INSTRUCTION_ARRIVE, DIRECTION_RIGHT, d)));
    }
    group.cases.push_back(guidanceCase(record(INSTRUCTION_LANE, DIRECTION_LEFT, metres(400))));
    // A distance of 0 m stands for one the host treats as negligible; the note says so at the
    // start of the label.
    group.cases.push_back(guidanceCase(record(INSTRUCTION_TURN, DIRECTION_RIGHT, metres(0)), "negligible"));
    return group;
}

CatalogGroup roadsAndNames() {
    CatalogGroup group{"roads-and-names", "Road numbers, street names and signposts",
                       "Road numbers with and without a compass suffix, street names, signposts, phonetic forms "
                       "and the comma rule.", {}};
    // Short and long numbers, one with a letter in front and one with a letter behind, as these
    // may be read in different ways.
    for (const char16_t* road : {u"4", u"51", u"101", u"E18", u"E75", u"12a", u"1234"}) {
        GuideInstruction g = turn(TURN_TURN, DIRECTION_RIGHT);
        subhost::copyText(g.roadNumber, road);
        group.cases.push_back(guidanceCase(g));
    }
    // The compass suffix is a field of its own and is not written into the road number.
    GuideInstruction compass = turn(TURN_TURN, DIRECTION_RIGHT);
    subhost::copyText(compass.roadNumber, u"E18");
    subhost::copyText(compass.roadDirection, u"N");
    group.cases.push_back(guidanceCase(compass));
    GuideInstruction all = turn(TURN_TURN, DIRECTION_LEFT);
    subhost::copyText(all.roadNumber, u"3");
    subhost::copyText(all.streetName, u"Hämeenlinnanväylä");
    subhost::copyText(all.signpostText, u"Tampere");
    group.cases.push_back(guidanceCase(all));
    // The same record again with nothing but this flag added, so the two cases differ only by the
    // comma rule. The first was copied when it was added and does not get the flag.
    all.flags = FLAG_NO_NAME_COMMA;
    group.cases.push_back(guidanceCase(all));
    GuideInstruction continuing = record(INSTRUCTION_CONTINUE, DIRECTION_STRAIGHT, kilometres(5));
    subhost::copyText(continuing.roadNumber, u"E18");
    group.cases.push_back(guidanceCase(continuing));
    GuideInstruction enter = record(INSTRUCTION_ENTER, DIRECTION_STRAIGHT, kilometres(1, 2));
    enter.flags = FLAG_MOTORWAY | FLAG_MOTORWAY_ENTRANCE;
    subhost::copyText(enter.roadNumber, u"51");
    subhost::copyText(enter.streetName, u"Länsiväylä");
    subhost::copyText(enter.signpostText, u"Espoo");
    group.cases.push_back(guidanceCase(enter));
    GuideInstruction merge = record(INSTRUCTION_MERGE, DIRECTION_LEFT);
    subhost::copyText(merge.streetName, u"Kehä I");
    group.cases.push_back(guidanceCase(merge));
    // Street and signpost each come with a phonetic form beside the written one. Both forms are
    // put in the label, which shows what was to be read and what was to be spoken.
    GuideInstruction phonetic = turn(TURN_TURN, DIRECTION_RIGHT);
    subhost::copyText(phonetic.streetName, u"Runeberginkatu");
    subhost::copyText(phonetic.streetNamePhonetic, u"ruuneberinkatu");
    subhost::copyText(phonetic.signpostText, u"Töölö");
    subhost::copyText(phonetic.signpostTextPhonetic, u"töölö");
    group.cases.push_back(guidanceCase(phonetic));
    GuideInstruction signpost = record(INSTRUCTION_BEAR, DIRECTION_RIGHT);
    subhost::copyText(signpost.signpostText, u"Turku");
    group.cases.push_back(guidanceCase(signpost));
    return group;
}

CatalogGroup arrivals() {
    CatalogGroup group{"arrivals", "Arrivals", "Arrival at the destination, an intermediate one and the final one, on "
                                               "either side, with and without a destination name.", {}};
    // Four cases for each of the three arrival types: left, right and straight on without a name,
    // then right with one.
    for (uint32_t type : {INSTRUCTION_ARRIVE, INSTRUCTION_ARRIVE_INTERMEDIATE, INSTRUCTION_ARRIVE_FINAL}) {
        for (int32_t direction : {DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_STRAIGHT}) {
            group.cases.push_back(guidanceCase(record(type, direction, metres(150))));
        }
        GuideInstruction named = record(type, DIRECTION_RIGHT, metres(150));
        subhost::copyText(named.destinationName, u"Espoon kulttuurikeskus");
        group.cases.push_back(guidanceCase(named));
    }
    // The number of the destination matters when there are several, so it is tried on an
    // intermediate arrival. The distance is 0 m, that is, on reaching it.
    GuideInstruction numbered = record(INSTRUCTION_ARRIVE_INTERMEDIATE, DIRECTION_LEFT, metres(0));
    numbered.destinationNumber = 2;
    subhost::copyText(numbered.destinationName, u"Itäkeskus");
    group.cases.push_back(guidanceCase(numbered));
    GuideInstruction phonetic = record(INSTRUCTION_ARRIVE_FINAL, DIRECTION_RIGHT, metres(0));
    subhost::copyText(phonetic.destinationName, u"Stockmann");
    subhost::copyText(phonetic.destinationNamePhonetic, u"stokman");
    group.cases.push_back(guidanceCase(phonetic));
    return group;
}

CatalogGroup chains() {
    CatalogGroup group{"chains", "Chained instructions",
                       "A maneuver followed closely by the next: the connectives \"ja\", \"ja sitten\" and "
                       "\"sitten\", a distance spoken on request, and chained arrivals.", {}};
    // This record opens all the chains of two, so what changes from case to case is the second
    // record and the words that join it.
    const GuideInstruction first = turn(TURN_TURN, DIRECTION_RIGHT);
    // Keep left occurs twice, at 0 m and at 200 m, so that the distance between the maneuvers is
    // the one difference.
    GuideInstruction keepNear = turn(TURN_KEEP, DIRECTION_LEFT);
    keepNear.distance = metres(0);
    GuideInstruction keepFar = turn(TURN_KEEP, DIRECTION_LEFT);
    keepFar.distance = metres(200);
    GuideInstruction turnOn = turn(TURN_TURN, DIRECTION_LEFT);
    GuideInstruction exitSecond = record(INSTRUCTION_EXIT, DIRECTION_RIGHT);
    exitSecond.ordinal = 2;
    GuideInstruction exitNone = record(INSTRUCTION_EXIT, DIRECTION_RIGHT);
    GuideInstruction uTurn = record(INSTRUCTION_U_TURN, DIRECTION_LEFT);
    // Here the flag asks for the 200 m to be spoken. The other followers have a distance but no
    // such flag.
    GuideInstruction spoken = turn(TURN_TURN, DIRECTION_LEFT);
    spoken.distance = metres(200);
    spoken.flags = FLAG_SPEAK_DISTANCE;
    GuideInstruction cont = record(INSTRUCTION_CONTINUE, DIRECTION_STRAIGHT, kilometres(2));
    for (const GuideInstruction& next : {keepNear, keepFar, turnOn, exitSecond, exitNone, uTurn, spoken, cont}) {
        group.cases.push_back(guidanceCase({first, next}));
    }
    for (uint32_t type : {INSTRUCTION_ARRIVE, INSTRUCTION_ARRIVE_INTERMEDIATE, INSTRUCTION_ARRIVE_FINAL}) {
        GuideInstruction arrive = record(type, DIRECTION_LEFT, metres(100));
        subhost::copyText(arrive.destinationName, u"Kauppatori");
        group.cases.push_back(guidanceCase({first, arrive}));
    }
    GuideInstruction street = turn(TURN_TURN, DIRECTION_RIGHT);
    subhost::copyText(street.streetName, u"Tapiolantie");
    GuideInstruction keepStreet = turn(TURN_KEEP, DIRECTION_RIGHT);
    keepStreet.distance = metres(200);
    subhost::copyText(keepStreet.streetName, u"Kulttuuriaukio");
    GuideInstruction arrive = record(INSTRUCTION_ARRIVE_FINAL, DIRECTION_RIGHT, metres(100));
    // The one chain of three, ending in an arrival; its first two records have street names.
    group.cases.push_back(guidanceCase({street, keepStreet, arrive}));
    return group;
}

CatalogGroup traffic() {
    CatalogGroup group{"traffic", "Traffic reports",
                       "Every traffic type with every kind of change, 3 km away; then on the route, and with a "
                       "negligible distance.", {}};
    // Adds to the group it captures by reference, so it must not be used after the function
    // returns. For a report on the route the label leaves out the distance, although the request
    // still holds it.
    auto add = [&group](uint32_t type, uint32_t change, bool onRoute, const Distance& d) {
        CatalogCase c;
        c.request.kind = Kind::Traffic;
        c.request.traffic.trafficType = type;
        c.request.traffic.changeKind = change;
        c.request.traffic.onRoute = onRoute ? 1 : 0;
        c.request.traffic.distance = d;
        c.label = "trafficType " + std::to_string(type) + ", changeKind " + shortName(kChangeKinds, change) +
                  (onRoute ? ", on the route" : ", " + distanceText(d));
        group.cases.push_back(std::move(c));
    };
    // Types are plain numbers from 0 to 7. The inner loop steps from the first kind of change to
    // the last, which relies on their codes being consecutive.
    for (uint32_t type = 0; type <= 7; ++type) {
        for (uint32_t change = CHANGE_REPORT; change <= CHANGE_CHANGED; ++change) add(type, change, false, kilometres(3));
    }
    for (uint32_t type = 0; type <= 7; ++type) {
        add(type, CHANGE_REPORT, true, metres(0));
        add(type, CHANGE_ROUTE_CHANGED, true, metres(0));
    }
    // Zero metres without being on the route is a case of its own: the report is then neither at a
    // spoken distance nor on the route.
    for (uint32_t type = 0; type <= 7; ++type) add(type, CHANGE_REPORT, false, metres(0));
    // Type 8 lies outside the loops above and is added just once, as cleared and on the route.
    add(8, CHANGE_CLEARED, true, metres(0));
    return group;
}

CatalogGroup alerts() {
    CatalogGroup group{"alerts", "Safety alerts",
                       "Alert texts at a distance and ahead (a negligible distance); a text-to-speech voice only.",
                       {}};
    static const char16_t* const kTexts[] = {u"Nopeusvalvontakamera", u"Liikennevalokamera", u"Vaarallinen risteys",
                                             u"Koulu", u""};
    // Four texts at three distances, and the empty text once: 13 cases in all.
    for (const char16_t* text : kTexts) {
        for (const Distance& d : {metres(700), kilometres(2), metres(0)}) {
            CatalogCase c;
            c.request.kind = Kind::Alert;
            subhost::copyText(c.request.alert.alertText, text);
            c.request.alert.distance = d;
            c.label = std::string("\"") + utf8(text) + "\", " + distanceText(d);
            group.cases.push_back(std::move(c));
            // With no text to speak, the distance makes no case of its own, so the empty text
            // stops after the first one.
            if (!text[0]) break;
        }
    }
    return group;
}

CatalogGroup phrases() {
    CatalogGroup group{"phrases", "Location phrases", "Every phrase type with the place name Tampere.", {}};
    // The types come from the table of names. The place name is kept in the request beside the
    // phrase, not written into the phrase record here.
    for (const CodeName& row : kPhraseTypes.names) {
        CatalogCase c;
        c.request.kind = Kind::Phrase;
        c.request.phrase.phraseType = static_cast<uint32_t>(row.value);
        c.request.phraseName = u"Tampere";
        c.label = shortName(kPhraseTypes, row.value) + ", \"Tampere\"";
        group.cases.push_back(std::move(c));
    }
    return group;
}

CatalogGroup countries(const Module& module) {
    CatalogGroup group{"countries", "Country names", "Every country code from 0 to 999 that the module names.", {}};
    // The module itself decides which codes are listed. A code is left out when the lookup fails
    // or gives an empty name, so the number of cases depends on the module.
    for (int32_t code = 0; code <= 999; ++code) {
        // A fresh, zeroed buffer for each code, so no name is left over from the one before. It
        // serves the test alone; the request holds just the code.
        LanglibChar text[kDisplayCapacity] = {0};
        if (!module.countryNameAsText(code, text, kDisplayCapacity) || text[0] == 0) continue;
        CatalogCase c;
        c.request.kind = Kind::Country;
        c.request.country = code;
        c.label = "country " + std::to_string(code);
        group.cases.push_back(std::move(c));
    }
    return group;
}

CatalogGroup characters() {
    CatalogGroup group{"characters", "Characters", "Letters, digits and signs spoken one by one.", {}};
    // The last text is made of signs only: hyphen, slash, space, full stop and comma.
    for (const char16_t* text : {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ", u"ÅÄÖ", u"0123456789", u"E18", u"-/ .,"}) {
        CatalogCase c;
        c.request.kind = Kind::Characters;
        c.request.characters = text;
        c.label = "characters \"" + utf8(text) + "\"";
        group.cases.push_back(std::move(c));
    }
    return group;
}

CatalogGroup vocabulary() {
    CatalogGroup group{"vocabulary", "Vocabulary", "Every word of the speech file, by token id.", {}};
    // Token ids run from 0 to one less than the count. The label gives the id and not the word,
    // which this function does not look up.
    for (uint32_t id = 0; id < LANGLIB_TOKEN_COUNT; ++id) {
        CatalogCase c;
        c.request.kind = Kind::Token;
        c.request.token = id;
        c.label = "token " + std::to_string(id);
        group.cases.push_back(std::move(c));
    }
    return group;
}

}  // namespace

// The order matters: dumpOldCatalog() numbers its files by it, so roadsAndNames() in ninth place
// becomes "09-roads-and-names.json" and vocabulary() the seventeenth file. A group put in between
// shifts the numbers of those after it.
std::vector<CatalogGroup> catalogGroups(const Module& module) {
    std::vector<CatalogGroup> groups;
    groups.push_back(instructionTypes());
    groups.push_back(turns());
    groups.push_back(exits());
    groups.push_back(roundabouts());
    groups.push_back(lanes());
    groups.push_back(landmarks());
    groups.push_back(roadFeatures());
    groups.push_back(distances());
    groups.push_back(roadsAndNames());
    groups.push_back(arrivals());
    groups.push_back(chains());
    groups.push_back(traffic());
    groups.push_back(alerts());
    groups.push_back(phrases());
    groups.push_back(countries(module));
    groups.push_back(characters());
    groups.push_back(vocabulary());
    return groups;
}

// The folder must exist already, as opening a file does not create it. Files of the same name are
// overwritten, while files from an earlier order of the groups are left in place.
void dumpOldCatalog(const Module& module, const std::string& folder) {
    int n = 0;
    for (const CatalogGroup& g : catalogGroups(module)) {
        Json::Value file(Json::objectValue);
        file["title"] = g.title;
        file["note"] = g.intro;
        Json::Value list(Json::arrayValue);
        for (const CatalogCase& c : g.cases) {
            Request r;
            Json::Value j = requestJson(c.request);
            // The title is added after the request has been turned into JSON, since the label
            // belongs to the case and not to the request.
            j["title"] = c.label;
            list.append(j);
        }
        file["requests"] = list;
        char name[256];
        // The counter is raised before use, so numbers start at 01, and two digits keep the files
        // in order when sorted by name.
        std::snprintf(name, sizeof name, "%s/%02d-%s.json", folder.c_str(), ++n, g.id.c_str());
        std::ofstream out(name);
        out << jsonText(file) << "\n";
    }
}

}  // namespace say
