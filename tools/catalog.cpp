/*
 * Runs the built-in phrasebook twice through the module, once as a text-to-speech voice and once
 * as a recorded one, and writes both results as JSON into one self-contained HTML page.
 * writeCatalog drives it all: it walks the phrasebook files, merges the two reports of a case into
 * one entry, queues the clips still lacking, makes them in one go, and fills the template last.
 * Which voice runs is a shared host setting that the loop switches before each run. Clip files are
 * named by their sound, so equal utterances share a file and a later page reuses it.
 */
#include "catalog.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include <json/json.h>

#include "audio.h"
#include "embedded.h"
#include "files.h"
#include "output.h"
#include "request_reader.h"
#include "speak.h"
#include "substitute_host.h"

namespace say {
namespace {

namespace fs = std::filesystem;

// "09-roads-and-names.json" -> "roads-and-names": the number orders the groups on the page
// and is not part of the group's name, so that links survive a renumbering.
std::string groupId(const std::string& fileName) {
    // The leading part is cut only when digits alone stand before the first dash:
    // "09-roads-and-names" has its dash and its first non-digit both at 2, so three characters go.
    // "roads-and-names" has them at 5 and 0 and stays whole.
    std::string stem = fileName.substr(0, fileName.rfind('.'));
    const size_t dash = stem.find('-');
    if (dash != std::string::npos && stem.find_first_not_of("0123456789") == dash) stem.erase(0, dash + 1);
    return stem;
}

// A title as a part of an element id: lower-case letters and digits joined by dashes.
std::string slug(const std::string& title) {
    // Accented letters take two bytes in UTF-8, so they are matched as strings and the index is
    // moved on to their last byte. Bytes of other non-ASCII letters count as separators, and a run
    // of separators gives one dash. "Käänny + jatka" becomes "kaanny-then-jatka": the space gives
    // a dash, "+" then adds "then-", and the second space adds nothing.
    static const struct {
        const char* utf8;
        char ascii;
    } kLetters[] = {{"ä", 'a'}, {"Ä", 'a'}, {"å", 'a'}, {"Å", 'a'}, {"ö", 'o'}, {"Ö", 'o'}, {"é", 'e'}, {"ü", 'u'}};
    std::string out;
    for (size_t i = 0; i < title.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(title[i]);
        char keep = 0;
        if (std::isalnum(c) && c < 0x80) keep = static_cast<char>(std::tolower(c));
        for (const auto& letter : kLetters) {
            if (title.compare(i, std::strlen(letter.utf8), letter.utf8) == 0) {
                keep = letter.ascii;
                i += std::strlen(letter.utf8) - 1;
            }
        }
        if (keep == 0 && c == '+') {
            out += out.empty() || out.back() == '-' ? "then-" : "-then-";
            continue;
        }
        if (keep != 0) {
            out += keep;
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

std::string compactJson(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    std::string text = Json::writeString(builder, value);
    // Inside <script>, "</" would end the element early; "<\/" is the same JSON.
    for (size_t at = 0; (at = text.find("</", at)) != std::string::npos; at += 3) text.replace(at, 2, "<\\/");
    return text;
}

// Throws ToolError for a name that is not among the embedded page files.
const std::string& pageFile(const char* name) {
    for (const EmbeddedFile& f : pageFiles()) {
        if (f.name == name) return f.text;
    }
    throw ToolError(std::string("the page template has no file ") + name);
}

std::string fillTemplate(const std::string& data) {
    std::string page = pageFile("phrasebook.html");
    const std::pair<const char*, const std::string*> parts[] = {
        {"/*finnish-say:style*/", &pageFile("phrasebook.css")},
        {"/*finnish-say:script*/", &pageFile("phrasebook.js")},
        {"/*finnish-say:data*/", &data},
    };
    // The data goes in last, so text in a case that happens to look like a placeholder is never
    // searched. One occurrence of each placeholder is replaced, and a template without it is an
    // error.
    for (const auto& part : parts) {
        const size_t at = page.find(part.first);
        if (at == std::string::npos) throw ToolError(std::string("the page template lacks ") + part.first);
        page.replace(at, std::strlen(part.first), *part.second);
    }
    return page;
}

// Decimal megabytes: 1234567 bytes gives "1.2 MB".
std::string megabytes(uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace

CatalogSummary writeCatalog(const Module& module, const CatalogSettings& settings) {
    CatalogSummary summary;
    const std::string page = settings.page;
    const size_t slash = page.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : page.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? page : page.substr(slash + 1);
    // "out/page.html" gives the folder "out" and the stem "page", so the sound goes to
    // "out/page-audio". A name such as ".html" would leave an empty stem and is therefore used
    // whole.
    const std::string stem = leaf.substr(0, leaf.rfind('.')).empty() ? leaf : leaf.substr(0, leaf.rfind('.'));
    const std::string audioName = stem + "-audio";
    const std::string audioFolder = folder + "/" + audioName;
    checkOutputFolder(page, "--catalog");

    // An empty text here means that sound will be made. Otherwise it is the reason shown on the
    // page and in the summary, and audio stays null.
    std::string unavailable = settings.audio ? audioUnavailable() : "the page was made with --no-audio";
    std::unique_ptr<AudioMaker> audio;
    if (unavailable.empty()) {
        std::error_code error;
        fs::create_directories(audioFolder, error);
        if (error) throw ToolError("cannot make the folder " + audioFolder + ": " + error.message());
        audio = std::make_unique<AudioMaker>(module, settings.speechCache);
    }
    std::set<std::string> clips;  // the file names the page plays

    Json::Value groups(Json::arrayValue);
    std::set<std::string> ids;
    // The loop overwrites this host setting for each case, so the caller's value is kept here and
    // put back after the loop.
    const bool ttsBefore = subhost::settings().ttsVoice;
    for (const EmbeddedFile& source : phrasebookFiles()) {
        const RequestFile file(source.text, "phrasebook/" + source.name);
        Json::Value group(Json::objectValue);
        group["id"] = groupId(source.name);
        group["file"] = source.name;
        group["title"] = file.title();
        group["note"] = file.note();
        Json::Value cases(Json::arrayValue);
        for (size_t i = 0; i < file.size(); ++i) {
            const Request request = file.request(i);
            subhost::settings().ttsVoice = true;
            const Outcome tts = run(module, request);
            subhost::settings().ttsVoice = false;
            const Outcome recorded = run(module, request);

            Json::Value entry = reportEntry(i, request, tts);
            const std::string id = "case-" + group["id"].asString() + "-" +
                                   (request.title.empty() ? std::to_string(i + 1) : slug(request.title));
            // The set spans all groups, since these are element ids of a single page. An untitled
            // case is numbered from 1 within its group.
            if (!ids.insert(id).second) {
                throw ToolError(request.where + ": two cases of the phrasebook have the id " + id +
                                "; give one of them another title");
            }
            entry["id"] = id;
            entry.removeMember("index");
            const Json::Value recordedEntry = reportEntry(i, request, recorded);
            // A report with spoken words is split into "tts" and "recorded" so the page can set
            // them side by side. Other entries keep the shape of the text-to-speech report and do
            // not count as differing.
            if (recordedEntry.isMember("spoken")) {
                entry["recorded"] = recordedEntry["spoken"];
                entry["tts"] = entry["spoken"];
                entry.removeMember("spoken");
                if (tts.spoken != recorded.spoken) ++summary.differing;
            }
            if (audio != nullptr) {
                const Voiced ttsUtterance = voiced(request, tts);
                const Voiced recordedUtterance = voiced(request, recorded);
                // A token row plays its clip of the speech file in both columns.
                const bool token = request.kind == Kind::Token;
                for (const auto& voice : {std::make_pair("tts", true), std::make_pair("recorded", false)}) {
                    const Voiced& utterance = voice.second ? ttsUtterance : recordedUtterance;
                    if (utterance.empty()) continue;
                    const bool ttsVoice = voice.second && !token;
                    const std::string name = audio->clipName(utterance, ttsVoice) + ".opus";
                    // The path is relative to the page, so page and sound folder can be moved
                    // together.
                    entry["audio"][voice.first] = audioName + "/" + name;
                    const std::string path = audioFolder + "/" + name;
                    // The name must enter the set even when its file already exists, because the
                    // set later decides which files survive. A clip is queued just once, and not
                    // at all when an earlier page left it in the folder.
                    if (clips.insert(name).second && access(path.c_str(), R_OK) != 0) audio->add(utterance, ttsVoice, path);
                }
            }
            cases.append(entry);
            ++summary.cases;
        }
        group["cases"] = cases;
        groups.append(group);
        ++summary.groups;
    }
    subhost::settings().ttsVoice = ttsBefore;

    uintmax_t audioBytes = 0;
    if (audio != nullptr) {
        const size_t made = audio->queued();
        audio->run();
        // Clips of earlier pages that this one no longer plays are removed.
        std::error_code error;
        for (const fs::directory_entry& e : fs::directory_iterator(audioFolder, error)) {
            const std::string name = e.path().filename().string();
            // Whatever the page does not play is deleted, so the folder must not be used for other
            // files.
            if (clips.count(name) == 0) {
                fs::remove(e.path(), error);
                continue;
            }
            audioBytes += e.file_size(error);
        }
        char text[256];
        std::snprintf(text, sizeof text, "sound: %zu clips, %s in %s (%zu made now, %zu programs, %.1f s)", clips.size(),
                      megabytes(audioBytes).c_str(), audioFolder.c_str(), made, audio->programs(), audio->seconds());
        summary.audio = text;
    } else {
        summary.audio = "no sound: " + unavailable;
    }

    Json::Value data(Json::objectValue);
    data["tool"] = std::string("finnish-say ") + FINNISH_VERSION;
    data["module"] = moduleJson(module);
    data["negligible"] = settings.negligible;
    data["cases"] = static_cast<Json::UInt64>(summary.cases);
    data["differing"] = static_cast<Json::UInt64>(summary.differing);
    if (audio != nullptr) {
        data["audio"]["clips"] = static_cast<Json::UInt64>(clips.size());
        data["audio"]["bytes"] = static_cast<Json::UInt64>(audioBytes);
        data["audio"]["pauseUnitMilliseconds"] = kPauseUnitMilliseconds;
    } else {
        data["audio"]["missing"] = unavailable;
    }
    data["groups"] = groups;
    const std::string html = fillTemplate(compactJson(data));
    writeFile(page, html);
    summary.audio += "; the page itself " + megabytes(html.size());
    return summary;
}

}  // namespace say
