/*
 * Has espeak-ng speak a text into a WAV file. The path that findSynthesiser returns is what
 * synthesise expects as its first argument. The text travels through a temporary file, which is
 * removed on success and on failure alike, and success is judged by the exit status and by the
 * size of the sound file.
 */
#include "wav.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "module.h"

extern char** environ;

namespace say {

// Tries the folders in PATH order. Empty entries are skipped, so "/usr/bin::/bin" tries two
// folders; an unset PATH tries none.
std::string findSynthesiser() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    size_t start = 0;
    // With "/bin", end is 4 and start becomes 5, which is past the size and stops the loop.
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/espeak-ng";
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::string();
}

std::string missingSynthesiserMessage() {
    return "--wav needs the speech synthesiser espeak-ng, which is not installed; install the Debian package "
           "espeak-ng (apt-get install espeak-ng)";
}

void synthesise(const std::string& synthesiser, const std::string& text, const std::string& wavPath) {
    // mkstemp writes the chosen name over the X's, so this must be a writable array.
    char textPath[] = "/tmp/finnish-say-XXXXXX";
    const int fd = mkstemp(textPath);
    if (fd < 0) throw ToolError("cannot make a temporary file for the speech text");
    FILE* f = fdopen(fd, "w");
    const bool textWritten = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f == nullptr) close(fd);
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // also flushes the text, which must be on file before the child reads it, and reports errors
    // that buffering held back.
    if ((f != nullptr && std::fclose(f) != 0) || !textWritten) {
        unlink(textPath);
        throw ToolError("cannot write the speech text to the temporary file " + std::string(textPath));
    }

    std::vector<std::string> args = {synthesiser, "-v", "fi", "-w", wavPath, "-f", textPath};
    // The pointers lead into the strings of args, which must stay unchanged until the spawn. No
    // shell is involved, so spaces or quotes in wavPath need no escaping.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, synthesiser.c_str(), nullptr, nullptr, argv.data(), environ);
    int status = 0;
    // The child reads the text file while it runs, so the file is removed only after the wait.
    if (spawned == 0) waitpid(pid, &status, 0);
    unlink(textPath);
    if (spawned != 0) throw ToolError(missingSynthesiserMessage());
    // A child ended by a signal has no exit status and is reported as -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw ToolError("espeak-ng failed to write " + wavPath + " (exit status " +
                        std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
    }
    struct stat written;
    if (stat(wavPath.c_str(), &written) != 0 || written.st_size == 0) {
        throw ToolError("espeak-ng wrote no sound to " + wavPath);
    }
}

}  // namespace say
