/*
 * Opens a language module and fills a LoadedModule, or leaves it empty with one line of error. The
 * platform branches each supply openLibrary, findSymbol and closeLibrary, and the code after them
 * is shared. loadModule opens the library, has resolve look up each export in turn, and publishes
 * the handle and pointers only if none is missing. On the ELF side the file's headers are checked
 * against its size before dlopen sees it. unloadModule must come last, as the export pointers lead
 * into the loaded library.
 */
#include "module_loader.h"

#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace subhost {
namespace {

// The one line of a module that cannot be loaded: "cannot load the module PATH: WHY".
std::string cannotLoad(const std::string& path, const std::string& why) {
    return "cannot load the module " + path + ": " + why;
}

#if defined(_WIN32)

// The system's text for an error code, with the code: "The specified module could not be
// found. (error 126)".
std::string systemMessage(DWORD code) {
    char text[256] = {};
    // IGNORE_INSERTS leaves placeholders such as %1 as they are, since no arguments are passed for
    // them. A result of 0 means the system has no text, and the message is then just "error 126".
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) --n;
    const std::string number = "error " + std::to_string(code);
    return n == 0 ? number : std::string(text, n) + " (" + number + ")";
}

void* openLibrary(const std::string& path, std::string& error) {
    // The length -1 makes the call count the terminator too, so even an empty path gives 1, and 0
    // means that the conversion failed.
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
    if (units <= 0) {
        error = cannotLoad(path, "its name is not UTF-8");
        return nullptr;
    }
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, &wide[0], units);
    HMODULE library = LoadLibraryW(wide.c_str());
    if (library == nullptr) error = cannotLoad(path, systemMessage(GetLastError()));
    return reinterpret_cast<void*>(library);
}

void* findSymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

// FreeLibrary reports success as nonzero and dlclose as zero; both versions of closeLibrary turn
// that into true.
bool closeLibrary(void* handle) { return FreeLibrary(static_cast<HMODULE>(handle)) != 0; }

#else

// Every part of the file that the ELF headers name must be in it. Returns an empty text when
// it is, else what is missing.
template <typename Header, typename ProgramHeader>
std::string checkElfExtent(const unsigned char* head, int fd, uint64_t size) {
    // Copied out because a byte buffer need not be aligned for Header.
    Header h;
    std::memcpy(&h, head, sizeof h);
    auto shortOf = [&](const char* what) {
        return "it is cut short (" + std::to_string(size) + " bytes, fewer than its " + what + " need)";
    };
    // Widened to 64 bits first, so the 32-bit header's fields cannot wrap. With an offset of 64
    // and 9 entries of 56 bytes the file must hold 64 + 504 = 568 bytes.
    if (static_cast<uint64_t>(h.e_phoff) + static_cast<uint64_t>(h.e_phnum) * h.e_phentsize > size) {
        return shortOf("program headers");
    }
    // An offset of 0 means the file has no section header table, which is allowed.
    if (h.e_shoff != 0 && static_cast<uint64_t>(h.e_shoff) + static_cast<uint64_t>(h.e_shnum) * h.e_shentsize > size) {
        return shortOf("section headers");
    }
    // The loop below steps by e_phentsize but reads a whole ProgramHeader, so the two sizes must
    // agree.
    if (h.e_phentsize != sizeof(ProgramHeader)) {
        return "it is not a shared object (bad program headers)";
    }
    for (unsigned i = 0; i < h.e_phnum; ++i) {
        ProgramHeader p;
        const off_t at = static_cast<off_t>(h.e_phoff + static_cast<uint64_t>(i) * h.e_phentsize);
        if (pread(fd, &p, sizeof p, at) != static_cast<ssize_t>(sizeof p)) {
            return "cannot read its program headers";
        }
        // p_filesz counts, not p_memsz: the rest of a segment's memory is zero-filled and takes no
        // room in the file.
        if (p.p_type == PT_LOAD && static_cast<uint64_t>(p.p_offset) + p.p_filesz > size) {
            return shortOf("loaded segments");
        }
    }
    return std::string();
}

// A whole ELF shared object (an empty text), or what the file is instead.
std::string checkSharedObject(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return "it is not a regular file";
    }
    // The 64-bit header is the larger of the two, so this buffer serves both classes.
    unsigned char head[sizeof(Elf64_Ehdr)] = {};
    const ssize_t n = pread(fd, head, sizeof head, 0);
    // A failed read gives -1 and ends here as well, because the comparison is signed.
    if (n < EI_NIDENT || std::memcmp(head, ELFMAG, SELFMAG) != 0) {
        return "it is not a shared object (no ELF header)";
    }
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    if (head[EI_CLASS] == ELFCLASS64 && n >= static_cast<ssize_t>(sizeof(Elf64_Ehdr))) {
        return checkElfExtent<Elf64_Ehdr, Elf64_Phdr>(head, fd, size);
    }
    if (head[EI_CLASS] == ELFCLASS32 && n >= static_cast<ssize_t>(sizeof(Elf32_Ehdr))) {
        return checkElfExtent<Elf32_Ehdr, Elf32_Phdr>(head, fd, size);
    }
    // A 64-bit file of 60 bytes gets here: it has the magic number but not all 64 bytes of its
    // header.
    return "it is cut short within its ELF header";
}

void* openLibrary(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = cannotLoad(path, std::strerror(errno));
        return nullptr;
    }
    const std::string notWhole = checkSharedObject(fd);
    close(fd);
    if (!notWhole.empty()) {
        error = cannotLoad(path, notWhole);
        return nullptr;
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the module's symbols from being used to resolve other libraries.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        error = cannotLoad(path, why ? why : "unknown reason");
    }
    return handle;
}

void* findSymbol(void* handle, const char* name) { return dlsym(handle, name); }

bool closeLibrary(void* handle) { return dlclose(handle) == 0; }

#endif

// Resolves one export into its typedef'd pointer; the first export the module lacks is
// kept in missing.
template <typename F>
void resolve(void* handle, const char* name, F& slot, const char*& missing) {
    void* symbol = findSymbol(handle, name);
    slot = reinterpret_cast<F>(symbol);
    if (symbol == nullptr && missing == nullptr) missing = name;
}

}  // namespace

// The module is reset without being closed, so one that is still loaded must go through
// unloadModule first.
bool loadModule(const std::string& path, LoadedModule& module, std::string& error) {
    module = LoadedModule{};
    error.clear();
    void* handle = openLibrary(path, error);
    if (handle == nullptr) return false;
    ModuleExports exports;
    const char* missing = nullptr;
// For the export init this looks up "langlib_init" and stores it in exports.init.
#define SUBHOST_RESOLVE_EXPORT(name, type, result, parameters) \
    resolve(handle, "langlib_" #name, exports.name, missing);
    LANGLIB_FOR_EACH_EXPORT(SUBHOST_RESOLVE_EXPORT)
#undef SUBHOST_RESOLVE_EXPORT
    if (missing != nullptr) {
        // missing points to a string literal of this program, not of the module, so it can still
        // be read after the close.
        closeLibrary(handle);
        error = path + " is not a language module: it has no export " + missing;
        return false;
    }
    module.handle = handle;
    module.exports = exports;
    return true;
}

// The pointers are cleared even if the system refuses to close the library. A second call finds a
// null handle and returns false.
bool unloadModule(LoadedModule& module) {
    const bool closed = module.handle != nullptr && closeLibrary(module.handle);
    module = LoadedModule{};
    return closed;
}

}  // namespace subhost
