/*
 * Turns utterances into sound files by queuing external programs and running them in two rounds.
 * The constructor finds the programs, derives a cache folder from the module's token texts and
 * queues a clip for each token the folder lacks. add and addSentences then queue outputs, sharing
 * pause and free-text clips, and nothing is synthesised until run. The first round makes the
 * material, the second joins clips into recorded utterances, and files take their final names only
 * once made. The destructor removes the temporary folder and leftover part files.
 */
#include "audio.h"

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "files.h"
#include "jobs.h"
#include "substitute_host.h"

namespace say {
namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 22050;  // espeak-ng's own rate, so that no clip is resampled
constexpr int kOpusBitrate = 12;    // kbit/s: plain speech, and the page's sound stays small
// Raised when the way clips are made changes, so that an old speech file is not reused.
constexpr int kSpeechFileRecipe = 1;

std::string missing(const char* program, const char* package) {
    return std::string("the program ") + program + " is not installed; install the Debian package " + package +
           " (apt-get install " + package + ")";
}

// Zero-padded to 16 digits, so names have one length: 255 becomes 00000000000000ff.
std::string hex(size_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%016zx", value);
    return text;
}

bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    // The length test comes first: text.size() - n would wrap around for a text shorter than the
    // tail.
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

std::string withoutMarkers(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each ESC is dropped. When "/+" follows, i moves on by two and the loop's own step passes
        // the "+", so ESC "/+abc" yields "abc". An ESC at the very end is fine too, as compare
        // accepts a position equal to the size.
        if (text[i] == '\x1b') {
            // the marker ESC "/" "+" encloses a phonetic form: keep the form, drop the marker
            if (text.compare(i + 1, 2, "/+") == 0) i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Tells whether there is anything to pronounce. Bytes from 0x80 up count as words, since UTF-8
// letters such as ä consist of them; the unsigned type keeps those bytes in the range isalnum
// accepts.
bool hasWords(const std::string& text) {
    for (unsigned char c : text) {
        if (std::isalnum(c) || c >= 0x80) return true;
    }
    return false;
}

}  // namespace

// What was spoken wins; otherwise a token request with a display text becomes a single token item.
// The empty result has no items, and add ignores it.
Voiced voiced(const Request& request, const Outcome& outcome) {
    if (outcome.hasSpoken) return Voiced{outcome.items, outcome.speech};
    if (request.kind == Kind::Token && !outcome.display.empty()) {
        return Voiced{{SpokenItem{SpokenItem::Token, static_cast<int>(request.token), outcome.display, 0}},
                      outcome.display};
    }
    return Voiced{};
}

// Names the first program that is absent; an empty string means all three are there. The
// constructor insists on the first two only, as opusenc matters just for compressed outputs.
std::string audioUnavailable() {
    if (findProgram("espeak-ng").empty()) return missing("espeak-ng", "espeak-ng");
    if (findProgram("sox").empty()) return missing("sox", "sox");
    if (findProgram("opusenc").empty()) return missing("opusenc", "opus-tools");
    return std::string();
}

struct AudioMaker::State {
    std::string espeak;
    std::string sox;
    std::string opusenc;
    std::string speechFile;  // the cache folder of this module's texts
    std::string work;        // intermediate files, removed at the end
    std::vector<std::string> tokenTexts;
    // Jobs here rely on no other job's result, apart from files already written when they are
    // queued; those in second read the clips made here.
    std::vector<Job> first;   // clips, silences and text-to-speech utterances
    std::vector<Job> second;  // what is assembled from the clips
    // Paths as the caller asked for them; a path already in the set is not queued again by add.
    std::set<std::string> outputs;
    std::map<std::string, std::string> textClips;  // free text -> its clip
    std::set<int> pauses;
    std::vector<std::pair<std::string, std::string>> renames;  // made -> final name in the cache
    std::vector<std::pair<std::string, std::string>> outputRenames;  // made -> the path asked for
    size_t programs = 0;
    double seconds = 0;
    // Shared by the clip- and out- file stems, so no two of them collide in the work folder.
    size_t counter = 0;

    std::vector<std::string> espeakArgs(const std::string& textFile, const std::string& wav) const {
        // The text goes through a file, and "-b 1" declares it to be UTF-8.
        return {espeak, "-v", "fi", "-b", "1", "-f", textFile, "-w", wav};
    }

    // seconds of silence into wav.
    Command silence(const std::string& wav, const std::string& seconds) const {
        // The null input "-n" gives silence without end, which trim cuts to length. Rate, channel
        // count and sample size are fixed because sox joins only inputs whose rate and channels
        // agree.
        return Command{{sox, "-q", "-n", "-r", std::to_string(kSampleRate), "-c", "1", "-b", "16", wav, "trim", "0", seconds}};
    }

    // A clip as a speech file holds it: the words without the synthesiser's silence around them.
    Job clip(const std::string& text, const std::string& wav, const std::string& what) {
        const std::string stem = work + "/clip-" + std::to_string(counter++);
        Job job{what, {}};
        // A text with nothing to pronounce, such as the lone "," of a token without text, still
        // gets a short silent clip, so the file exists when an utterance refers to it.
        if (!hasWords(text)) {
            job.commands.push_back(silence(wav, "0.15"));
            return job;
        }
        writeFile(stem + ".txt", text + "\n");
        job.commands.push_back(Command{espeakArgs(stem + ".txt", stem + ".wav")});
        // The silence effect trims only the start, so the sound is reversed, trimmed again and
        // turned back to trim the end. The pad then leaves 0.03 seconds after the word, so joined
        // clips do not run into each other.
        job.commands.push_back(Command{{sox, "-q", stem + ".wav", wav, "silence", "1", "0.01", "0.1%", "reverse", "silence",
                                  "1", "0.01", "0.1%", "reverse", "pad", "0", "0.03"}});
        return job;
    }

    // The id is padded to three digits: 7 gives /007.wav in the cache folder.
    std::string tokenClip(int id) const {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.wav", id);
        return speechFile + name;
    }

    std::string pauseClip(int length) {
        const std::string wav = work + "/pause-" + std::to_string(length) + ".wav";
        // insert reports true only for a length not seen before, so each length is made once
        // however many utterances use it.
        if (pauses.insert(length).second) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f", length * kPauseUnitMilliseconds / 1000.0);
            first.push_back(Job{"a pause", {silence(wav, seconds)}});
        }
        return wav;
    }

    std::string textClip(const std::string& text) {
        auto found = textClips.find(text);
        if (found != textClips.end()) return found->second;
        // The map's size before insertion serves as the number: the first text gets text-0.wav,
        // the next text-1.wav. Entries are never removed, so names stay unique.
        const std::string wav = work + "/text-" + std::to_string(textClips.size()) + ".wav";
        textClips[text] = wav;
        first.push_back(clip(text, wav, "the free text \"" + text + "\""));
        return wav;
    }

    // Where an output is made before it takes the name asked for.
    std::string madeFirst(const std::string& path) {
        // add looks for the extension on the name returned here, so partName has to keep the
        // ending of the path.
        outputRenames.emplace_back(partName(path), path);
        return outputRenames.back().first;
    }

    // The commands that turn a WAV file into path: none for a .wav path (made in place), an
    // Opus encoding for a .opus path.
    void finish(Job& job, const std::string& wav, const std::string& path) const {
        if (!endsWith(path, ".opus")) return;
        job.commands.push_back(Command{{opusenc, "--quiet", "--bitrate", std::to_string(kOpusBitrate), "--comp", "2",
                                  "--padding", "0", "--discard-comments", wav, path}});
    }
};

AudioMaker::AudioMaker(const Module& module, std::string speechCache) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.espeak = findProgram("espeak-ng");
    if (s.espeak.empty()) throw ToolError(missing("espeak-ng", "espeak-ng"));
    s.sox = findProgram("sox");
    if (s.sox.empty()) throw ToolError(missing("sox", "sox"));
    s.opusenc = findProgram("opusenc");

