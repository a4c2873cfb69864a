// The language module as a host sees it: a shared library opened by file name, its eleven
// exports resolved by name, the speech file checked against its grammar, the substitute
// host's table bound. Nothing of the module's internals is linked.
#pragma once

#include <stdexcept>
#include <string>

#include <finnish/langlib.h>

#include "module_loader.h"

namespace say {

// A problem the user can mend (bad input, a missing file, a module that does not fit):
// reported as one line and a non-zero exit.
struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The loaded module: its exports, resolved by name (module.init,
// module.guideInstructionsAsTokens, ...), and its grammar information.
struct Module : subhost::ModuleExports {
    GrammarInfo grammar{};
};

// The module a host would load: "finnish.so" beside the running program (the build tree),
// else where the package installs it, relative to the program's folder. Throws ToolError
// when neither is there.
std::string defaultModule(const char* argv0);

// Opens, resolves, checks and binds; throws ToolError saying what failed. The module stays
// loaded for the life of the program.
Module loadModule(const std::string& path);

}  // namespace say
