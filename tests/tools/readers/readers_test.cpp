// The tool's readers: what strict JSON refuses and where it says so, distance texts, and a
// route read a few steps at a time giving what the whole leg gives.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "distance_text.h"
#include "json_text.h"
#include "module.h"
#include "route.h"

namespace {

// The message a document gives, or "" when it is read.
std::string refusal(const std::string& text) {
    // The constructor reads and checks the whole text, so building the document is all that is
    // needed. Only ToolError is turned into a message; an exception of another type leaves this
    // function and fails the test.
    try {
        // The second argument is the name that messages begin with, hence the "t:" at the start of
        // the expected texts below.
        say::JsonDocument document(text, "t");
        return std::string();
    } catch (const say::ToolError& e) {
        return e.what();
    }
}

TEST(JsonText, RefusesWhatIsNotStrictJsonAndSaysWhere) {
    // The deepest nesting that is read and the first that is refused. For 33 brackets the message
    // points at column 33, the bracket that goes one too deep.
    const std::string deep32 = std::string(32, '[') + std::string(32, ']');
    const std::string deep33 = std::string(33, '[') + std::string(33, ']');
    const struct {
        std::string text;
        const char* message;  // the start of the message; "" when the text is read
    } kCases[] = {
        {"[1e01, -0, 0.5, 10, \"\\ud83d\\ude00\", \"a\\u0000b\"]", ""},
        {"\xEF\xBB\xBF[]", ""},
        {deep32, ""},
        {"[01]", "t:1:2: [0]: invalid JSON: a number does not begin with 0"},
        {"{\"a\": -02}", "t:1:7: a: invalid JSON: a number does not begin with 0"},
        {"[00.5]", "t:1:2: [0]: invalid JSON: a number does not begin with 0"},
        {"[\"\\udc00\"]", "t:1:3: [0]: invalid JSON: \\udc00 is half of a surrogate pair"},
        {"[\"x\\ud800\"]", "t:1:4: [0]: invalid JSON: \\ud800 is half of a surrogate pair"},
        {"[\"\\ud800\\u0041\"]", "t:1:3: [0]: invalid JSON: \\ud800 is half"},
        {"[\"\\udc00\\ud800\"]", "t:1:3: [0]: invalid JSON: \\udc00 is half"},
        {"{\"\\udfff\": 1}", "t:1:3: top level: invalid JSON: \\udfff is half"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF[]", "t:1:1: invalid JSON: a byte-order mark stands only at the start"},
        {"[1] x", "t:1:5: invalid JSON: more follows the end of the value"},
        {"[\"a\tb\"]", "t:1:4: [0]: invalid JSON: the control character U+0009 must be written as \\u0009"},
        {"[\"\xC0\x80\"]", "t:1:3: invalid JSON: ill-formed UTF-8"},
        {"[\"\xED\xA0\x80\"]", "t:1:3: invalid JSON: ill-formed UTF-8"},
        {std::string("[1,\0]", 5), "t:1:4: invalid JSON: a NUL byte"},
        {"{\"a\": 1, \"\\u0061\": 2}", "t:1:10: a: the field \"a\" is given twice in one object"},
        {"[{\"b\": [], \"b\": {}}]", "t:1:12: [0].b: the field \"b\" is given twice"},
        {deep33, "t:1:33: invalid JSON: lists and objects nested more than 32 deep"},
        {"  ", "t:1:3: invalid JSON: the file holds no value"},
        {"[1e400]", "t:1:2: invalid JSON: the number 1e400 is too large"},
        {"[,]", "t:1:2: invalid JSON: expected a value"},
        {"[\"\\x\"]", "t:1:3: [0]: invalid JSON: \\x is not an escape"},
        {"[\"\\\xC3\xA4\"]", "t:1:3: [0]: invalid JSON: \\\xC3\xA4 is not an escape"},
    };
    for (const auto& c : kCases) {
        const std::string message = refusal(c.text);
        // Only the beginning is compared, so a row may leave off the tail of a long message.
        EXPECT_EQ(message.substr(0, std::strlen(c.message)), c.message) << c.text;
        // An empty expectation is the beginning of any message, so the comparison above would pass
        // whatever came back. Texts that must be read need this check of the whole message.
        if (*c.message == 0) {
            EXPECT_EQ(message, "") << c.text;
        }
    }
}

TEST(JsonText, KeysOfALargeObjectAreToldApart) {
    // Enough keys for the table of key hashes to grow many times; a repeat is found however
    // far apart the two are.
    std::string object = "{";
    // Each member ends in a comma and a space, so the object stays open for one more key to be
    // appended.
    for (int k = 0; k < 20000; ++k) object += "\"key" + std::to_string(k) + "\": " + std::to_string(k) + ", ";
    EXPECT_EQ(refusal(object + "\"last\": 0}"), "");
    const std::string repeated = object + "\"key0\": 1}";
    // The whole object stands on one line in plain ASCII, so the repeated key begins one column
    // after the text built so far.
    EXPECT_EQ(refusal(repeated), "t:1:" + std::to_string(object.size() + 1) +
                                     ": key0: the field \"key0\" is given twice in one object");
}

TEST(JsonText, ValuesAreReadWhereTheyStand) {
    const say::JsonDocument doc("{\"a\": [1, {\"b\": \"x\\u00e4\\\"\"}], \"c\": true}", "t");
    const say::JsonValue a = doc.member(doc.root(), "a");
    ASSERT_TRUE(a.isList());
    EXPECT_EQ(doc.elementCount(a), 2u);
    std::vector<std::string> raws;
    // The callback returns true to go on to the next element. Each raw text is stored as a string
    // of its own for the comparison below.
    doc.forEachElement(a, [&](size_t, const say::JsonValue& v) {
        raws.emplace_back(doc.raw(v));
        return true;
    });
    // The raw text is the value as it stands in the document, with its escapes not yet decoded.
    EXPECT_EQ(raws, (std::vector<std::string>{"1", "{\"b\": \"x\\u00e4\\\"\"}"}));
    // The offset is worked out from the text: the list's first element begins at offset 7 and is
    // followed by a comma and a space, so the second begins at 7 + 1 + 2 = 10, which is the 1 + 9
    // computed here.
    const say::JsonValue b = doc.member(doc.valueAt(static_cast<uint32_t>(raws[0].size() + 9)), "b");
    EXPECT_EQ(doc.decoded(b), "x\xC3\xA4\"");
    EXPECT_TRUE(doc.boolean(doc.member(doc.root(), "c")));
    // A member that is not there comes back as an absent value, not as an error.
    EXPECT_TRUE(doc.member(doc.root(), "d").absent());
}

TEST(DistanceText, ReadsEachFormAndRefusesTheRest) {
    // Comma and point both separate the decimal, and the space before the unit may be left out. "2
    // 1/2 mi" gives whole 2 with a half, while "3/4mi" gives whole 0. The last row is the largest
    // count that fits in 32 unsigned bits; one more is refused below.
    const struct {
        const char* text;
        Distance distance;  // format, unit, whole, decimal, fraction
    } kRead[] = {
        {"300 m", {FORMAT_WHOLE, UNIT_METRE, 300, 0, 0}},
        {"300m", {FORMAT_WHOLE, UNIT_METRE, 300, 0, 0}},
        {"1,5 km", {FORMAT_DECIMAL, UNIT_KILOMETRE, 1, 5, 0}},
        {"1.5 km", {FORMAT_DECIMAL, UNIT_KILOMETRE, 1, 5, 0}},
        {"12 km", {FORMAT_WHOLE, UNIT_KILOMETRE, 12, 0, 0}},
        {"2 1/2 mi", {FORMAT_MILE_FRACTION, UNIT_MILE, 2, 0, FRACTION_HALF}},
        {"3/4mi", {FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_THREE_QUARTERS}},
        {"200 yd", {FORMAT_WHOLE, UNIT_YARD, 200, 0, 0}},
        {"4294967295 ft", {FORMAT_WHOLE, UNIT_FOOT, 4294967295u, 0, 0}},
    };
    for (const auto& c : kRead) {
        Distance d{};
        std::string why;
        ASSERT_TRUE(say::parseDistanceText(c.text, &d, &why)) << c.text << ": " << why;
        // The records are compared byte for byte, so fields that a form does not use must come
        // back as zero.
        EXPECT_EQ(std::memcmp(&d, &c.distance, sizeof d), 0) << c.text;
    }
    // The texts are std::string because one row is built at run time: 100000 digits and a stray
    // letter. The messages tell a text of the wrong shape from one whose number or fraction is not
    // accepted.
    const struct {
        std::string text;
        const char* why;
    } kRefused[] = {
        {"3 miles", "\"3 miles\" is not a distance"},
        {" 300 m", "\" 300 m\" is not a distance"},
        {"12/4 mi", "\"12/4 mi\" is not a distance"},
        {"1,55 km", "\"1,55 km\" needs exactly one decimal digit"},
        {"3/8 mi", "\"3/8\" is not a mile fraction"},
        {"5/8 mi", "\"5/8 mi\" is not a distance"},
        {"4294967296 m", "the count in \"4294967296 m\" is out of range"},
        {std::string(100000, '1') + "x", "\"1111111111111111111111111111111111111111...\" is not a distance"},
    };
    for (const auto& c : kRefused) {
        Distance d{};
        std::string why;
        EXPECT_FALSE(say::parseDistanceText(c.text, &d, &why)) << c.text;
        EXPECT_EQ(why.substr(0, std::strlen(c.why)), c.why) << c.text;
        // A long input is quoted only at its start, so the message stays short however much text
        // was given.
        EXPECT_LT(why.size(), 200u);
    }
}

// A leg of many short steps, so that utterances chain, with a roundabout and an arrival.
std::string chainingRoute() {
    // The loop below takes these five in turn, by i % 5.
    const char* const kManeuvers[] = {
        R"("type": "turn", "modifier": "left")",  R"("type": "turn", "modifier": "right")",
        R"("type": "roundabout", "exit": 2)",     R"("type": "fork", "modifier": "slight left")",
        R"("type": "new name", "modifier": "straight")",
    };
    std::string steps = R"({"distance": 500, "name": "Alku", "maneuver": {"type": "depart", "bearing_after": 90}})";
    for (int i = 0; i < 40; ++i) {
        // Every third step is 400 m and the others are 31 to 68 m: i = 0, 1, 2, 3 gives 400, 31,
        // 32, 400. As 3 and 5 have no common factor, each of the five maneuvers comes up at both
        // long and short distances.
        const int metres = i % 3 == 0 ? 400 : 30 + i;
        steps += ", {\"distance\": " + std::to_string(metres) + ", \"name\": \"Katu " + std::to_string(i) +
                 "\", \"maneuver\": {" + kManeuvers[i % 5] + "}}";
    }
    steps += R"(, {"distance": 0, "name": "Loppu", "maneuver": {"type": "arrive"}})";
    // With the departure and the arrival, the single leg has 42 steps.
    return "{\"routes\": [{\"legs\": [{\"steps\": [" + steps + "]}]}], \"code\": \"Ok\"}";
}

TEST(RouteFile, AStepReadWithItsNeighboursIsAnnouncedAsInTheWholeLeg) {
    const say::RouteFile route(chainingRoute(), "t");
    ASSERT_EQ(route.legCount(), 1u);
    // The leg is read whole once and serves as the reference for each step below.
    const say::RouteLeg leg = route.leg(0);
    ASSERT_EQ(route.size(), leg.steps.size());
    size_t chained = 0;
    for (size_t i = 0; i < route.size(); ++i) {
        // The same step is announced twice: here by the route file, which is given only the step's
        // index, and next by announceStep over the views of the whole leg. Any difference means
        // that too few neighbours were read, or the wrong ones.
        const say::StepAnnouncement got = route.announce(i, osrm::Units::Metric);
        osrm::Announcement whole{};
        osrm::announceStep(leg.views.data(), static_cast<uint32_t>(leg.views.size()), static_cast<uint32_t>(i),
                           osrm::kLastLeg, osrm::kDefaultOptions, &whole);
        // This has to stop the test on a mismatch, because the comparison below reads whole.count
        // records from both sides.
        ASSERT_EQ(got.request.guidance.size(), whole.count) << "step " << i;
        EXPECT_EQ(std::memcmp(got.request.guidance.data(), whole.records, whole.count * sizeof(GuideInstruction)), 0)
            << "step " << i;
        EXPECT_EQ(got.chained, whole.chained) << "step " << i;
        EXPECT_EQ(got.distanceGiven, whole.distanceGiven) << "step " << i;
        EXPECT_EQ(got.request.where, leg.where[i]);
        // Counts the chained steps, so that the test cannot pass on a route where no chaining took
        // place.
        chained += got.chained;
    }
    EXPECT_GT(chained, 10u);  // the leg did chain
}

TEST(RouteFile, SaysWhereEachStepAndItsInstructionsStand) {
    const std::string text =
        R"({"legs": [{"steps": [{"voiceInstructions": [], "maneuver": {"type": "depart"}, "bannerInstructions": [{"x": 1}]},)"
        R"( {"maneuver": {"type": "arrive"}}]}]})";
    const say::RouteFile route(text, "t");
    // The places in members follow the order of these keys, not their order in the document.
    const std::vector<std::string> keys = {"voiceInstructions", "bannerInstructions"};
    // The arguments are the leg's index, the step's index and the keys to look for.
    const say::ObjectPlace first = route.stepPlace(0, 0, keys);
    // The places are offsets into the text, and open and close are those of the two braces
    // themselves.
    EXPECT_EQ(text[first.open], '{');
    EXPECT_EQ(text[first.close], '}');
    EXPECT_FALSE(first.empty);
    // A member's range is half-open: end is one past the last character, so end minus begin is its
    // length. An empty list that is present still has a range.
    EXPECT_EQ(text.substr(first.members[0].begin, first.members[0].end - first.members[0].begin), "[]");
    EXPECT_EQ(text.substr(first.members[1].begin, first.members[1].end - first.members[1].begin), "[{\"x\": 1}]");
    const say::ObjectPlace second = route.stepPlace(0, 1, keys);
    // Here close is the offset of the brace itself, so the length needs one more than close minus
    // open.
    EXPECT_EQ(text.substr(second.open, second.close + 1 - second.open), R"({"maneuver": {"type": "arrive"}})");
    // The second step has neither key, which is told by given() and not by an error.
    EXPECT_FALSE(second.members[0].given());
    EXPECT_FALSE(second.members[1].given());
    say::ObjectPlace routePlace;
    // This document has no "routes" list and its legs stand in the outermost object, so that
    // object is the route and its braces are the first and last characters of the text.
    ASSERT_TRUE(route.routePlace({"voiceLocale"}, &routePlace));
    EXPECT_EQ(routePlace.open, 0u);
    EXPECT_EQ(routePlace.close, text.size() - 1);
}

}  // namespace
