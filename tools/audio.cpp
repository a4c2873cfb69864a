#include "audio.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "substitute_host.h"

extern char** environ;

namespace say {
namespace {

namespace fs = std::filesystem;

constexpr int kSampleRate = 22050;  // espeak-ng's own rate, so that no clip is resampled
constexpr int kOpusBitrate = 12;    // kbit/s: plain speech, and the page's sound stays small
// Raised when the way clips are made changes, so that an old speech file is not reused.
constexpr int kSpeechFileRecipe = 1;

std::string findProgram(const char* name) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

std::string missing(const char* program, const char* package) {
    return std::string("the program ") + program + " is not installed; install the Debian package " + package +
           " (apt-get install " + package + ")";
}

std::string hex(size_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%016zx", value);
    return text;
}

// Where a file is made before it takes its name, so that a file cut short by an
// interruption never stands under its name: "a/b.part-PID.wav" for "a/b.wav".
std::string partName(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string part = ".part-" + std::to_string(getpid());
    return hasExtension ? path.substr(0, dot) + part + path.substr(dot) : path + part;
}

// Gives each file made its own name; when one cannot take it, a ToolError of failure and the name.
void renameAll(std::vector<std::pair<std::string, std::string>>& renames, const char* failure) {
    for (const auto& rename : renames) {
        std::error_code error;
        fs::rename(rename.first, rename.second, error);
        if (error) throw ToolError(failure + rename.second + ": " + error.message());
    }
    renames.clear();
}

bool endsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// A program to start: its arguments, and what it makes (for messages).
struct Step {
    std::vector<std::string> argv;
};

// Steps run one after another; jobs run side by side.
struct Job {
    std::string makes;
    std::vector<Step> steps;
};

class JobRunner {
  public:
    JobRunner(const std::string& logFolder, size_t* programs) : logs_(logFolder), programs_(programs) {}

    // Runs every job, parallel at a time; throws ToolError for the first that failed, once
    // the ones already started have ended.
    void run(const std::vector<Job>& jobs, unsigned parallel) {
        struct Running {
            size_t job;
            size_t step;
        };
        std::map<pid_t, Running> running;
        size_t next = 0;
        std::string failure;
        while ((failure.empty() && next < jobs.size()) || !running.empty()) {
            while (failure.empty() && running.size() < parallel && next < jobs.size()) {
                if (jobs[next].steps.empty()) {
                    ++next;
                    continue;
                }
                running[start(jobs[next], 0, next)] = Running{next, 0};
                ++next;
            }
            if (running.empty()) break;
            int status = 0;
            const pid_t pid = waitpid(-1, &status, 0);
            if (pid < 0) {
                if (errno == EINTR) continue;
                throw ToolError(std::string("cannot wait for the speech synthesiser: ") + std::strerror(errno));
            }
            auto found = running.find(pid);
            if (found == running.end()) continue;
            const Running r = found->second;
            running.erase(found);
            const Job& job = jobs[r.job];
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                if (failure.empty()) failure = describeFailure(job, r.step, r.job, status);
                continue;
            }
            if (failure.empty() && r.step + 1 < job.steps.size()) {
                running[start(job, r.step + 1, r.job)] = Running{r.job, r.step + 1};
            }
        }
        if (!failure.empty()) throw ToolError(failure);
    }

  private:
    std::string logPath(size_t job) const { return logs_ + "/job-" + std::to_string(job) + ".log"; }

    pid_t start(const Job& job, size_t step, size_t index) {
        std::vector<std::string> args = job.steps[step].argv;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string log = logPath(index);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) throw ToolError("cannot start " + args[0] + ": " + std::strerror(error));
        ++*programs_;
        return pid;
    }

    std::string describeFailure(const Job& job, size_t step, size_t index, int status) const {
        const std::string program = fs::path(job.steps[step].argv[0]).filename().string();
        std::string message = program + " failed making " + job.makes + " (" +
                              (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                 : "signal " + std::to_string(WTERMSIG(status))) + ")";
        std::ifstream log(logPath(index));
        std::string line;
        if (std::getline(log, line) && !line.empty()) message += ": " + line;
        return message;
    }

    std::string logs_;
    size_t* programs_;
};

std::string withoutMarkers(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1b') {
            // the marker ESC "/" "+" encloses a phonetic form: keep the form, drop the marker
            if (text.compare(i + 1, 2, "/+") == 0) i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

bool hasWords(const std::string& text) {
    for (unsigned char c : text) {
        if (std::isalnum(c) || c >= 0x80) return true;
    }
    return false;
}

}  // namespace

