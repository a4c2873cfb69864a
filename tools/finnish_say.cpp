// finnish-say: loads the Finnish language module as a navigation host does, binds the
// substitute host and shows what the module says and writes: the built-in demo drive, a
// request file, the steps of an OSRM route, or the phrasebook page of every variant, with
// the utterances as sound.
#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "annotate.h"
#include "audio.h"
#include "catalog.h"
#include "demo.h"
#include "fields.h"
#include "files.h"
#include "json_text.h"
#include "module.h"
#include "output.h"
#include "request_reader.h"
#include "requests.h"
#include "route.h"
#include "speak.h"
#include "substitute_host.h"

namespace {

using say::ToolError;

// The help text is also the manual page's source (help2man).
const char kUsage[] =
    "Usage: finnish-say [OPTION]... [FILE.json]...\n"
    "  or:  finnish-say [OPTION]... --osrm [ROUTE.json]...\n"
    "Show what the Finnish language module says and writes, loading it as a navigation host does.\n"
    "\n"
    "Each FILE is a request file: a route or a list of requests (guidance records, traffic\n"
    "reports, safety alerts, location phrases, country codes, tokens, characters) in JSON; several\n"
    "are answered in order, and - reads one from standard input. Without FILE, standard input is\n"
    "read when it is a pipe or a file; from a terminal the built-in demo drive plays. See\n"
    "docs/tool.md and examples/.\n"
    "\n"
    "Options:\n"
    "      --osrm                the files are OSRM routes (a route service response, a route, a\n"
    "                            leg, a step or a list of steps): speak every step as the OSRM\n"
    "                            adapter makes it into guidance records, with what the adapter\n"
    "                            could not express of each step\n"
    "      --annotate            with --osrm: write the route back as JSON with Finnish\n"
    "                            voiceInstructions and bannerInstructions on every step (any the\n"
    "                            file had replaced, every other field as it was), for an app\n"
    "      --units=metric|imperial  the distances of an OSRM route in metres and kilometres\n"
    "                            (default) or in yards and miles\n"
    "      --voice=tts|recorded  the host's voice (default tts: lanes, landmarks and alerts are\n"
    "                            spoken only by a text-to-speech voice)\n"
    "      --negligible=RULE     which distances the host calls negligible (not spoken): never,\n"
    "                            always, a number of metres (below it; default 50), or\n"
    "                            script:BITS, answers in turn, 1 negligible (script:0110)\n"
    "      --ids                 show the token ids beside the words\n"
    "      --json                machine-readable output: each request as read, its display text\n"
    "                            and its spoken items (kind, id, text, pause length) with each\n"
    "                            export's result\n"
    "      --json-lines          the same entries as --json, one compact JSON object a line,\n"
    "                            each written as soon as it is answered\n"
    "      --wav=PATH            also speak the utterances into one WAV file with espeak-ng's\n"
    "                            Finnish voice\n"
    "      --wav-dir=DIR         also write each request's utterance, as the chosen voice says\n"
    "                            it, to DIR/NNN-VOICE.wav (NNN the request's number); the recorded\n"
    "                            voice is assembled from one clip per token id\n"
    "      --catalog=FILE.html   write the phrasebook page of every variant, with the sound of both\n"
    "                            voices in FILE-audio/ when espeak-ng is installed, and exit\n"
    "      --no-audio            write the phrasebook page without sound\n"
    "      --speech-cache=DIR    where the synthetic speech file (one clip per token id) is kept\n"
    "                            (default: $XDG_CACHE_HOME/finnish-say or ~/.cache/finnish-say)\n"
    "      --module=PATH         the module to load (default: finnish.so beside this program, else\n"
    "                            where the package installs it)\n"
    "      --fields              list the fields of a guidance record (Markdown) and exit\n"
    "      --version             print the tool's version and the loaded module's grammar and\n"
    "                            speech-file numbers, and exit\n"
    "  -h, --help                print this text and exit\n"
    "\n"
    "An option's value may follow it after = or as the next argument; -- ends the options.\n"
    "\n"
    "Exit status:\n"
    "  0  done\n"
    "  1  bad input: a request or route file, the module file or the synthesiser; or the output\n"
    "     could not be written\n"
    "  2  a bad command line\n"
    "  3  the module did something a correct module never does (a fault of the module)\n"
    "  4  an internal error of the tool, or out of memory\n";

// What the command line asked for, once parseArguments has checked that the options go together.
// An empty text means the option was not given; nonEmpty refuses empty values so that the two
// cannot be confused.
struct Options {
    // The files to answer, in order; "-" is standard input. Empty: the demo.
    std::vector<std::string> files;
    bool osrm = false;  // the files are OSRM routes
    std::string modulePath;
    std::string voice = "tts";
    std::string negligible = "50";
    std::string wav;
    std::string wavDir;
    std::string catalog;
    std::string speechCache;
    // Left empty when not given, and not preset to metric, so that --units without --osrm can be
    // refused.
    std::string units;
    bool ids = false;
    bool json = false;
    bool jsonLines = false;
    bool annotate = false;
    bool noAudio = false;
    bool fields = false;
    bool version = false;
    bool help = false;
};

// A fault in the command line: reported with the usage hint and exit status 2.
struct UsageError : ToolError {
    using ToolError::ToolError;
};

// The ids start at 256, above every character code, so none can be mistaken for 'h', ':' or '?'
// when getopt_long returns it.
enum OptionId { kVoice = 256, kNegligible, kIds, kJson, kJsonLines, kWav, kWavDir, kCatalog, kNoAudio,
                kSpeechCache, kModule, kFields, kVersion, kOsrm, kUnits, kAnnotate };

std::string nonEmpty(const char* option, const char* value) {
    if (value == nullptr || value[0] == 0) {
        throw UsageError(std::string("--") + option + " needs a value, not an empty text");
    }
    return value;
}

// Standard input holds something to read: a pipe or a file, not a terminal or a device.
bool standardInputHasData() {
    // Only the kind of descriptor is looked at, not whether bytes are waiting: an empty pipe
    // counts as input, and so does an empty file. /dev/null is a device and does not count, and a
    // closed standard input makes fstat fail, which also means no.
    struct stat info;
    return fstat(STDIN_FILENO, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode));
}

