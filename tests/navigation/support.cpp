/*
 * Prepares steps for test legs and turns annotated legs into values that tests can compare.
 * annotate runs a leg through the native voice, parses each resulting text as JSON and passes its
 * SSML to wellFormedXml; voiceLines then flattens one returned step. Failed checks are recorded in
 * the running test rather than returned.
 */
#include "support.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace navtest {

StepData timed(StepData s, double seconds, const std::string& lanes, std::vector<std::string> indications) {
    s.duration = seconds;
    if (!lanes.empty()) s.lanes(lanes);
    for (const std::string& list : indications) {
        // One mask per lane: "left;straight" ORs two indications together, while an empty list
        // still pushes 0, keeping later masks aligned with their lanes.
        uint16_t bits = 0;
        std::stringstream items(list);
        for (std::string item; std::getline(items, item, ';');) {
            bits |= osrm::laneIndicationOf(osrm::Text{item.data(), static_cast<uint32_t>(item.size())});
        }
        s.laneIndications.push_back(bits);
    }
    return s;
}

bool wellFormedXml(const std::string& text, std::string* error) {
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    // The final 1 marks the input as complete, so an unclosed element is an error too.
    if (XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), 1) == XML_STATUS_OK) return true;
    *error = XML_ErrorString(XML_GetErrorCode(parser.get()));
    return false;
}

std::vector<Json::Value> annotate(const osrm::OwnedLeg& leg, const osrm::NavigationOptions& options, bool ttsVoice) {
    osrm::NativeVoice voice(linkedModule(), ttsVoice);
    std::vector<Json::Value> out;
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (const std::string& text : osrm::annotateLeg(leg, options, voice.voice())) {
        Json::Value value;
        std::string error;
        // EXPECT lets the loop continue after a failure, so the result keeps one entry per step.
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &error)) << error << "\n" << text;
        for (const Json::Value& entry : value["voiceInstructions"]) {
            const std::string ssml = entry["ssmlAnnouncement"].asString();
            EXPECT_TRUE(wellFormedXml(ssml, &error)) << error << ": " << ssml;
            // Searching backwards from position 0 makes this a prefix test.
            EXPECT_EQ(ssml.rfind("<speak xml:lang=\"fi-FI\">", 0), 0u) << ssml;
        }
        out.push_back(value);
    }
    return out;
}

std::vector<std::string> voiceLines(const Json::Value& step) {
    std::vector<std::string> lines;
    for (const Json::Value& entry : step["voiceInstructions"]) {
        // Adding 0.5 before truncation rounds to whole metres: 199.6 becomes 200.
        lines.push_back(std::to_string(static_cast<long>(entry["distanceAlongGeometry"].asDouble() + 0.5)) + ": " +
                        entry["announcement"].asString());
    }
    return lines;
}

}  // namespace navtest
