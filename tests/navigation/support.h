// A leg built step by step, annotated through the real module and the substitute host, and
// read back as JSON.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "navigation_native.h"
#include "osrm/osrm_steps.h"

namespace navtest {

using osrmtest::step;
using osrmtest::StepData;

// The module linked into the test, as a host would have resolved it.
inline subhost::ModuleExports linkedModule() {
    subhost::ModuleExports m;
#define NAVTEST_BIND(name, type, result, parameters) m.name = langlib_##name;
    LANGLIB_FOR_EACH_EXPORT(NAVTEST_BIND)
#undef NAVTEST_BIND
    return m;
}

// A step taking `seconds`; lanes "-++" (valid '+') with each lane's indications.
StepData timed(StepData s, double seconds, const std::string& lanes = "", std::vector<std::string> indications = {});

// The leg's steps annotated: one object per step with its two arrays; every SSML text is
// checked to be well-formed XML.
std::vector<Json::Value> annotate(const osrm::OwnedLeg& leg, const osrm::NavigationOptions& options = osrm::kDefaultNavigation,
                                  bool ttsVoice = true);

// A step's voice instructions as "metres: announcement" lines.
std::vector<std::string> voiceLines(const Json::Value& step);

// Whether text is well-formed XML; the parser's message in *error when not.
bool wellFormedXml(const std::string& text, std::string* error);

}  // namespace navtest