// Reads the options in one pass and then checks how they combine, so the result does not depend on
// their order. If an option with a value is repeated, the last one wins; files add up instead.
Options parseArguments(int argc, char** argv) {
    static const struct option kOptions[] = {
        {"voice", required_argument, nullptr, kVoice},
        {"negligible", required_argument, nullptr, kNegligible},
        {"ids", no_argument, nullptr, kIds},
        {"json", no_argument, nullptr, kJson},
        {"json-lines", no_argument, nullptr, kJsonLines},
        {"wav", required_argument, nullptr, kWav},
        {"wav-dir", required_argument, nullptr, kWavDir},
        {"catalog", required_argument, nullptr, kCatalog},
        {"no-audio", no_argument, nullptr, kNoAudio},
        {"speech-cache", required_argument, nullptr, kSpeechCache},
        {"module", required_argument, nullptr, kModule},
        {"fields", no_argument, nullptr, kFields},
        {"version", no_argument, nullptr, kVersion},
        // A mode: the route files are the arguments. --osrm=FILE is the older spelling of
        // --osrm FILE.
        {"osrm", optional_argument, nullptr, kOsrm},
        {"units", required_argument, nullptr, kUnits},
        {"annotate", no_argument, nullptr, kAnnotate},
        {"help", no_argument, nullptr, 'h'},
        {nullptr, 0, nullptr, 0},
    };
    Options o;
    opterr = 0;  // the messages below say it in this tool's words
    optind = 1;
    for (;;) {
        const int previous = optind;
        // The leading colon makes getopt_long return ':' for a missing value and '?' for an
        // unknown option, which lets the two have different messages.
        const int c = getopt_long(argc, argv, ":h", kOptions, nullptr);
        if (c == -1) break;
        const char* given = previous < argc ? argv[previous] : "";
        switch (c) {
            case 'h': o.help = true; break;
            case kIds: o.ids = true; break;
            case kJson: o.json = true; break;
            case kJsonLines: o.jsonLines = true; break;
            case kAnnotate: o.annotate = true; break;
            case kNoAudio: o.noAudio = true; break;
            case kFields: o.fields = true; break;
            case kVersion: o.version = true; break;
            // Voice and rule are not passed through nonEmpty: an empty voice fails the comparison
            // further down, and an empty rule is refused by parseNegligible, each with a message
            // that lists the choices.
            case kVoice: o.voice = optarg; break;
            case kNegligible: o.negligible = optarg; break;
            case kWav: o.wav = nonEmpty("wav", optarg); break;
            case kWavDir:
                // Trailing slashes go because checkOutputFolder looks at what stands before the
                // last slash: for "out/" that would be "out" itself, which may not be there yet.
                // "out//" becomes "out", while "/" alone is kept.
                o.wavDir = nonEmpty("wav-dir", optarg);
                while (o.wavDir.size() > 1 && o.wavDir.back() == '/') o.wavDir.pop_back();
                break;
            case kCatalog: o.catalog = nonEmpty("catalog", optarg); break;
            case kSpeechCache: o.speechCache = nonEmpty("speech-cache", optarg); break;
            case kModule: o.modulePath = nonEmpty("module", optarg); break;
            case kOsrm:
                // A file given as --osrm=FILE joins the list during this loop, so it is answered
                // before the files that are plain arguments, wherever they stand on the line.
                o.osrm = true;
                // --osrm=FILE; a bare --osrm leaves optarg null (its file is an argument).
                if (optarg != nullptr) o.files.push_back(nonEmpty("osrm", optarg));
                break;
            case kUnits: o.units = nonEmpty("units", optarg); break;
            case ':': {
                std::string name = given;
                name = name.substr(0, name.find('='));
                throw UsageError(name + " needs a value");
            }
            default: {
                std::string name = given;
                if (optopt != 0 && name.compare(0, 2, "--") != 0) name = std::string("-") + static_cast<char>(optopt);
                throw UsageError("unknown option " + name.substr(0, name.find('=')));
            }
        }
    }
    const std::string what = o.osrm ? "route file" : "request file";
    for (int i = optind; i < argc; ++i) {
        if (argv[i][0] == 0) throw UsageError("the " + what + "'s name is empty");
        o.files.push_back(argv[i]);
    }
    // A second read would find standard input already at its end. The count covers a "-" given as
    // --osrm=- as well as plain arguments.
    if (std::count(o.files.begin(), o.files.end(), "-") > 1) {
        throw UsageError("standard input (-) is read once; it is named more than once");
    }
    if (o.voice != "tts" && o.voice != "recorded") {
        throw UsageError("--voice takes tts or recorded, not \"" + o.voice + "\"");
    }
    if (o.json && o.jsonLines) throw UsageError("--json and --json-lines are two forms of one output; choose one");
    if (!o.catalog.empty() && !o.files.empty()) {
        throw UsageError("--catalog writes the page of every variant; it takes no " + what);
    }
    if (!o.catalog.empty() && (!o.wav.empty() || !o.wavDir.empty())) {
        throw UsageError("--catalog makes the page's own sound; it does not go with --wav or --wav-dir");
    }
    if (o.catalog.empty() && o.noAudio) throw UsageError("--no-audio is for the page, with --catalog");
    if (o.osrm && !o.catalog.empty()) throw UsageError("--catalog writes the phrasebook page; it takes no route");
    // Works because o.units is still empty when the option is absent; the values themselves are
    // checked below.
    if (!o.osrm && !o.units.empty()) throw UsageError("--units is for the distances of a route, with --osrm");
    if (o.annotate) {
        if (!o.osrm) throw UsageError("--annotate writes a route back; it goes with --osrm");
        if (o.json || o.jsonLines || o.ids) {
            throw UsageError("--annotate writes the route itself; it does not go with --json, --json-lines or --ids");
        }
        if (!o.wav.empty() || !o.wavDir.empty()) {
            throw UsageError("--annotate writes no sound; it does not go with --wav or --wav-dir");
        }
        if (o.files.size() > 1) throw UsageError("--annotate writes one route back; give one route file");
    }
    if (!o.units.empty() && o.units != "metric" && o.units != "imperial") {
        throw UsageError("--units takes metric or imperial, not \"" + o.units + "\"");
    }
    // Nothing named: a pipe or a file on standard input is read; a terminal gets the demo,
    // which has no route.
    const bool runs = !o.help && !o.fields && !o.version && o.catalog.empty();
    // From here on an empty list means the demo, and with --osrm the list is never empty.
    if (runs && o.files.empty() && standardInputHasData()) o.files.push_back("-");
    if (runs && o.files.empty() && o.osrm) {
        throw UsageError("--osrm needs a route file, or a route on standard input");
    }
    return o;
}

