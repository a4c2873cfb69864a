// Routes and their annotated forms: each annotated file is what the navigation instructions
// make of its route today (FINNISH_UPDATE_ANNOTATED=1 writes them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "navigation_json.h"
#include "support.h"

#ifndef FINNISH_SOURCE_DIR
#error "FINNISH_SOURCE_DIR names the source tree"
#endif

namespace {

using namespace navtest;

Json::Value readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string error;
    EXPECT_TRUE(in && Json::parseFromStream(builder, in, &value, &error)) << path << ": " << error;
    return value;
}

class Example : public testsupport::ModuleTest {};

struct Annotated {
    const char* route;
    const char* annotated;
    osrm::NavigationOptions options;
    bool ttsVoice;
    // Written here with FINNISH_UPDATE_ANNOTATED=1; false: the file is finnish-say
    // --annotate's output (its own test writes it), compared here as JSON.
    bool writtenHere;
};

osrm::NavigationOptions imperialAndShort() {
    osrm::NavigationOptions o = osrm::kDefaultNavigation;
    o.adapter.units = osrm::Units::Imperial;
    o.adapter.chainedSteps = 1;
    o.placement.farSeconds = 40;
    o.lanesFromMetres = 300;
    return o;
}

// The annotated files: the example route as the package's guide shows it, and a drive over
// two legs (a roundabout, lanes, a numbered exit, a waypoint and a ferry, names holding &, <
// and quotes) with every setting changed. The JavaScript package must give the same.
TEST_F(Example, AnnotatedRoutesAreUpToDate) {
    const Annotated files[] = {
        {"examples/osrm-helsinki.json", "examples/osrm-helsinki.annotated.json", osrm::kDefaultNavigation, true, false},
        {"tests/navigation/routes/drive.json", "tests/navigation/routes/drive.annotated.json", osrm::kDefaultNavigation, true,
         true},
        {"tests/navigation/routes/drive.json", "tests/navigation/routes/drive.imperial-recorded.json", imperialAndShort(),
         false, true},
    };
    for (const Annotated& file : files) {
        const std::string source = std::string(FINNISH_SOURCE_DIR) + "/" + file.route;
        const std::string annotatedPath = std::string(FINNISH_SOURCE_DIR) + "/" + file.annotated;
        Json::Value response = readJson(source);
        const Json::Value original = response;
        osrm::NativeVoice voice(linkedModule(), file.ttsVoice);
        osrm::annotateResponse(response, file.options, voice.voice());

        // Nothing but the two arrays and the locale differs from the engine's response.
        Json::Value stripped = response;
        for (Json::Value& route : stripped["routes"]) {
            EXPECT_EQ(route["voiceLocale"], "fi");
            route.removeMember("voiceLocale");
            for (Json::Value& leg : route["legs"]) {
                for (Json::Value& s : leg["steps"]) {
                    EXPECT_TRUE(s["voiceInstructions"].isArray());
                    EXPECT_TRUE(s["bannerInstructions"].isArray());
                    for (const Json::Value& entry : s["voiceInstructions"]) {
                        std::string error;
                        EXPECT_TRUE(wellFormedXml(entry["ssmlAnnouncement"].asString(), &error)) << error;
                    }
                    s.removeMember("voiceInstructions");
                    s.removeMember("bannerInstructions");
                }
            }
        }
        EXPECT_EQ(stripped, original) << file.route;

        if (file.writtenHere && std::getenv("FINNISH_UPDATE_ANNOTATED") != nullptr) {
            Json::StreamWriterBuilder writer;
            writer["indentation"] = " ";
            writer["emitUTF8"] = true;
            std::ofstream(annotatedPath, std::ios::binary) << Json::writeString(writer, response) << "\n";
        }
        EXPECT_EQ(readJson(annotatedPath), response)
            << annotatedPath << " is not what the navigation instructions make of the route: run this test with "
            << "FINNISH_UPDATE_ANNOTATED=1 (tests/tools/update_expected.sh for the example) and review the difference";
    }
}

// A response of another shape, or a step of the wrong type, is refused with where it is.
TEST_F(Example, MalformedResponsesAreRefused) {
    osrm::NativeVoice voice(linkedModule(), true);
    const struct {
        const char* json;
        const char* message;
    } rows[] = {
        {"[]", "response: expected an OSRM response, route or leg {...}"},
        {"{\"routes\": 3}", "routes: expected a list of routes"},
        {"{\"routes\": [{\"legs\": [{\"steps\": [{\"maneuver\": {\"type\": 7}}]}]}]}",
         "routes[0].legs[0].steps[0].maneuver.type: expected a text"},
        {"{\"legs\": [{\"steps\": [{\"maneuver\": {\"type\": \"turn\", \"exit\": 1.5}}]}]}",
         "route.legs[0].steps[0].maneuver.exit: expected a whole number"},
        {"{\"steps\": [{\"maneuver\": {\"type\": \"turn\"}, \"intersections\": [{\"lanes\": [{\"valid\": 1}]}]}]}",
         "leg.steps[0].intersections[0].lanes[0]: expected a lane {\"valid\": true/false, ...}"},
    };
    for (const auto& row : rows) {
        Json::Value value;
        std::istringstream in(row.json);
        Json::CharReaderBuilder builder;
        std::string error;
        ASSERT_TRUE(Json::parseFromStream(builder, in, &value, &error)) << row.json;
        try {
            osrm::annotateResponse(value, osrm::kDefaultNavigation, voice.voice());
            ADD_FAILURE() << "accepted " << row.json;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

}  // namespace
