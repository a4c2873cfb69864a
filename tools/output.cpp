#include "output.h"

#include <nlohmann/json.hpp>

namespace say {
namespace {

std::string orNothing(const std::string& text, const char* none) { return text.empty() ? none : text; }

// The label of each request's first line: what kind of answer it is.
const char* displayLabel(Kind kind) { return kind == Kind::Token ? "text:   " : "display:"; }

}  // namespace

std::string textReport(const Module& module, const RunSettings& settings, const RequestFile& file,
                       const std::vector<Outcome>& outcomes) {
    std::string out = "finnish-say: grammar " + std::to_string(module.grammar.grammarId) + " revision " +
                      std::to_string(module.grammar.grammarRevision) + ", speech file " +
                      std::to_string(module.grammar.speechFileId) + "; voice " + settings.voice +
                      "; distances negligible " + settings.negligible + "\n";
    if (!file.title.empty()) out += file.title + "\n";
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Request& request = file.requests[i];
        const Outcome& o = outcomes[i];
        out += "\n" + std::to_string(i + 1) + ". " + kindName(request.kind);
        if (!request.note.empty()) out += ": " + request.note;
        out += "\n";
        if (o.hasDisplay) out += std::string("   ") + displayLabel(request.kind) + " " + orNothing(o.display, "(empty)") + "\n";
        if (o.hasSpoken) {
            out += "   spoken:  " + orNothing(o.spoken, "(nothing)") + "\n";
            if (settings.ids && !o.ids.empty()) out += "   ids:     " + o.ids + "\n";
        }
    }
    return out;
}

std::string jsonReport(const Module& module, const RunSettings& settings, const RequestFile& file,
                       const std::vector<Outcome>& outcomes) {
    using json = nlohmann::ordered_json;
    json report;
    report["module"] = {{"grammarId", module.grammar.grammarId},
                        {"grammarRevision", module.grammar.grammarRevision},
                        {"speechFileId", module.grammar.speechFileId}};
    report["voice"] = settings.voice;
    report["negligible"] = settings.negligible;
    if (!file.title.empty()) report["title"] = file.title;
    json requests = json::array();
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Request& request = file.requests[i];
        const Outcome& o = outcomes[i];
        json r;
        r["index"] = i + 1;
        r["kind"] = kindName(request.kind);
        if (!request.note.empty()) r["note"] = request.note;
        if (o.hasDisplay) r[request.kind == Kind::Token ? "text" : "display"] = {{"text", o.display}, {"result", o.displayResult}};
        if (o.hasSpoken) {
            json items = json::array();
            for (const SpokenItem& item : o.items) {
                switch (item.kind) {
                    case SpokenItem::Token: items.push_back({{"kind", "token"}, {"id", item.id}, {"text", item.text}}); break;
                    case SpokenItem::Text: items.push_back({{"kind", "text"}, {"text", item.text}}); break;
                    case SpokenItem::Pause: items.push_back({{"kind", "pause"}, {"length", item.length}}); break;
                }
            }
            r["spoken"] = {{"text", o.spoken}, {"result", o.spokenResult}, {"items", items}};
        }
        requests.push_back(r);
    }
    report["requests"] = requests;
    return report.dump(2) + "\n";
}

}  // namespace say