// The host's negligible-distance rule, and the rule as a short text for the report.
struct NegligibleRule {
    // Copied as a whole over the host's settings in runTool; the voice is not part of the rule and
    // is set later, by speak or annotate.
    subhost::Settings settings;
    std::string text;
};

// Tries the two words, then the script form, and takes anything else as a number of metres. Every
// refusal is a UsageError, so it ends with exit status 2.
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
        // At least one answer is needed, and characters other than 0 and 1 are refused instead of
        // skipped.
        if (bits.empty() || bits.find_first_not_of("01") != std::string::npos) {
            throw UsageError("--negligible script: takes answers of 0 and 1, such as script:0110");
        }
        if (bits.size() > subhost::AnswerScript::kCapacity) {
            throw UsageError("--negligible script: takes at most " +
                             std::to_string(subhost::AnswerScript::kCapacity) + " answers");
        }
        s.negligible = subhost::Negligible::Script;
        s.script = bits;
        r.text = "in turn " + bits;
        return r;
    }
    std::string number = rule;
    // The unit is optional: "50 m" loses the m and then the space, leaving "50". A lone "m" is
    // kept by the size test and fails as a number below.
    if (number.size() > 1 && number.back() == 'm') number.pop_back();
    while (!number.empty() && number.back() == ' ') number.pop_back();
    char* end = nullptr;
    // strtod sets errno on overflow or underflow but never clears it, so an old error would make a
    // good number look bad.
    errno = 0;
    const double metres = number.empty() ? -1 : std::strtod(number.c_str(), &end);
    // The whole text must have been used, which refuses "50x". Writing the test as !(metres >= 0)
    // catches NaN along with negative numbers, and the upper bound also refuses infinity, which
    // strtod accepts as a word.
    if (number.empty() || end == nullptr || *end != 0 || errno != 0 || !(metres >= 0) || metres > 1e9) {
        throw UsageError("--negligible takes never, always, a number of metres (50) or script:BITS, not \"" +
                         rule + "\"");
    }
    s.negligible = subhost::Negligible::Threshold;
    s.thresholdMetres = metres;
    std::ostringstream text;
    // The stream drops needless zeros, so 50.0 is reported as "below 50 m".
    text << "below " << metres << " m";
    r.text = text.str();
    return r;
}

