/*
 * Runs lists of external commands as child processes, several jobs at once, and turns the first
 * failure into one ToolError. run() keeps the schedule: it fills free places with the first
 * commands of new jobs, waits for a child to end, then starts that job's next command or notes the
 * failure. start() spawns one process, and describeFailure() reads back the log that start() had
 * it write. The process id is the link from an ended child to its job and command.
 */
#include "jobs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "module.h"

extern char** environ;

namespace say {

std::string findProgram(const char* name) {
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    size_t start = 0;
    while (start <= folders.size()) {
        // For "/usr/bin:/bin" the folders are cut at 0 to 8 and 9 to 13; start then becomes 14,
        // past the size of 13, which ends the loop.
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

void JobRunner::run(const std::vector<Job>& jobs, unsigned parallel) {
    struct Running {
        size_t job;
        size_t command;
    };
    std::map<pid_t, Running> running;
    size_t next = 0;
    std::string failure;
    // After a failure no new job starts, but the loop goes on until the running children have been
    // waited for.
    while ((failure.empty() && next < jobs.size()) || !running.empty()) {
        while (failure.empty() && running.size() < parallel && next < jobs.size()) {
            if (jobs[next].commands.empty()) {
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
        // waitpid(-1) may also return a child that other code started; it belongs to no job here.
        if (found == running.end()) continue;
        const Running r = found->second;
        running.erase(found);
        const Job& job = jobs[r.job];
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (failure.empty()) failure = describeFailure(job, r.command, r.job, status);
            continue;
        }
        // The job keeps its place: its next command starts before the free places are handed out
        // again.
        if (failure.empty() && r.command + 1 < job.commands.size()) {
            running[start(job, r.command + 1, r.job)] = Running{r.job, r.command + 1};
        }
    }
    if (!failure.empty()) throw ToolError(failure);
}

std::string JobRunner::logPath(size_t job) const { return logs_ + "/job-" + std::to_string(job) + ".log"; }

pid_t JobRunner::start(const Job& job, size_t command, size_t index) {
    std::vector<std::string> args = job.commands[command].argv;
    std::vector<char*> argv;
    // posix_spawn takes pointers to writable text, so they point into the local copy, which must
    // not change before the call.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string log = logPath(index);
    // O_TRUNC leaves only the latest command's errors in the job's log; after a failed command no
    // later one overwrites them.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path.
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw ToolError("cannot start " + args[0] + ": " + std::strerror(error));
    ++*programs_;
    return pid;
}

std::string JobRunner::describeFailure(const Job& job, size_t command, size_t index, int status) const {
    const std::string program = std::filesystem::path(job.commands[command].argv[0]).filename().string();
    std::string message = program + " failed making " + job.makes + " (" +
                          (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                             : "signal " + std::to_string(WTERMSIG(status))) + ")";
    std::ifstream log(logPath(index));
    std::string line;
    if (std::getline(log, line) && !line.empty()) message += ": " + line;
    return message;
}

}  // namespace say
