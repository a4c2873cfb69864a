/*
 * Builds fixed example records and hands them out as lists that live as long as the program. Each
 * guidance builder starts from emptyGuideInstruction, directly or through another builder, and
 * sets just the fields its case needs, so the rest stay zero. The public functions build their
 * list on the first call and return a reference to the same one afterwards. Short texts are copied
 * into the records, but landmark texts are held by pointer and so need static storage.
 */
#include "sample_records.h"

#include <cstring>

namespace subhost {
namespace {

// Shared by the records without a landmark, whose name and label point here instead of being null.
const LanglibChar kEmptyText[1] = {0};
// The record keeps only the address of this text, so it must outlive every copy of the record; a
// local string would leave the pointer dangling.
const LanglibChar kLandmarkName[] = u"Neste Tikkurila";
const LanglibChar kLandmarkLabel[] = u"Neste";

Distance metres(uint32_t whole) { return Distance{FORMAT_WHOLE, UNIT_METRE, whole, 0, 0}; }
// A decimal of 0 selects the whole format: kilometres(2, 0) is a plain 2, while kilometres(1, 5)
// carries 1 and 5 as FORMAT_DECIMAL.
Distance kilometres(uint32_t whole, uint32_t decimal) {
    return Distance{decimal ? FORMAT_DECIMAL : FORMAT_WHOLE, UNIT_KILOMETRE, whole, decimal, 0};
}

GuideInstruction turnRight300() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_TURN;
    r.turnKind = TURN_TURN;
    r.direction = DIRECTION_RIGHT;
    r.distance = metres(300);
    copyText(r.streetName, u"Hämeentie");
    return r;
}

// The lane side and count go with FLAG_LANE_GUIDANCE, and the ordinal picks the second exit;
// change them together.
GuideInstruction roundaboutExitWithLanes() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_EXIT_WITH_LANES;
    r.turnKind = TURN_TURN;
    r.ordinal = 2;
    r.direction = DIRECTION_RIGHT;
    r.distance = metres(200);
    r.flags = FLAG_ROUNDABOUT | FLAG_LANE_GUIDANCE;
    r.laneSide = LANE_SIDE_RIGHT;
    r.laneCount = 2;
    copyText(r.streetName, u"Mannerheimintie");
    return r;
}

GuideInstruction motorwayExit() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_EXIT;
    r.turnKind = TURN_KEEP;
    r.direction = DIRECTION_RIGHT;
    r.distance = kilometres(1, 5);
    r.flags = FLAG_MOTORWAY;
    copyText(r.roadNumber, u"E75");
    copyText(r.roadDirection, u"P");
    copyText(r.exitNumber, u"23");
    copyText(r.signpostText, u"Lahti");
    return r;
}

// turnKind stays zero here. chainedArrival starts from this record, so a change here also alters
// the chain of three.
GuideInstruction arrival() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_ARRIVE_FINAL;
    r.direction = DIRECTION_LEFT;
    r.distance = metres(150);
    copyText(r.destinationName, u"Kauppatori");
    return r;
}

GuideInstruction turnLeft500() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_TURN;
    r.turnKind = TURN_TURN;
    r.direction = DIRECTION_LEFT;
    r.distance = metres(500);
    copyText(r.streetName, u"Aleksanterinkatu");
    return r;
}

GuideInstruction keepRight() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_TURN;
    r.turnKind = TURN_KEEP;
    r.direction = DIRECTION_RIGHT;
    r.distance = metres(50);
    copyText(r.streetName, u"Unioninkatu");
    return r;
}

// Keeps the 150 metres and the destination name of arrival, but as an intermediate type and on the
// other side.
GuideInstruction chainedArrival() {
    GuideInstruction r = arrival();
    r.instructionType = INSTRUCTION_ARRIVE;
    r.direction = DIRECTION_RIGHT;
    return r;
}

// Plain assignment loses nothing, because turnRight300 sets no flags; if it ever does, they must
// be combined here.
GuideInstruction turnAtTrafficLights() {
    GuideInstruction r = turnRight300();
    r.flags = FLAG_TRAFFIC_LIGHTS;
    r.featureOrdinal = 2;
    return r;
}