// Where the synthetic speech file is kept unless --speech-cache says.
std::string defaultSpeechCache() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is passed over, as the base directory specification asks;
    // otherwise the cache would move with the current folder.
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/finnish-say";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0) return std::string(home) + "/.cache/finnish-say";
    return "/tmp/finnish-say-" + std::to_string(getuid());
}

// Hands over only the rule's text, for the page: the rule itself is already in the host's
// settings. The chosen voice is not passed on, since the page shows both.
int writeCatalog(const say::Module& module, const Options& o, const std::string& negligible) {
    say::CatalogSettings settings;
    settings.page = o.catalog;
    settings.negligible = negligible;
    settings.audio = !o.noAudio;
    settings.speechCache = o.speechCache.empty() ? defaultSpeechCache() : o.speechCache;
    const say::CatalogSummary summary = say::writeCatalog(module, settings);
    std::printf("finnish-say: wrote %s: %zu cases in %zu groups, %zu where the voices differ; %s\n",
                o.catalog.c_str(), summary.cases, summary.groups, summary.differing, summary.audio.c_str());
    return 0;
}

// What is spoken: the requests of a request file (or of the demo), or the steps of a route.
struct Input {
    std::string source;  // as messages name it
    std::unique_ptr<say::RequestFile> requests;
    std::unique_ptr<say::RouteFile> route;