    // The recipe number and every token text feed the hash in the folder's name, so changed texts
    // lead to another folder instead of reusing clips that say something else.
    std::string all = std::to_string(kSpeechFileRecipe) + "\n";
    for (int id = 0; id < LANGLIB_TOKEN_COUNT; ++id) {
        LanglibChar buffer[128] = {0};
        std::string text;
        if (module.tokenAsText(buffer, static_cast<unsigned>(id), 128) && buffer[127] == 0) {
            text = subhost::toUtf8(buffer);
        }
        const size_t start = text.find_first_not_of(' ');
        // One entry is pushed for every id, empty if need be, so the index stays equal to the
        // token id.
        s.tokenTexts.push_back(start == std::string::npos ? std::string() : text.substr(start));
        all += s.tokenTexts.back() + "\n";
    }
    s.speechFile = speechCache + "/speech-file-" + std::to_string(module.grammar.speechFileId) + "-" +
                   hex(std::hash<std::string>()(all));
    std::error_code error;
    fs::create_directories(s.speechFile, error);
    if (error) throw ToolError("cannot make the speech file's folder " + s.speechFile + ": " + error.message());

    std::string work = (fs::temp_directory_path(error) / "finnish-say-XXXXXX").string();
    // mkdtemp overwrites the X's in place, hence the writable pointer into the string.
    if (mkdtemp(&work[0]) == nullptr) throw ToolError("cannot make a temporary folder for the sound: " + std::string(std::strerror(errno)));
    s.work = work;