// Street, direction and distance come from turnLeft500. The landmark's name and label replace the
// pointers to the empty text.
GuideInstruction turnAfterLandmark() {
    GuideInstruction r = turnLeft500();
    r.flags = FLAG_LANDMARK;
    r.landmark.position = LANDMARK_AFTER;
    r.landmark.name = kLandmarkName;
    r.landmark.category = 2;  // petrol station
    r.landmark.label = kLandmarkLabel;
    return r;
}

// The one sample with a phonetic text. It differs from the written signpost, so speech::namesOf
// can pair the two and the SSML output can show the written form beside the spoken one.
GuideInstruction enterMotorway() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_ENTER;
    r.direction = DIRECTION_RIGHT;
    r.distance = kilometres(2, 0);
    r.flags = FLAG_MOTORWAY | FLAG_MOTORWAY_ENTRANCE;
    copyText(r.roadNumber, u"4");
    copyText(r.signpostText, u"Jyväskylä");
    copyText(r.signpostTextPhonetic, u"jyvaskyla");
    return r;
}

GuideInstruction recalculating() {
    GuideInstruction r = emptyGuideInstruction();
    r.instructionType = INSTRUCTION_RECALCULATING;
    return r;
}

// Cleared before filling, so fields that are not set here are zero. copyText cuts a text that is
// too long for the field.
SafetyAlert alert(uint32_t metresAway, const std::u16string& text) {
    SafetyAlert a;
    std::memset(&a, 0, sizeof a);
    a.distance = metres(metresAway);
    copyText(a.alertText, text);
    return a;
}

}  // namespace

// The clearing must come before the two pointers are set, or it would wipe them out again.
GuideInstruction emptyGuideInstruction() {
    GuideInstruction r;
    std::memset(&r, 0, sizeof r);
    r.landmark.name = kEmptyText;
    r.landmark.label = kEmptyText;
    return r;
}

const std::vector<GuideSample>& guideSamples() {
    // A local static is initialized once, even if several threads make the first call together.
    // Callers may keep the reference, and pointers into the records, for as long as the program
    // runs.
    static const std::vector<GuideSample> samples = {
        {"turn with distance", false, {turnRight300()}},
        {"roundabout exit with lanes", true, {roundaboutExitWithLanes()}},
        {"exit with road number and signpost", false, {motorwayExit()}},
        {"arrival with destination", true, {arrival()}},
        {"chain of three", false, {turnLeft500(), keepRight(), chainedArrival()}},
        {"turn at traffic lights", false, {turnAtTrafficLights()}},
        {"turn after a landmark", true, {turnAfterLandmark()}},
        {"motorway entrance", true, {enterMotorway()}},
        {"recalculating", false, {recalculating()}},
    };
    return samples;
}

const std::vector<TrafficSample>& trafficSamples() {
    // The rows are filled by position, so they depend on the order of the fields in
    // TrafficInstruction.
    static const std::vector<TrafficSample> samples = {
        {"congestion ahead", {0, CHANGE_REPORT, 0, 0, {0, 0}, kilometres(3, 0)}},
        {"route changed for a traffic jam", {4, CHANGE_ROUTE_CHANGED, 0, 0, {0, 0}, kilometres(12, 0)}},
        {"queue on the route has eased", {3, CHANGE_EASED, 0, 1, {0, 0}, metres(0)}},
    };
    return samples;
}

const std::vector<SafetySample>& safetySamples() {
    static const std::vector<SafetySample> samples = {
        {"speed camera", alert(400, u"Nopeusvalvontakamera")},
        {"school zone", alert(150, u"Koulu")},
    };
    return samples;
}

const std::vector<PhraseSample>& phraseSamples() {
    // place is a bare pointer; string literals suit it because they last for the whole run.
    static const std::vector<PhraseSample> samples = {
        {"near", PHRASE_NEAR, u"Kotka"},
        {"at", PHRASE_AT, u"Tampere"},
        {"separator", PHRASE_SEPARATOR, u""},
    };
    return samples;
}

const std::vector<int>& countrySamples() {
    // Bare numbers without a name, unlike the rows of the other lists.
    static const std::vector<int> samples = {246, 752, 826, 203, 352};
    return samples;
}

}  // namespace subhost