    // Exactly one of the two pointers is set by readInput. An Input that has not been through it
    // has neither, and asking its size would follow a null pointer.
    size_t size() const { return requests ? requests->size() : route->size(); }
};

// The index-th file of the run; the demo when the run names none.
Input readInput(const Options& o, size_t index) {
    Input in;
    if (o.files.empty()) {
        in.source = say::kDemoSource;
        // The demo goes through the same RequestFile class as a file from disk, so it is answered
        // by the same path. The index plays no part here.
        in.requests = std::make_unique<say::RequestFile>(std::string(say::kDemoJson), in.source);
        return in;
    }
    const std::string& path = o.files[index];
    // Only the name in messages changes; readRequestText still gets "-" as it stands.
    in.source = path == "-" ? "<standard input>" : path;
    if (o.osrm) {
        in.route = std::make_unique<say::RouteFile>(say::readRequestText(path, "route file"), in.source);
    } else {
        in.requests = std::make_unique<say::RequestFile>(say::readRequestText(path), in.source);
    }
    return in;
}

// The synthesiser and the output folders are looked at before anything is said, so that a
// missing one is reported alone.
std::unique_ptr<say::AudioMaker> prepareAudio(const say::Module& module, const Options& o) {
    // Null means that no sound was asked for, and speak tests for it before each use.
    if (o.wav.empty() && o.wavDir.empty()) return nullptr;
    auto audio = std::make_unique<say::AudioMaker>(module, o.speechCache.empty() ? defaultSpeechCache() : o.speechCache);
    if (!o.wav.empty()) say::checkOutputFolder(o.wav, "--wav");
    if (!o.wavDir.empty()) {
        // The folder is made when missing, in a folder that is there.
        say::checkOutputFolder(o.wavDir, "--wav-dir");
        // Makes one level only, and a folder that is already there is fine. EEXIST is also what an
        // ordinary file of that name gives, so the check after this is needed to tell them apart.
        if (mkdir(o.wavDir.c_str(), 0777) != 0 && errno != EEXIST) {
            throw ToolError("--wav-dir: cannot make the folder " + o.wavDir + ": " + std::strerror(errno));
        }
        // With the slash added, checkOutputFolder looks at the folder itself and not at its
        // parent. For "/" the text is "//", which still comes out as the root.
        say::checkOutputFolder(o.wavDir + "/", "--wav-dir");
    }
    return audio;
}

