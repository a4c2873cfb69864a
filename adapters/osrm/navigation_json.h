// A whole route service response annotated for navigation apps: each step's
// voiceInstructions and bannerInstructions (replacing any the engine wrote) and each route's
// "voiceLocale", every other field as it was. For native callers with a JSON parser
// (jsoncpp): the tool's --annotate, the tests, the annotated example.
#pragma once

#include <json/json.h>

#include <string>

#include "navigation_native.h"

namespace osrm {

// The guidance fields of a RouteStep as OwnedStep; throws std::runtime_error naming the
// field (path "routes[0].legs[1].steps[3].maneuver.exit") when one has the wrong type.
OwnedStep stepFromJson(const Json::Value& step, const std::string& path);

// The response ({"routes": [...]}), a route ({"legs": [...]}) or a leg ({"steps": [...]})
// annotated in place. Leg i of a route ends at waypoint i + 1 of the response's "waypoints"
// (its name says the arrival); the last leg at the destination. Throws std::runtime_error
// for a value of another shape or a step the host could not speak.
void annotateResponse(Json::Value& response, const NavigationOptions& options, const Voice& voice);

}  // namespace osrm
