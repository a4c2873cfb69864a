// finnish-say: loads the Finnish language module as a navigation host does, binds the
// substitute host and shows what the module says and writes: the built-in demo drive, a
// request file, or the phrasebook page of every variant.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "catalog.h"
#include "demo.h"
#include "module.h"
#include "output.h"
#include "requests.h"
#include "speak.h"
#include "substitute_host.h"
#include "wav.h"

namespace {

using say::ToolError;

const char kUsage[] =
    "usage: finnish-say [options] [FILE.json]\n"
    "\n"
    "Without FILE, plays the built-in demo drive. FILE is a route or a list of requests\n"
    "(guidance records, traffic reports, safety alerts, location phrases, country codes,\n"
    "tokens, characters); see the README and examples/.\n"
    "\n"
    "options:\n"
    "  --voice tts|recorded   the host's voice (default tts: lanes, landmarks and alerts\n"
    "                         are spoken only by a text-to-speech voice)\n"
    "  --negligible RULE      which distances the host calls negligible (not spoken):\n"
    "                         never, always, a number of metres (below it; default 50),\n"
    "                         or script:BITS, answers in turn, 1 negligible (script:0110)\n"
    "  --ids                  show the token ids beside the words\n"
    "  --json                 machine-readable output: items with kind, id, text, pause\n"
    "                         length, and each export's result\n"
    "  --wav PATH             also speak the utterances into PATH with espeak-ng's Finnish voice\n"
    "  --catalog FILE.html    write the phrasebook page of every variant and exit\n"
    "  --module PATH          the module to load (default: finnish.so beside this program)\n"
    "  --help                 this text\n";

struct Options {
    std::string file;
    std::string modulePath;
    std::string voice = "tts";
    std::string negligible = "50";
    std::string wav;
    std::string catalog;
    bool ids = false;
    bool json = false;
    bool help = false;
};

// A fault in the command line: reported with the usage hint and exit status 2.
struct UsageError : ToolError {
    using ToolError::ToolError;
};

Options parseArguments(int argc, char** argv) {
    Options o;
    auto value = [&](int& i, const char* option) -> std::string {
        if (i + 1 >= argc) throw UsageError(std::string(option) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--ids") o.ids = true;
        else if (a == "--json") o.json = true;
        else if (a == "--voice") o.voice = value(i, "--voice");
        else if (a == "--negligible") o.negligible = value(i, "--negligible");
        else if (a == "--wav") o.wav = value(i, "--wav");
        else if (a == "--catalog") o.catalog = value(i, "--catalog");
        else if (a == "--module") o.modulePath = value(i, "--module");
        else if (a.size() > 1 && a[0] == '-') throw UsageError("unknown option " + a);
        else if (!o.file.empty()) throw UsageError("one request file at a time (" + o.file + ", then " + a + ")");
        else o.file = a;
    }
    if (o.voice != "tts" && o.voice != "recorded") {
        throw UsageError("--voice takes tts or recorded, not \"" + o.voice + "\"");
    }
    if (!o.catalog.empty() && !o.file.empty()) {
        throw UsageError("--catalog writes the page of every variant; it takes no request file");
    }
    if (!o.catalog.empty() && !o.wav.empty()) throw UsageError("--catalog and --wav do not go together");
    return o;
}

// The host's negligible-distance rule, and the rule as a short text for the report.
struct NegligibleRule {
    subhost::Settings settings;
    std::string text;
};

NegligibleRule parseNegligible(const std::string& rule) {
    NegligibleRule r;
    subhost::Settings& s = r.settings;
    if (rule == "never") {
        s.negligible = subhost::Negligible::Never;
        r.text = "never";
        return r;
    }
    if (rule == "always") {
        s.negligible = subhost::Negligible::Always;
        r.text = "always";
        return r;
    }
    if (rule.compare(0, 7, "script:") == 0) {
        const std::string bits = rule.substr(7);
        if (bits.empty() || bits.find_first_not_of("01") != std::string::npos) {
            throw UsageError("--negligible script: takes answers of 0 and 1, such as script:0110");
        }
        s.negligible = subhost::Negligible::Script;
        s.script = bits;
        r.text = "in turn " + bits;
        return r;
    }
    std::string number = rule;
    if (number.size() > 1 && number.back() == 'm') number.pop_back();
    while (!number.empty() && number.back() == ' ') number.pop_back();
    char* end = nullptr;
    errno = 0;
    const double metres = number.empty() ? -1 : std::strtod(number.c_str(), &end);
    if (number.empty() || end == nullptr || *end != 0 || errno != 0 || !(metres >= 0) || metres > 1e9) {
        throw UsageError("--negligible takes never, always, a number of metres (50) or script:BITS, not \"" +
                         rule + "\"");
    }
    s.negligible = subhost::Negligible::Threshold;
    s.thresholdMetres = metres;
    std::ostringstream text;
    text << "below " << metres << " m";
    r.text = text.str();
    return r;
}

std::string readFile(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        throw ToolError("cannot read the request file " + path + ": " + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) throw ToolError("cannot read the request file " + path + ": it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError("cannot read the request file " + path + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ToolError("cannot read the request file " + path);
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    out.close();
    if (!out) throw ToolError("cannot write " + path + ": " + std::strerror(errno));
}

int writeCatalog(const say::Module& module, const Options& o, const std::string& negligible) {
    const std::vector<say::CatalogGroup> groups = say::catalogGroups(module);
    const std::string page = say::catalogHtml(module, groups, negligible);
    writeFile(o.catalog, page);
    std::printf("finnish-say: wrote %s: %zu cases in %zu groups\n", o.catalog.c_str(), say::caseCount(groups),
                groups.size());
    return 0;
}

int speak(const say::Module& module, const Options& o, const std::string& negligible) {
    const bool demo = o.file.empty();
    const say::RequestFile file = demo ? say::parseRequests(say::kDemoJson, say::kDemoSource)
                                       : say::parseRequests(readFile(o.file), o.file);
    // The synthesiser is looked for before anything is said, so that a missing one is
    // reported alone.
    std::string synthesiser;
    if (!o.wav.empty()) {
        synthesiser = say::findSynthesiser();
        if (synthesiser.empty()) throw ToolError(say::missingSynthesiserMessage());
    }
    subhost::settings().ttsVoice = o.voice == "tts";
    std::vector<say::Outcome> outcomes;
    outcomes.reserve(file.requests.size());
    for (const say::Request& request : file.requests) outcomes.push_back(say::run(module, request));

    const say::RunSettings settings{o.voice, negligible, o.ids};
    const std::string report = o.json ? say::jsonReport(module, settings, file, outcomes)
                                      : say::textReport(module, settings, file, outcomes);
    std::fwrite(report.data(), 1, report.size(), stdout);

    if (!o.wav.empty()) {
        std::string text;
        for (const say::Outcome& outcome : outcomes) {
            if (!outcome.hasSpoken) continue;
            const std::string sentence = say::synthesisText(outcome.items);
            if (sentence.empty()) continue;
            if (!text.empty()) text += ".\n";
            text += sentence;
        }
        if (text.empty()) throw ToolError("--wav: the requests gave nothing to speak");
        std::fflush(stdout);
        say::synthesise(synthesiser, text + ".\n", o.wav);
        std::fprintf(stderr, "finnish-say: wrote %s\n", o.wav.c_str());
    }
    return 0;
}

int runTool(int argc, char** argv) {
    const Options o = parseArguments(argc, argv);
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const NegligibleRule rule = parseNegligible(o.negligible);
    const std::string modulePath =
        o.modulePath.empty() ? say::moduleBesideProgram(argc > 0 ? argv[0] : nullptr) : o.modulePath;
    const say::Module module = say::loadModule(modulePath);
    // loadModule resets the host; the switches are set after it.
    subhost::settings() = rule.settings;
    say::installFaultReport();
    if (!o.catalog.empty()) return writeCatalog(module, o, rule.text);
    return speak(module, o, rule.text);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return runTool(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "finnish-say: %s\n(finnish-say --help lists the options)\n", e.what());
        return 2;
    } catch (const ToolError& e) {
        std::fprintf(stderr, "finnish-say: %s\n", e.what());
        return 1;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "finnish-say: out of memory\n");
        return 4;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "finnish-say: internal error: %s\n", e.what());
        return 4;
    }
}