// Answers every file of the run in order (each read when its turn comes, so that a run of
// many files holds one at a time), numbering the entries over the whole run.
int speak(const say::Module& module, const Options& o, const std::string& negligible) {
    // The first file is read before anything is written: a bad single file writes nothing.
    Input input = readInput(o, 0);
    // Comes before the report begins, so a folder that fails its check leaves standard output
    // empty.
    std::unique_ptr<say::AudioMaker> audio = prepareAudio(module, o);
    // Must be set before the first request is run, and after runTool has replaced the host's
    // settings, which would undo it.
    subhost::settings().ttsVoice = o.voice == "tts";

    const osrm::Units units = o.units == "imperial" ? osrm::Units::Imperial : osrm::Units::Metric;
    // The units are reported only for a route, where an absent option is named as metric; request
    // files get an empty text. The last value tells the report whether the run has several files.
    say::RunSettings settings{o.voice, negligible, o.ids, o.osrm ? (o.units.empty() ? "metric" : o.units) : "",
                              o.files.size() > 1};
    say::Sink out(stdout);
    say::TextReport text(out);
    say::JsonReport json(out);
    say::JsonLinesReport lines(out);
    // All three reports share one sink, but only the chosen one is called. The casts are needed
    // because the branches of a conditional must agree on one type.
    say::Report& report = o.jsonLines ? static_cast<say::Report&>(lines)
                          : o.json    ? static_cast<say::Report&>(json)
                                      : static_cast<say::Report&>(text);
    // The report is called in a fixed order: begin once, file before the entries of each file,
    // step or entry for each one, and end once.
    report.begin(module, settings);
    std::vector<std::string> spoken;  // the speakable texts for --wav
    size_t number = 0;  // entries answered so far, over every file
    // With no files named the loop still runs once, for the demo.
    const size_t files = std::max<size_t>(1, o.files.size());
    for (size_t f = 0; f < files; ++f) {
        // The first file is already in hand; reading it again would fail for standard input. The
        // assignment frees the file before it, so nothing may keep a reference into that one. If a
        // later file cannot be read, the answers before it have already gone to the report.
        if (f > 0) input = readInput(o, f);
        const bool route = input.route != nullptr;
        report.file(input.source, route ? std::string() : input.requests->title(),
                    route ? std::string() : input.requests->note());
        // The width covers the highest number this file will reach and is at least 3: five
        // requests give 001 to 005, while 1200 give 0001 to 1200. No number in the file is longer
        // than this, so the zero padding below cannot go negative.
        const size_t digits = std::max<size_t>(3, std::to_string(number + input.size()).size());
        for (size_t i = 0; i < input.size(); ++i, ++number) {
            // For a request file only step.request is filled in, so that the sound code after the
            // branch can read the request from one place in both cases.
            say::StepAnnouncement step;
            say::Outcome outcome;
            if (route) {
                step = input.route->announce(i, units);
                outcome = say::runStep(module, step);
                report.step(number, step, outcome);
            } else {
                step.request = input.requests->request(i);
                outcome = say::run(module, step.request);
                report.entry(number, step.request, outcome);
            }
            // Skips only the sound; the loop header still advances both counters.
            if (audio == nullptr) continue;
            const say::Voiced utterance = say::voiced(step.request, outcome);
            // The one WAV file needs just the speech texts, collected over all files, while
            // --wav-dir queues each utterance under its own path. An utterance with nothing to say
            // gives no file, so the numbers in the folder can have gaps but still match the
            // requests.
            if (!o.wav.empty() && !utterance.empty()) spoken.push_back(utterance.speech);
            if (!o.wavDir.empty() && !utterance.empty()) {
                std::string name = std::to_string(number + 1);
                name.insert(0, digits - name.size(), '0');
                audio->add(utterance, o.voice == "tts", o.wavDir + "/" + name + "-" + o.voice + ".wav");
            }
        }
    }
    report.end();
    // Puts the whole report out before the sound is made, so that it can be read meanwhile, and a
    // failed write stops the run before audio->run().
    if (std::fflush(stdout) != 0) throw ToolError(std::string("cannot write to standard output: ") + std::strerror(errno));

    if (!o.wav.empty()) {
        // An error instead of a silent WAV file. The report has been written by then, but no sound
        // file of this run has been made, not even for --wav-dir.
        if (spoken.empty()) throw ToolError("--wav: the requests gave nothing to speak");
        audio->addSentences(spoken, o.wav);
    }
    if (audio != nullptr) {
        audio->run();
        // Notes about files go to standard error, so that standard output holds the report alone
        // and --json stays parseable.
        if (!o.wav.empty()) std::fprintf(stderr, "finnish-say: wrote %s\n", o.wav.c_str());
        if (!o.wavDir.empty()) {
            // The --wav file is in the queue's count too, so it is taken off to leave the files in
            // the folder.
            std::fprintf(stderr, "finnish-say: wrote %zu files to %s\n", audio->queued() - (o.wav.empty() ? 0 : 1),
                         o.wavDir.c_str());
        }
    }
    return 0;
}