std::vector<SpokenItem> voicedItems(const Request& request, const Outcome& outcome) {
    if (outcome.hasSpoken) return outcome.items;
    if (request.kind == Kind::Token && !outcome.display.empty()) {
        return {SpokenItem{SpokenItem::Token, static_cast<int>(request.token), outcome.display, 0}};
    }
    return {};
}

std::string synthesisText(const std::vector<SpokenItem>& items) {
    std::string out;
    for (const SpokenItem& item : items) {
        if (item.kind == SpokenItem::Pause) {
            out += ",";
            continue;
        }
        const std::string piece = withoutMarkers(item.text);
        if (piece.empty()) continue;
        if (!out.empty() && out.back() != ' ' && piece.front() != ' ' && piece.front() != ',') out += ' ';
        out += piece;
    }
    return out;
}

void checkOutputFolder(const std::string& path, const char* option) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) {
        throw ToolError(std::string(option) + ": the folder " + folder + " does not exist");
    }
    if (!S_ISDIR(info.st_mode)) throw ToolError(std::string(option) + ": " + folder + " is not a folder");
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        throw ToolError(std::string(option) + ": cannot write into the folder " + folder + ": " + std::strerror(errno));
    }
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    out.close();
    if (!out) throw ToolError("cannot write " + path + ": " + std::strerror(errno));
}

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
    std::vector<Job> first;   // clips, silences and text-to-speech utterances
    std::vector<Job> second;  // what is assembled from the clips
    std::set<std::string> outputs;
    std::map<std::string, std::string> textClips;  // free text -> its clip
    std::set<int> pauses;
    std::vector<std::pair<std::string, std::string>> renames;  // made -> final name in the cache
    std::vector<std::pair<std::string, std::string>> outputRenames;  // made -> the path asked for
    size_t programs = 0;
    double seconds = 0;
    size_t counter = 0;

    std::vector<std::string> espeakArgs(const std::string& textFile, const std::string& wav) const {
        return {espeak, "-v", "fi", "-b", "1", "-f", textFile, "-w", wav};
    }

    // seconds of silence into wav.
    Step silence(const std::string& wav, const std::string& seconds) const {
        return Step{{sox, "-q", "-n", "-r", std::to_string(kSampleRate), "-c", "1", "-b", "16", wav, "trim", "0", seconds}};
    }

    // A clip as a speech file holds it: the words without the synthesiser's silence around them.
    Job clip(const std::string& text, const std::string& wav, const std::string& what) {
        const std::string stem = work + "/clip-" + std::to_string(counter++);
        Job job{what, {}};
        if (!hasWords(text)) {
            job.steps.push_back(silence(wav, "0.15"));
            return job;
        }
        writeFile(stem + ".txt", text + "\n");
        job.steps.push_back(Step{espeakArgs(stem + ".txt", stem + ".wav")});
        job.steps.push_back(Step{{sox, "-q", stem + ".wav", wav, "silence", "1", "0.01", "0.1%", "reverse", "silence",
                                  "1", "0.01", "0.1%", "reverse", "pad", "0", "0.03"}});
        return job;
    }

    std::string tokenClip(int id) const {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.wav", id);
        return speechFile + name;
    }

    std::string pauseClip(int length) {
        const std::string wav = work + "/pause-" + std::to_string(length) + ".wav";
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
        const std::string wav = work + "/text-" + std::to_string(textClips.size()) + ".wav";
        textClips[text] = wav;
        first.push_back(clip(text, wav, "the free text \"" + text + "\""));
        return wav;
    }

    // Where an output is made before it takes the name asked for.
    std::string madeFirst(const std::string& path) {
        outputRenames.emplace_back(partName(path), path);
        return outputRenames.back().first;
    }

    // The steps that turn a WAV file into path: none for a .wav path (made in place), an
    // Opus encoding for a .opus path.
    void finish(Job& job, const std::string& wav, const std::string& path) const {
        if (!endsWith(path, ".opus")) return;
        job.steps.push_back(Step{{opusenc, "--quiet", "--bitrate", std::to_string(kOpusBitrate), "--comp", "2",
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

    std::string all = std::to_string(kSpeechFileRecipe) + "\n";
    for (int id = 0; id < LANGLIB_TOKEN_COUNT; ++id) {
        LanglibChar buffer[128] = {0};
        std::string text;
        if (module.tokenAsText(buffer, static_cast<unsigned>(id), 128) && buffer[127] == 0) {
            text = subhost::toUtf8(buffer);
        }
        const size_t start = text.find_first_not_of(' ');
        s.tokenTexts.push_back(start == std::string::npos ? std::string() : text.substr(start));
        all += s.tokenTexts.back() + "\n";
    }
    s.speechFile = speechCache + "/speech-file-" + std::to_string(module.grammar.speechFileId) + "-" +
                   hex(std::hash<std::string>()(all));
    std::error_code error;
    fs::create_directories(s.speechFile, error);
    if (error) throw ToolError("cannot make the speech file's folder " + s.speechFile + ": " + error.message());

    std::string work = (fs::temp_directory_path(error) / "finnish-say-XXXXXX").string();
    if (mkdtemp(&work[0]) == nullptr) throw ToolError("cannot make a temporary folder for the sound: " + std::string(std::strerror(errno)));
    s.work = work;

    // The speech file: every clip that the cache does not hold yet. End-of-utterance forms
    // close with a full stop, the others with a comma, as the words sound within a sentence.
    for (int id = 0; id < LANGLIB_TOKEN_COUNT; ++id) {
        const std::string final = s.tokenClip(id);
        if (access(final.c_str(), R_OK) == 0) continue;
        const std::string made = partName(final);
        const bool closing = id >= 260 && id <= 311;
        s.first.push_back(s.clip(s.tokenTexts[static_cast<size_t>(id)] + (closing ? "." : ","), made,
                                 "the speech file's clip of token " + std::to_string(id)));
        s.renames.emplace_back(made, final);
    }
}

AudioMaker::~AudioMaker() {
    std::error_code ignored;
    if (!state_->work.empty()) fs::remove_all(state_->work, ignored);
    for (const auto& rename : state_->renames) fs::remove(rename.first, ignored);
    for (const auto& rename : state_->outputRenames) fs::remove(rename.first, ignored);
}

std::string AudioMaker::clipName(const std::vector<SpokenItem>& items, bool ttsVoice) const {
    std::string recipe = ttsVoice ? "tts\n" + synthesisText(items)
                                  : "recorded " + fs::path(state_->speechFile).filename().string() + "\n";
    if (!ttsVoice) {
        for (const SpokenItem& item : items) {
            recipe += std::to_string(static_cast<int>(item.kind)) + " " + std::to_string(item.id) + " " +
                      std::to_string(item.length) + " " + withoutMarkers(item.text) + "\n";
        }
    }
    return hex(std::hash<std::string>()(recipe));
}

void AudioMaker::add(const std::vector<SpokenItem>& items, bool ttsVoice, const std::string& asked) {
    State& s = *state_;
    if (items.empty() || !s.outputs.insert(asked).second) return;
    const std::string path = s.madeFirst(asked);
    const bool wav = endsWith(path, ".wav");
    if (!wav && s.opusenc.empty()) throw ToolError(missing("opusenc", "opus-tools"));
    const std::string stem = s.work + "/out-" + std::to_string(s.counter++);
    const std::string made = wav ? path : stem + ".wav";
    if (ttsVoice) {
        writeFile(stem + ".txt", synthesisText(items) + "\n");
        Job job{path, {Step{s.espeakArgs(stem + ".txt", made)}}};
        s.finish(job, made, path);
        s.first.push_back(job);
        return;
    }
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
    if (args.size() == 2) args.push_back(s.pauseClip(1));
    args.push_back(made);
    Job job{path, {Step{args}}};
    s.finish(job, made, path);
    s.second.push_back(job);
}

void AudioMaker::addSentences(const std::vector<std::vector<SpokenItem>>& utterances, const std::string& path) {
    State& s = *state_;
    std::string text;
    for (const std::vector<SpokenItem>& items : utterances) {
        const std::string sentence = synthesisText(items);
        if (sentence.empty()) continue;
        text += sentence + ".\n";
    }
    const std::string stem = s.work + "/sentences";
    writeFile(stem + ".txt", text);
    s.outputs.insert(path);
    s.first.push_back(Job{path, {Step{s.espeakArgs(stem + ".txt", s.madeFirst(path))}}});
}

size_t AudioMaker::queued() const { return state_->outputs.size(); }

void AudioMaker::run() {
    State& s = *state_;
    const auto started = std::chrono::steady_clock::now();
    // As many programs at a time as this process may use processors.
    cpu_set_t cpus;
    const int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    const unsigned parallel = usable > 0 ? static_cast<unsigned>(usable) : 1;
    JobRunner runner(s.work, &s.programs);
    runner.run(s.first, parallel);
    // The clips are whole: only now do they take their names in the cache.
    renameAll(s.renames, "cannot keep the clip ");
    runner.run(s.second, parallel);
    renameAll(s.outputRenames, "cannot write ");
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

double AudioMaker::seconds() const { return state_->seconds; }
size_t AudioMaker::programs() const { return state_->programs; }

}  // namespace say
