// OSRM route files: a route service response, a route, a leg, a step or a list of steps
// (JSON), read with every field that guidance uses checked for its type; and each step's
// utterance as the OSRM adapter makes it, run through the loaded module. Any fault of the
// file is a ToolError naming the file, the line and column, and the field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "json_text.h"
#include "module.h"
#include "owned_step.h"
#include "requests.h"
#include "speak.h"

namespace say {

// One leg as read: its steps, where each stands in the file, and the adapter's data over
// the steps' texts.
struct RouteLeg {
    std::vector<osrm::OwnedStep> steps;
    std::vector<std::string> where;  // "file:line:column" of each step
    std::vector<osrm::Step> views;
    std::string destination;     // the name of the waypoint the leg ends at, when the response gives it
    std::string waypointsApart;  // why the response's waypoints name no leg, when they do not
};

// A step's utterance: the adapter's records as a guidance request, and what it noted.
struct StepAnnouncement {
    size_t leg = 0;   // from 0
    size_t step = 0;  // from 0, within its leg
    std::string maneuver;  // "turn right": the maneuver's type and modifier
    std::string name;      // the step's name
    uint32_t chained = 0;  // how many following steps the utterance took in
    bool distanceGiven = false;
    std::vector<std::string> notes;  // what the adapter could not express, in words
    Request request;
};

class RouteFile {
  public:
    RouteFile(std::string text, std::string source);

    size_t size() const { return order_.size(); }  // steps, over every leg
    // The index-th step of the route (counted over every leg) as the adapter says it.
    StepAnnouncement announce(size_t index, osrm::Units units) const;

  private:
    JsonDocument document_;
    std::vector<RouteLeg> legs_;
    std::vector<std::pair<size_t, size_t>> order_;  // leg and step of each index
};

// Runs a step's records as a host does: a distance the route did not give is negligible.
Outcome runStep(const Module& module, const StepAnnouncement& step);

}  // namespace say
