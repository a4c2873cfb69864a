// OSRM route files: a route service response, a route, a leg, a step or a list of steps
// (JSON), read with every field that guidance uses checked for its type; and each step's
// utterance as the OSRM adapter makes it, run through the loaded module. Any fault of the
// file is a ToolError naming the file, the line and column, and the field. The whole file
// is checked when it is read, but only where each step stands is kept: a step is read
// again, with the few around it that its utterance needs, when it is announced.
#pragma once

#include <cstdint>
#include <map>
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
    bool finalLeg = true;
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

// A value's bytes in the file's text; empty (begin == end) for a member an object lacks.
struct TextRange {
    size_t begin = 0;
    size_t end = 0;

    bool given() const { return end > begin; }
};

// Where an object stands in the file's text, so that the file can be written back with some
// of its members set: its braces, whether it has any member, and the value of each member
// asked for.
struct ObjectPlace {
    size_t open = 0;   // the opening brace
    size_t close = 0;  // the closing brace
    bool empty = true;
    std::vector<TextRange> members;
};

class RouteFile {
  public:
    // route: which route of a response is read (the first, unless asked); a route, a leg or
    // steps on their own are one route.
    RouteFile(std::string text, std::string source, size_t route = 0);

    size_t size() const { return stepOffsets_.size(); }  // steps, over every leg
    size_t routeCount() const { return routeCount_; }     // of the response; 1 for a route or less
    // The index-th step of the route (counted over every leg) as the adapter says it.
    StepAnnouncement announce(size_t index, osrm::Units units) const;

    size_t legCount() const { return legs_.size(); }
    // The leg-th leg with all its steps read (a leg's steps are held only for the caller).
    RouteLeg leg(size_t leg) const;
    // The file's text as read (without a byte-order mark), which the places below index.
    const std::string& text() const { return document_.text(); }
    const std::string& source() const { return document_.source(); }
    // Where a step of a leg stands, with the values of the members named keys.
    ObjectPlace stepPlace(size_t leg, size_t step, const std::vector<std::string>& keys) const;
    // Where the route stands (the response's route read, or the route given), when the file
    // has one rather than a leg or steps.
    bool routePlace(const std::vector<std::string>& keys, ObjectPlace* place) const;

    // Where each leg begins among the steps, and where it ends up.
    struct LegPlace {
        size_t firstStep = 0;
        size_t steps = 0;
        std::string destination;
        std::string waypointsApart;
    };

  private:
    size_t legOf(size_t index) const;
    const osrm::OwnedStep& stepAt(size_t index) const;
    ObjectPlace placeOf(uint32_t offset, const std::vector<std::string>& keys) const;

    JsonDocument document_;
    std::vector<LegPlace> legs_;
    std::vector<uint32_t> stepOffsets_;  // where each step's object begins, over every leg
    int64_t routeOffset_ = -1;           // the route object, when there is one
    size_t routeCount_ = 1;
    // The steps read last: an announcement reads the step before it and a few after.
    mutable std::map<size_t, osrm::OwnedStep> window_;
};

// Runs a step's records as a host does: a distance the route did not give is negligible.
Outcome runStep(const Module& module, const StepAnnouncement& step);

}  // namespace say
