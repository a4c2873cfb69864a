#include "module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "substitute_host.h"

namespace say {
namespace {

template <typename F>
void resolve(void* handle, const std::string& path, const char* name, F* slot) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) throw ToolError(path + " is not a language module: it has no export " + name);
    *slot = reinterpret_cast<F>(symbol);
}

std::string programFolder(const char* argv0) {
    // /proc/self/exe names the program even when it was started through PATH.
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string moduleBesideProgram(const char* argv0) { return programFolder(argv0) + "/finnish.so"; }

Module loadModule(const std::string& path) {
    Module m;
    // A bare file name would make dlopen search the library path; the module is named by path.
    const std::string opened = path.find('/') == std::string::npos ? "./" + path : path;
    m.handle = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m.handle == nullptr) {
        const char* why = dlerror();
        throw ToolError("cannot load the module " + path + ": " + (why ? why : "unknown reason"));
    }
    resolve(m.handle, path, "langlib_init", &m.init);
    resolve(m.handle, path, "langlib_getGrammarInfo", &m.getGrammarInfo);
    resolve(m.handle, path, "langlib_isSpeechFileCompatible", &m.isSpeechFileCompatible);
    resolve(m.handle, path, "langlib_tokenAsText", &m.tokenAsText);
    resolve(m.handle, path, "langlib_characterAsTokens", &m.characterAsTokens);
    resolve(m.handle, path, "langlib_guideInstructionsAsTokens", &m.guideInstructionsAsTokens);
    resolve(m.handle, path, "langlib_trafficInstructionAsTokens", &m.trafficInstructionAsTokens);
    resolve(m.handle, path, "langlib_safetyAlertAsTokens", &m.safetyAlertAsTokens);
    resolve(m.handle, path, "langlib_guideInstructionsAsText", &m.guideInstructionsAsText);
    resolve(m.handle, path, "langlib_phraseAsText", &m.phraseAsText);
    resolve(m.handle, path, "langlib_countryNameAsText", &m.countryNameAsText);

    m.getGrammarInfo(&m.grammar);
    if (m.isSpeechFileCompatible(static_cast<int>(m.grammar.speechFileId), static_cast<int>(m.grammar.grammarId)) != 1) {
        throw ToolError(path + " rejects its own speech file: grammar " + std::to_string(m.grammar.grammarId) +
                        ", speech file " + std::to_string(m.grammar.speechFileId) + " are not compatible");
    }
    if (m.grammar.speechFileId != LANGLIB_SPEECH_FILE_ID || m.grammar.grammarId != LANGLIB_GRAMMAR_ID) {
        throw ToolError(path + " is for grammar " + std::to_string(m.grammar.grammarId) + " and speech file " +
                        std::to_string(m.grammar.speechFileId) + "; this tool knows grammar " +
                        std::to_string(LANGLIB_GRAMMAR_ID) + " and speech file " +
                        std::to_string(LANGLIB_SPEECH_FILE_ID));
    }
    subhost::resetHost();
    if (m.init(&subhost::hostInterface()) != 1) throw ToolError(path + " refused the host's callback table");
    return m;
}

}  // namespace say