    // The speech file: every clip that the cache does not hold yet. End-of-utterance forms
    // close with a full stop, the others with a comma, as the words sound within a sentence.
    for (int id = 0; id < LANGLIB_TOKEN_COUNT; ++id) {
        const std::string final = s.tokenClip(id);
        // A clip under its final name is complete, because run renames it only after it has been
        // made.
        if (access(final.c_str(), R_OK) == 0) continue;
        const std::string made = partName(final);
        const bool closing = id >= 260 && id <= 311;
        s.first.push_back(s.clip(s.tokenTexts[static_cast<size_t>(id)] + (closing ? "." : ","), made,
                                 "the speech file's clip of token " + std::to_string(id)));
        s.renames.emplace_back(made, final);
    }
}

// After a finished run the part names no longer exist and these removals do nothing; otherwise
// they clear what was left behind. The error_code overloads keep file errors from throwing out of
// the destructor.
AudioMaker::~AudioMaker() {
    std::error_code ignored;
    if (!state_->work.empty()) fs::remove_all(state_->work, ignored);
    for (const auto& rename : state_->renames) fs::remove(rename.first, ignored);
    for (const auto& rename : state_->outputRenames) fs::remove(rename.first, ignored);
}

// A name derived from what determines the sound. Recorded speech includes the cache folder's name,
// so new token texts give new names; text-to-speech depends on the speech text alone.
std::string AudioMaker::clipName(const Voiced& utterance, bool ttsVoice) const {
    std::string recipe = ttsVoice ? "tts\n" + utterance.speech
                                  : "recorded " + fs::path(state_->speechFile).filename().string() + "\n";
    if (!ttsVoice) {
        for (const SpokenItem& item : utterance.items) {
            recipe += std::to_string(static_cast<int>(item.kind)) + " " + std::to_string(item.id) + " " +
                      std::to_string(item.length) + " " + withoutMarkers(item.text) + "\n";
        }
    }
    return hex(std::hash<std::string>()(recipe));
}

