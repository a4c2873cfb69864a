/*
 * Locates the language module's shared object and makes it ready for use. The default path is
 * worked out from the running program's folder; loading then copies the exports into a Module,
 * checks its grammar and speech file numbers, and only then initialises it with the host's
 * callbacks. Failures detected along the way are thrown as ToolError.
 */
#include "module.h"

#include <unistd.h>

#include <climits>

#include "substitute_host.h"

namespace say {
namespace {

std::string programFolder(const char* argv0) {
    // /proc/self/exe names the program even when it was started through PATH.
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string takes its length from n; on failure argv0
    // stands in, or an empty path if that is null.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string path = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    const size_t slash = path.rfind('/');
    // "/opt/bin/say" gives "/opt/bin"; "/say" gives an empty folder, which still works because the
    // caller appends "/".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string defaultModule(const char* argv0) {
    const std::string folder = programFolder(argv0);
    const std::string beside = folder + "/finnish.so";
    // The copy beside the program wins; F_OK tests existence only, so an unloadable file here is
    // still chosen.
    if (access(beside.c_str(), F_OK) == 0) return beside;
    const std::string installed = folder + "/" + FINNISH_MODULE_FROM_PROGRAM + "/finnish.so";
    if (access(installed.c_str(), F_OK) == 0) return installed;
    throw ToolError("cannot find the module: neither " + beside + " nor " + installed +
                    " exists (give one with --module PATH)");
}

Module loadModule(const std::string& path) {
    Module m;
    // A bare file name would make dlopen search the library path; the module is named by path.
    const std::string opened = path.find('/') == std::string::npos ? "./" + path : path;
    subhost::LoadedModule loaded;
    std::string error;
    if (!subhost::loadModule(opened, loaded, error)) throw ToolError(error);
    static_cast<subhost::ModuleExports&>(m) = loaded.exports;

    m.getGrammarInfo(&m.grammar);
    if (m.isSpeechFileCompatible(static_cast<int>(m.grammar.speechFileId), static_cast<int>(m.grammar.grammarId)) != 1) {
        throw ToolError(path + " rejects its own speech file: grammar " + std::to_string(m.grammar.grammarId) +
                        ", speech file " + std::to_string(m.grammar.speechFileId) + " are not compatible");
    }
    // A module can agree with itself yet be built for other numbers than this tool was.
    if (m.grammar.speechFileId != LANGLIB_SPEECH_FILE_ID || m.grammar.grammarId != LANGLIB_GRAMMAR_ID) {
        throw ToolError(path + " is for grammar " + std::to_string(m.grammar.grammarId) + " and speech file " +
                        std::to_string(m.grammar.speechFileId) + "; this tool knows grammar " +
                        std::to_string(LANGLIB_GRAMMAR_ID) + " and speech file " +
                        std::to_string(LANGLIB_SPEECH_FILE_ID));
    }
    // Resetting before init keeps whatever init does through the callbacks.
    subhost::resetHost();
    if (m.init(&subhost::hostInterface()) != 1) throw ToolError(path + " refused the host's callback table");
    return m;
}

}  // namespace say
