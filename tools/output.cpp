/*
 * Turns answered requests into readable lines, one indented JSON document or a stream of compact
 * JSON objects. TextReport assembles its lines itself; the two JSON reports share reportEntry and
 * stepEntry and then add their own framing, and all output goes through Sink, which throws
 * ToolError on failure. JsonReport depends on the order of calls: begin, file, the entries, end,
 * because file writes what stands before the list of requests and end what follows it. Both pieces
 * are cut from the text of header at a mark, so the writer's settings and the mark must agree.
 */
#include "output.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "describe.h"
#include "request_writer.h"

namespace say {
namespace {

std::string orNothing(const std::string& text, const char* none) { return text.empty() ? none : text; }

// The label of each request's first line: what kind of answer it is.
const char* displayLabel(Kind kind) { return kind == Kind::Token ? "text:   " : "display:"; }

const Json::StreamWriterBuilder& writerSettings() {
    // The lambda runs on the first call and the builder is shared afterwards, so the settings are
    // put together once.
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "  ";
        b["emitUTF8"] = true;
        // kRequestsKey spells the key with this colon and single space. Without the setting
        // jsoncpp also puts a space before the colon, and file and end would no longer find the
        // mark in header's text.
        b["enableYAMLCompatibility"] = true;  // "key": value
        return b;
    }();
    return builder;
}

const Json::StreamWriterBuilder& compactSettings() {
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        // An empty indentation makes jsoncpp leave out line breaks as well, which JsonLinesReport
        // needs to keep one object to a line.
        b["indentation"] = "";
        b["emitUTF8"] = true;
        return b;
    }();
    return builder;
}

// Stands for the list of requests while the top level is written. It is found with its key,
// which no text of the file can hold as written (a quote in a text is escaped), so that a
// title or note with the same words is left alone.
const char kRequestsMark[] = "finnish-say: the requests";
// Has to match, character for character, what writerSettings makes of the key. The trailing space
// belongs to the piece written before the list.
const char kRequestsKey[] = "\"requests\": ";

std::string requestsMark() { return std::string(kRequestsKey) + "\"" + kRequestsMark + "\""; }

}  // namespace

void Sink::write(const std::string& text) {
    // The stream may buffer, so a full disk or a closed pipe can come to light in a later write or
    // in flush rather than here.
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        throw ToolError(std::string("cannot write to standard output: ") + std::strerror(errno));
    }
}

void Sink::flush() {
    if (std::fflush(file_) != 0) throw ToolError(std::string("cannot write to standard output: ") + std::strerror(errno));
}

std::string jsonText(const Json::Value& value) { return Json::writeString(writerSettings(), value); }

std::string compactJsonText(const Json::Value& value) { return Json::writeString(compactSettings(), value); }

std::string moduleText(const Module& module) {
    return "grammar " + std::to_string(module.grammar.grammarId) + " revision " +
           std::to_string(module.grammar.grammarRevision) + ", speech file " +
           std::to_string(module.grammar.speechFileId);
}

Json::Value moduleJson(const Module& module) {
    Json::Value out(Json::objectValue);
    out["grammarId"] = module.grammar.grammarId;
    out["grammarRevision"] = module.grammar.grammarRevision;
    out["speechFileId"] = module.grammar.speechFileId;
    return out;
}

void TextReport::begin(const Module& module, const RunSettings& settings) {
    ids_ = settings.ids;
    severalFiles_ = settings.severalFiles;
    std::string out = "finnish-say: " + moduleText(module) + "; voice " + settings.voice + "; distances negligible " +
                      settings.negligible;
    if (!settings.units.empty()) out += "; " + settings.units + " units";
    sink_.write(out + "\n");
}

// With several files each begins with a line that names it.
void TextReport::file(const std::string& source, const std::string& title, const std::string& note) {
    // With a single file that has neither title nor note, out stays empty and no line appears.
    std::string out = severalFiles_ ? "\nfile: " + source + "\n" : std::string();
    if (!title.empty()) out += title + "\n";
    if (!note.empty()) out += note + "\n";
    sink_.write(out);
}

