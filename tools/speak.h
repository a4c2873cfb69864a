// Runs requests through the loaded module and keeps what it answered: the display line
// and the spoken items, each with the export's result.
#pragma once

#include <string>
#include <vector>

#include "module.h"
#include "requests.h"

namespace say {

struct SpokenItem {
    enum Kind { Token, Text, Pause } kind;
    int id = 0;          // token id
    std::string text;    // token text, or the free text (UTF-8, phonetic markers kept)
    int length = 0;      // pause length
};

struct Outcome {
    bool hasDisplay = false;
    std::string display;  // UTF-8
    int displayResult = 0;
    bool hasSpoken = false;
    std::vector<SpokenItem> items;
    std::string spoken;   // the items as readable Finnish
    std::string speech;   // the items as a speech engine is given them (the speakable text)
    std::string ids;      // the items with their ids: [30 kolmensadan] [pause 12]
    int spokenResult = 0;
};

// The module did something a correct module never does: exit status 3.
struct ModuleFault : ToolError {
    using ToolError::ToolError;
};

// Runs one request. A failure of the module that the substitute host catches ends the
// program with a message that names the request (see installFaultReport).
Outcome run(const Module& module, const Request& request);

// Turns the substitute host's abort into a clear message naming the request being run.
void installFaultReport();

}  // namespace say