void AudioMaker::add(const Voiced& utterance, bool ttsVoice, const std::string& asked) {
    State& s = *state_;
    const std::vector<SpokenItem>& items = utterance.items;
    // The first request for a path wins; a repeat returns before any file is written or job
    // queued.
    if (items.empty() || !s.outputs.insert(asked).second) return;
    const std::string path = s.madeFirst(asked);
    const bool wav = endsWith(path, ".wav");
    if (!wav && s.opusenc.empty()) throw ToolError(missing("opusenc", "opus-tools"));
    const std::string stem = s.work + "/out-" + std::to_string(s.counter++);
    const std::string made = wav ? path : stem + ".wav";
    // The synthesiser speaks the whole utterance at once and needs no clips, so the job belongs to
    // the first round.
    if (ttsVoice) {
        writeFile(stem + ".txt", utterance.speech + "\n");
        Job job{path, {Command{s.espeakArgs(stem + ".txt", made)}}};
        s.finish(job, made, path);
        s.first.push_back(job);
        return;
    }
    // Given several inputs, sox joins them in order, so the arguments follow the order of the
    // items.
    std::vector<std::string> args = {s.sox, "-q"};
    for (const SpokenItem& item : items) {
        switch (item.kind) {
            case SpokenItem::Token: args.push_back(s.tokenClip(item.id)); break;
            case SpokenItem::Pause: args.push_back(s.pauseClip(item.length > 0 ? item.length : 1)); break;
            case SpokenItem::Text: {
                const std::string text = withoutMarkers(item.text);
                if (!hasWords(text)) continue;  // a comma or a space: nothing a voice says
                args.push_back(s.textClip(text));
                break;
            }
        }
    }
    // Only the program and "-q" are present, as when every item was punctuation: one pause unit
    // gives sox the input it needs.
    if (args.size() == 2) args.push_back(s.pauseClip(1));
    args.push_back(made);
    Job job{path, {Command{args}}};
    s.finish(job, made, path);
    s.second.push_back(job);
}

// All sentences go into one sound, each closed by a full stop on its own line: "a", "", "b"
// becomes "a." and "b.". The text file has a fixed name, so call this once per run, with a path
// meant for WAV, as no encoding follows.
void AudioMaker::addSentences(const std::vector<std::string>& speeches, const std::string& path) {
    State& s = *state_;
    std::string text;
    for (const std::string& sentence : speeches) {
        if (sentence.empty()) continue;
        text += sentence + ".\n";
    }
    const std::string stem = s.work + "/sentences";
    writeFile(stem + ".txt", text);
    s.outputs.insert(path);
    s.first.push_back(Job{path, {Command{s.espeakArgs(stem + ".txt", s.madeFirst(path))}}});
}

// Counts distinct paths asked for; run does not reset it.
size_t AudioMaker::queued() const { return state_->outputs.size(); }

void AudioMaker::run() {
    State& s = *state_;
    const auto started = std::chrono::steady_clock::now();
    // As many programs at a time as this process may use processors.
    cpu_set_t cpus;
    // The affinity mask counts the processors allowed to this process: 4 when it is pinned to 4 of
    // 16. If the call fails, jobs run one at a time.
    const int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    const unsigned parallel = usable > 0 ? static_cast<unsigned>(usable) : 1;
    JobRunner runner(s.work, &s.programs);
    runner.run(s.first, parallel);
    // The clips are whole: only now do they take their names in the cache.
    renameAll(s.renames, "cannot keep the clip ");
    // These jobs open token clips by their final names, so the renaming above has to come first.
    runner.run(s.second, parallel);
    renameAll(s.outputRenames, "cannot write ");
    // Checked under the asked names, after renaming; a missing or empty file counts as failure.
    for (const std::string& path : s.outputs) {
        struct stat written;
        if (stat(path.c_str(), &written) != 0 || written.st_size == 0) {
            throw ToolError("the speech synthesiser wrote no sound to " + path);
        }
    }
    s.first.clear();
    s.second.clear();
    s.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Elapsed time, not processor time, summed over runs; a run that throws adds nothing.
double AudioMaker::seconds() const { return state_->seconds; }
size_t AudioMaker::programs() const { return state_->programs; }

}  // namespace say
