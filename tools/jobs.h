// Running programs side by side: each job a list of commands run one after another, as many
// jobs at a time as asked, each command's standard error kept in a log of its own for the
// message when it fails.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace say {

// The program's path in one of PATH's folders, or an empty text when none holds it.
std::string findProgram(const char* name);

// A program to start: its arguments, the program first.
struct Command {
    std::vector<std::string> argv;
};

// Commands run one after another; jobs run side by side. makes names what the job makes
// (for messages).
struct Job {
    std::string makes;
    std::vector<Command> commands;
};

class JobRunner {
  public:
    // Logs go into logFolder; programs counts the programs started.
    JobRunner(const std::string& logFolder, size_t* programs) : logs_(logFolder), programs_(programs) {}

    // Runs every job, parallel at a time; throws ToolError for the first that failed, once
    // the ones already started have ended.
    void run(const std::vector<Job>& jobs, unsigned parallel);

  private:
    std::string logPath(size_t job) const;
    pid_t start(const Job& job, size_t command, size_t index);
    std::string describeFailure(const Job& job, size_t command, size_t index, int status) const;

    std::string logs_;
    size_t* programs_;
};

}  // namespace say