std::string TextReport::answer(const Request& request, const Outcome& o) const {
    std::string out;
    // hasDisplay tells an answer that is empty, shown as "(empty)", from no display answer at all,
    // which gets no line.
    if (o.hasDisplay) out += std::string("   ") + displayLabel(request.kind) + " " + orNothing(o.display, "(empty)") + "\n";
    if (o.hasSpoken) {
        out += "   spoken:  " + orNothing(o.spoken, "(nothing)") + "\n";
        if (ids_ && !o.ids.empty()) out += "   ids:     " + o.ids + "\n";
    }
    return out;
}

void TextReport::entry(size_t index, const Request& request, const Outcome& o) {
    std::string out = "\n" + std::to_string(index + 1) + ". " + kindName(request.kind);
    std::string label = request.title;
    // Title "Exit" and note "late" give "Exit - late"; the note alone gives "late", without the
    // dash.
    if (!request.note.empty()) label += (label.empty() ? "" : " - ") + request.note;
    if (!label.empty()) out += ": " + label;
    sink_.write(out + "\n" + answer(request, o));
}

// "8. leg 1, step 8: turn left, Valimotie (with the next step)", the answer, and each thing
// the step could not say.
void TextReport::step(size_t index, const StepAnnouncement& step, const Outcome& o) {
    // Index, leg and step count from 0 inside the program and from 1 on the page: index 7, leg 0,
    // step 7 reads "8. leg 1, step 8".
    std::string out = "\n" + std::to_string(index + 1) + ". leg " + std::to_string(step.leg + 1) + ", step " +
                      std::to_string(step.step + 1) + ": " + step.maneuver;
    if (!step.name.empty()) out += ", " + step.name;
    if (step.chained == 1) out += " (with the next step)";
    if (step.chained > 1) out += " (with the next " + std::to_string(step.chained) + " steps)";
    out += "\n" + answer(step.request, o);
    for (const std::string& note : step.notes) out += "   note:    " + note + "\n";
    sink_.write(out);
}

Json::Value reportHeader(const Module& module, const RunSettings& settings, const std::string& title,
                         const std::string& note) {
    Json::Value report(Json::objectValue);
    report["module"] = moduleJson(module);
    report["voice"] = settings.voice;
    report["negligible"] = settings.negligible;
    if (!settings.units.empty()) report["units"] = settings.units;
    // JsonReport leaves its title_ and note_ empty when it has several files, so neither key
    // appears at the top level then.
    if (!title.empty()) report["title"] = title;
    if (!note.empty()) report["note"] = note;
    return report;
}

Json::Value reportEntry(size_t index, const Request& request, const Outcome& o) {
    Json::Value r(Json::objectValue);
    r["index"] = static_cast<Json::UInt64>(index + 1);
    r["kind"] = kindName(request.kind);
    if (!request.title.empty()) r["title"] = request.title;
    if (!request.note.empty()) r["note"] = request.note;
    r["summary"] = describe(request);
    r["request"] = requestJson(request);
    if (o.hasDisplay) {
        // The reference is to the member just created in r, so filling it fills the entry itself.
        Json::Value& display = r[request.kind == Kind::Token ? "text" : "display"];
        display["text"] = o.display;
        display["result"] = o.displayResult;
    }
    if (o.hasSpoken) {
        // Starts as an array, so a spoken answer without items is written as [] and not as null.
        Json::Value items(Json::arrayValue);
        for (const SpokenItem& item : o.items) {
            Json::Value i(Json::objectValue);
            switch (item.kind) {
                case SpokenItem::Token:
                    i["kind"] = "token";
                    i["id"] = item.id;
                    i["text"] = item.text;
                    break;
                case SpokenItem::Text:
                    i["kind"] = "text";
                    i["text"] = item.text;
                    break;
                case SpokenItem::Pause:
                    i["kind"] = "pause";
                    i["length"] = item.length;
                    break;
            }
            items.append(i);
        }
        Json::Value& spoken = r["spoken"];
        spoken["text"] = o.spoken;
        spoken["speech"] = o.speech;
        spoken["result"] = o.spokenResult;
        spoken["items"] = items;
    }
    return r;
}

