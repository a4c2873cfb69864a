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
    bool severalFiles = false;  // the run answers more than one file: entries name theirs
};

// Where a report goes: standard output. A failed write is a ToolError.
class Sink {
  public:
    explicit Sink(FILE* file) : file_(file) {}
    void write(const std::string& text);
    // Hands what is written so far on, for a reader at the other end of a pipe.
    void flush();

  private:
    FILE* file_;
};

// A report, written as requests are run: begin, then for each file its source (with the
// file's title and note) and one entry per request or per step of a route, then end.
// Entries are numbered over the whole run, from 0.
class Report {
  public:
    virtual ~Report() = default;
    virtual void begin(const Module& module, const RunSettings& settings) = 0;
    virtual void file(const std::string& source, const std::string& title, const std::string& note) = 0;
    virtual void entry(size_t index, const Request& request, const Outcome& outcome) = 0;
    virtual void step(size_t index, const StepAnnouncement& step, const Outcome& outcome) = 0;
    virtual void end() = 0;
};

// "1. guidance: note" and the display and spoken lines below it.
class TextReport : public Report {
  public:
    explicit TextReport(Sink& sink) : sink_(sink) {}
    void begin(const Module& module, const RunSettings& settings) override;
    void file(const std::string& source, const std::string& title, const std::string& note) override;
    void entry(size_t index, const Request& request, const Outcome& outcome) override;
    void step(size_t index, const StepAnnouncement& step, const Outcome& outcome) override;
    void end() override {}

  private:
    std::string answer(const Request& request, const Outcome& outcome) const;

    Sink& sink_;
    bool ids_ = false;
    bool severalFiles_ = false;
};

// The JSON document that jsoncpp writes for the whole report (keys in alphabetical order,
// two spaces of indentation), written one request at a time. With several files the top
// level has, instead of one title and note, "sources": each file with its title and note.
class JsonReport : public Report {
  public:
    explicit JsonReport(Sink& sink) : sink_(sink) {}
    void begin(const Module& module, const RunSettings& settings) override;
    void file(const std::string& source, const std::string& title, const std::string& note) override;
    void entry(size_t index, const Request& request, const Outcome& outcome) override;
    void step(size_t index, const StepAnnouncement& step, const Outcome& outcome) override;
    void end() override;

  private:
    void write(Json::Value entry);
    // The top level with a mark where the requests go.
    std::string header() const;

    Sink& sink_;
    const Module* module_ = nullptr;
    RunSettings settings_;
    std::string title_;
    std::string note_;
    Json::Value sources_{Json::arrayValue};
    std::string source_;  // the file being answered
    bool started_ = false;
    size_t entries_ = 0;
};

// One compact JSON object a line per request or step, as --json writes its entries, each
// handed on as soon as it is written: a stream for programs that read as the tool answers.
class JsonLinesReport : public Report {
  public:
    explicit JsonLinesReport(Sink& sink) : sink_(sink) {}
    void begin(const Module&, const RunSettings& settings) override { severalFiles_ = settings.severalFiles; }
    void file(const std::string& source, const std::string&, const std::string&) override { source_ = source; }
    void entry(size_t index, const Request& request, const Outcome& outcome) override;
    void step(size_t index, const StepAnnouncement& step, const Outcome& outcome) override;
    void end() override {}

  private:
    void write(Json::Value entry);

    Sink& sink_;
    bool severalFiles_ = false;
    std::string source_;
};

// The loaded module's grammar id, grammar revision and speech-file id: as a line says them
// ("grammar 9 revision 106, speech file 15921"), and as the JSON reports write them.
std::string moduleText(const Module& module);
Json::Value moduleJson(const Module& module);

// The report's top level without its requests: module, voice, negligible, units (of a
// route), title, note (each left out when empty).
Json::Value reportHeader(const Module& module, const RunSettings& settings, const std::string& title,
                         const std::string& note);
// One request's entry of the JSON report: index, kind, title, note, summary, the request
// itself, the display answer and the spoken items.
Json::Value reportEntry(size_t index, const Request& request, const Outcome& outcome);
// One route step's entry: as a request's, of kind "step", with the step's leg and number
// (from 0), maneuver, name, how many steps it chained and the adapter's notes.
Json::Value stepEntry(size_t index, const StepAnnouncement& step, const Outcome& outcome);
// A JSON value as the reports write it, and on one line without spaces.
std::string jsonText(const Json::Value& value);
std::string compactJsonText(const Json::Value& value);

}  // namespace say
