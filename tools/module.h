// The language module as a host sees it: a shared library opened by file name, its eleven
// exports resolved by name, the speech file checked against its grammar, the substitute
// host's table bound. Nothing of the module's internals is linked.
#pragma once

#include <stdexcept>
#include <string>

#include <finnish/langlib.h>

namespace say {

// A problem the user can mend (bad input, a missing file, a module that does not fit):
// reported as one line and a non-zero exit.
struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Module {
    void* handle = nullptr;
    GrammarInfo grammar{};

    int(LANGLIB_CALL* init)(const HostInterface*) = nullptr;
    GrammarInfo*(LANGLIB_CALL* getGrammarInfo)(GrammarInfo*) = nullptr;
    int(LANGLIB_CALL* isSpeechFileCompatible)(int, int) = nullptr;
    int(LANGLIB_CALL* tokenAsText)(LanglibChar*, unsigned, unsigned) = nullptr;
    int(LANGLIB_CALL* characterAsTokens)(TokenList*, unsigned) = nullptr;
    int(LANGLIB_CALL* guideInstructionsAsTokens)(TokenList*, const GuideInstruction*, unsigned) = nullptr;
    int(LANGLIB_CALL* trafficInstructionAsTokens)(TokenList*, const TrafficInstruction*) = nullptr;
    int(LANGLIB_CALL* safetyAlertAsTokens)(TokenList*, const SafetyAlert*) = nullptr;
    int(LANGLIB_CALL* guideInstructionsAsText)(const GuideInstruction*, int, LanglibChar*, unsigned) = nullptr;
    int(LANGLIB_CALL* phraseAsText)(const Phrase*, LanglibChar*, unsigned) = nullptr;
    int(LANGLIB_CALL* countryNameAsText)(int, LanglibChar*, unsigned) = nullptr;
};

// The module a host would load: "finnish.so" beside the running program (the build tree),
// else where the package installs it, relative to the program's folder. Throws ToolError
// when neither is there.
std::string defaultModule(const char* argv0);

// Opens, resolves, checks and binds; throws ToolError saying what failed. The module stays
// loaded for the life of the program.
Module loadModule(const std::string& path);

}  // namespace say