// Writes the route back with the navigation instructions on every step.
int annotate(const say::Module& module, const Options& o) {
    // The route is set here: parseArguments allows --annotate only with --osrm, with a single
    // file, or with standard input put in its place.
    const Input input = readInput(o, 0);
    subhost::settings().ttsVoice = o.voice == "tts";
    const osrm::Units units = o.units == "imperial" ? osrm::Units::Imperial : osrm::Units::Metric;
    // The whole text is made before any of it is written, so an exception on the way leaves
    // standard output empty and not with half a route.
    std::string text = say::annotatedRoute(module, *input.route, units, o.voice == "tts");
    // Ends the output with a newline, adding one only when the text lacks it.
    if (text.empty() || text.back() != '\n') text += '\n';
    say::Sink(stdout).write(text);
    return 0;
}

// The module's numbers come from the loaded module, so --version needs one that loads.
int printVersion(const say::Module& module, const std::string& path) {
    std::printf("finnish-say %s\nmodule %s: %s\n", FINNISH_VERSION, path.c_str(), say::moduleText(module).c_str());
    return 0;
}

// The order decides what each mode depends on: --help and --fields need no module, and a bad
// --negligible is reported before the module is looked for. The command line is checked first of
// all, so --help beside a faulty option still ends as a usage error.
int runTool(int argc, char** argv) {
    const Options o = parseArguments(argc, argv);
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (o.fields) {
        std::fputs(say::guidanceFieldsMarkdown().c_str(), stdout);
        return 0;
    }
    const NegligibleRule rule = parseNegligible(o.negligible);
    // argc can be 0 when a program is started without arguments, and argv[0] is then null.
    const std::string modulePath = o.modulePath.empty() ? say::defaultModule(argc > 0 ? argv[0] : nullptr) : o.modulePath;
    const say::Module module = say::loadModule(modulePath);
    if (o.version) return printVersion(module, modulePath);
    // loadModule resets the host; the switches are set after it.
    subhost::settings() = rule.settings;
    say::installFaultReport();
    if (!o.catalog.empty()) return writeCatalog(module, o, rule.text);
    if (o.annotate) return annotate(module, o);
    return speak(module, o, rule.text);
}

// Standard output is written in full or the run fails: a full disk is not success.
int finish(int status) {
    // ferror finds a write that failed earlier even when this flush succeeds, and fclose can
    // report an error that shows up only at closing. The order matters, since the stream may not
    // be touched after fclose.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || std::fclose(stdout) != 0) {
        std::fprintf(stderr, "finnish-say: cannot write to standard output: %s\n", std::strerror(errno));
        // A status that already tells of a failure is kept; only success is turned into 1.
        return status == 0 ? 1 : status;
    }
    return status;
}

}  // namespace

// Turns each kind of exception into its exit status and a line on standard error. UsageError
// derives from ToolError, so its handler has to stand first or a bad command line would end with 1
// instead of 2. The general std::exception handler comes last, for the same reason.
int main(int argc, char** argv) {
    int status = 0;
    try {
        status = runTool(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "finnish-say: %s\n(finnish-say --help lists the options)\n", e.what());
        return 2;
    } catch (const say::ModuleFault& e) {
        // Has a status of its own so that a script can tell a faulty module from bad input, which
        // ends with 1.
        std::fprintf(stderr, "finnish-say: %s; this is a fault in the module\n", e.what());
        return 3;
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
    // Reached only when runTool returned; the handlers above return directly and leave their own
    // status as it is.
    return finish(status);
}
