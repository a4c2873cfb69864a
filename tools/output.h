// Writing what the module answered: readable lines, or JSON for programs. Both are written
// request by request, so that a long request list is never held as answers all at once.
#pragma once

#include <cstdio>
#include <string>

#include <json/json.h>

#include "module.h"
#include "requests.h"
#include "route.h"
#include "speak.h"

namespace say {

struct RunSettings {
    std::string voice;       // "tts" or "recorded"
    std::string negligible;  // how distances are judged, as a short text
    bool ids = false;
    std::string units;       // a route's: "metric" or "imperial"; empty for requests
};

// Where a report goes: standard output. A failed write is a ToolError.
class Sink {
  public:
    explicit Sink(FILE* file) : file_(file) {}
    void write(const std::string& text);

  private:
    FILE* file_;
};

// A report, written as requests are run: begin (with the file's title and note), one
// entry per request or per step of a route, end.
class Report {
  public:
    virtual ~Report() = default;
    virtual void begin(const Module& module, const RunSettings& settings, const std::string& title,
                       const std::string& note) = 0;
    virtual void entry(size_t index, const Request& request, const Outcome& outcome) = 0;
    virtual void step(size_t index, const StepAnnouncement& step, const Outcome& outcome) = 0;
    virtual void end() = 0;
};

// "1. guidance: note" and the display and spoken lines below it.
class TextReport : public Report {
  public:
    explicit TextReport(Sink& sink) : sink_(sink) {}
    void begin(const Module& module, const RunSettings& settings, const std::string& title,
               const std::string& note) override;
    void entry(size_t index, const Request& request, const Outcome& outcome) override;
    void step(size_t index, const StepAnnouncement& step, const Outcome& outcome) override;
    void end() override {}

  private:
    std::string answer(const Request& request, const Outcome& outcome) const;

    Sink& sink_;
    bool ids_ = false;
};

// The JSON document that jsoncpp writes for the whole report (keys in alphabetical order,
// two spaces of indentation), written one request at a time.
class JsonReport : public Report {
  public:
    explicit JsonReport(Sink& sink) : sink_(sink) {}
    void begin(const Module& module, const RunSettings& settings, const std::string& title,
               const std::string& note) override;
    void entry(size_t index, const Request& request, const Outcome& outcome) override;
    void step(size_t index, const StepAnnouncement& step, const Outcome& outcome) override;
    void end() override;

  private:
    void write(const Json::Value& entry);

    Sink& sink_;
    std::string tail_;  // what follows the list of requests
    size_t entries_ = 0;
};

// The loaded module's grammar id, grammar revision and speech-file id: as a line says them
// ("grammar 9 revision 106, speech file 15921"), and as the JSON reports write them.
std::string moduleText(const Module& module);
Json::Value moduleJson(const Module& module);

// The report's top level without its requests: module, voice, negligible, units (of a
// route), title, note.
Json::Value reportHeader(const Module& module, const RunSettings& settings, const std::string& title,
                         const std::string& note);
// One request's entry of the JSON report: index, kind, title, note, summary, the request
// itself, the display answer and the spoken items.
Json::Value reportEntry(size_t index, const Request& request, const Outcome& outcome);
// One route step's entry: as a request's, of kind "step", with the step's leg and number
// (from 0), maneuver, name, how many steps it chained and the adapter's notes.
Json::Value stepEntry(size_t index, const StepAnnouncement& step, const Outcome& outcome);
// A JSON value as the reports write it.
std::string jsonText(const Json::Value& value);

}  // namespace say
