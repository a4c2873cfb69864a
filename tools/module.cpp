#include "module.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "substitute_host.h"

namespace say {
namespace {

template <typename F>
void resolve(void* handle, const std::string& path, const char* name, F* slot) {
    void* symbol = dlsym(handle, name);
    if (symbol == nullptr) throw ToolError(path + " is not a language module: it has no export " + name);
    *slot = reinterpret_cast<F>(symbol);
}

// Every part of the file that the ELF headers name must be in it: dlopen maps a file cut
// short and then dies of SIGBUS when it touches the missing pages.
template <typename Header, typename ProgramHeader>
void checkElfExtent(const std::string& path, const std::vector<unsigned char>& head, int fd, uint64_t size) {
    Header h;
    std::memcpy(&h, head.data(), sizeof h);
    auto need = [&](uint64_t end, const char* what) {
        if (end > size) {
            throw ToolError("cannot load the module " + path + ": it is cut short (" + std::to_string(size) +
                            " bytes, fewer than its " + what + " need)");
        }
    };
    need(static_cast<uint64_t>(h.e_phoff) + static_cast<uint64_t>(h.e_phnum) * h.e_phentsize, "program headers");
    if (h.e_shoff != 0) {
        need(static_cast<uint64_t>(h.e_shoff) + static_cast<uint64_t>(h.e_shnum) * h.e_shentsize, "section headers");
    }
    if (h.e_phentsize != sizeof(ProgramHeader)) {
        throw ToolError("cannot load the module " + path + ": it is not a shared object (bad program headers)");
    }
    for (unsigned i = 0; i < h.e_phnum; ++i) {
        ProgramHeader p;
        const off_t at = static_cast<off_t>(h.e_phoff + static_cast<uint64_t>(i) * h.e_phentsize);
        if (pread(fd, &p, sizeof p, at) != static_cast<ssize_t>(sizeof p)) {
            throw ToolError("cannot load the module " + path + ": cannot read its program headers");
        }
        if (p.p_type == PT_LOAD) need(static_cast<uint64_t>(p.p_offset) + p.p_filesz, "loaded segments");
    }
}

// A whole ELF shared object, or a ToolError saying what the file is.
void checkSharedObject(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw ToolError("cannot load the module " + path + ": " + std::strerror(errno));
    struct stat info;
    std::vector<unsigned char> head(sizeof(Elf64_Ehdr), 0);
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t n = regular ? pread(fd, head.data(), head.size(), 0) : -1;
    try {
        if (!regular) throw ToolError("cannot load the module " + path + ": it is not a regular file");
        if (n < EI_NIDENT || std::memcmp(head.data(), ELFMAG, SELFMAG) != 0) {
            throw ToolError("cannot load the module " + path + ": it is not a shared object (no ELF header)");
        }
        const uint64_t size = static_cast<uint64_t>(info.st_size);
        if (head[EI_CLASS] == ELFCLASS64 && n >= static_cast<ssize_t>(sizeof(Elf64_Ehdr))) {
            checkElfExtent<Elf64_Ehdr, Elf64_Phdr>(path, head, fd, size);
        } else if (head[EI_CLASS] == ELFCLASS32 && n >= static_cast<ssize_t>(sizeof(Elf32_Ehdr))) {
            checkElfExtent<Elf32_Ehdr, Elf32_Phdr>(path, head, fd, size);
        } else {
            throw ToolError("cannot load the module " + path + ": it is cut short within its ELF header");
        }
    } catch (...) {
        close(fd);
        throw;
    }
    close(fd);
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

std::string defaultModule(const char* argv0) {
    const std::string folder = programFolder(argv0);
    const std::string beside = folder + "/finnish.so";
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
    checkSharedObject(opened);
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