Json::Value stepEntry(size_t index, const StepAnnouncement& step, const Outcome& outcome) {
    Json::Value r = reportEntry(index, step.request, outcome);
    // Replaces the kind that reportEntry took from the request.
    r["kind"] = "step";
    // Leg and step stay counted from 0 here, unlike "index" in the same entry and unlike the lines
    // of TextReport, which count from 1.
    r["leg"] = static_cast<Json::UInt64>(step.leg);
    r["step"] = static_cast<Json::UInt64>(step.step);
    r["maneuver"] = step.maneuver;
    if (!step.name.empty()) r["name"] = step.name;
    r["chained"] = step.chained;
    Json::Value notes(Json::arrayValue);
    for (const std::string& note : step.notes) notes.append(note);
    r["notes"] = notes;
    return r;
}

void JsonReport::begin(const Module& module, const RunSettings& settings) {
    // Kept as a pointer and read again by header, in end too, so the module must outlive the
    // report's last call.
    module_ = &module;
    settings_ = settings;
    entries_ = 0;
    started_ = false;
}

void JsonReport::file(const std::string& source, const std::string& title, const std::string& note) {
    source_ = source;
    if (settings_.severalFiles) {
        Json::Value s(Json::objectValue);
        s["source"] = source;
        if (!title.empty()) s["title"] = title;
        if (!note.empty()) s["note"] = note;
        sources_.append(s);
    } else {
        // Keys come out in alphabetical order, so the note lies before the requests and the title
        // after them. Both must be set before the first piece is cut below.
        title_ = title;
        note_ = note;
    }
    // What comes before the requests is the same whatever the sources hold ("sources"
    // sorts after "requests"), so it is written once the first file's title is known.
    if (!started_) {
        started_ = true;
        const std::string whole = header();
        // Cuts just behind the key, before the quoted mark, so the output stops where the list's
        // opening bracket is due.
        sink_.write(whole.substr(0, whole.find(requestsMark()) + std::strlen(kRequestsKey)));
    }
}

std::string JsonReport::header() const {
    // Built afresh on each call: file needs the part before the mark, and end the part after it,
    // when sources_ holds every file of the run.
    Json::Value top = reportHeader(*module_, settings_, title_, note_);
    if (settings_.severalFiles) top["sources"] = sources_;
    top["requests"] = kRequestsMark;
    return jsonText(top);
}

void JsonReport::entry(size_t index, const Request& request, const Outcome& outcome) {
    write(reportEntry(index, request, outcome));
}

void JsonReport::step(size_t index, const StepAnnouncement& step, const Outcome& outcome) {
    write(stepEntry(index, step, outcome));
}

void JsonReport::write(Json::Value entry) {
    if (settings_.severalFiles) entry["source"] = source_;
    // As jsoncpp writes a list of objects: the list on a line of its own, each object
    // below it two levels in.
    std::string text = jsonText(entry);
    // Line breaks inside texts are escaped by the JSON writer, so each '\n' met here is layout and
    // may be followed by four more spaces without changing a value.
    std::string indented;
    indented.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        indented += c;
        if (c == '\n') indented += "    ";
    }
    // The separator goes before an entry, since it is not known whether another will follow. The
    // first entry opens the list, the later ones put a comma behind the one before.
    sink_.write(std::string(entries_ == 0 ? "\n  [" : ",") + "\n    " + indented);
    ++entries_;
}

void JsonReport::end() {
    const std::string whole = header();
    const std::string mark = requestsMark();
    // Without entries the bracket has not been opened, so "[]" goes straight behind the key.
    // Otherwise the list is closed on its own line, and the rest of the header follows from just
    // past the mark.
    sink_.write(std::string(entries_ == 0 ? "[]" : "\n  ]") + whole.substr(whole.find(mark) + mark.size()) + "\n");
}

void JsonLinesReport::entry(size_t index, const Request& request, const Outcome& outcome) {
    write(reportEntry(index, request, outcome));
}

void JsonLinesReport::step(size_t index, const StepAnnouncement& step, const Outcome& outcome) {
    write(stepEntry(index, step, outcome));
}

void JsonLinesReport::write(Json::Value entry) {
    // The entry came in by value, so the source is added to this report's own copy.
    if (severalFiles_) entry["source"] = source_;
    sink_.write(compactJsonText(entry) + "\n");
    // Without this, entries could wait in the stream's buffer while a reader at the other end of a
    // pipe stands idle.
    sink_.flush();
}

}  // namespace say
