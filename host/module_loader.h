// The module loaded as a host loads it: the shared library opened by its file name
// (dlopen, LoadLibraryW) and its eleven exports resolved by name into one struct, through
// the public header's list of exports and their typedefs. Used by finnish-say and the
// Windows test host; nothing of the module's internals is linked.
#pragma once

#include <string>

#include <finnish/langlib.h>

namespace subhost {

// One pointer per export, named as the export without its prefix: init,
// guideInstructionsAsTokens, ...
struct ModuleExports {
#define SUBHOST_EXPORT_MEMBER(name, type, result, parameters) type name = nullptr;
    LANGLIB_FOR_EACH_EXPORT(SUBHOST_EXPORT_MEMBER)
#undef SUBHOST_EXPORT_MEMBER
};

// How many exports there are (eleven).
#define SUBHOST_COUNT_EXPORT(name, type, result, parameters) +1
constexpr int kModuleExportCount = 0 LANGLIB_FOR_EACH_EXPORT(SUBHOST_COUNT_EXPORT);
#undef SUBHOST_COUNT_EXPORT

struct LoadedModule {
    void* handle = nullptr;  // the dlopen handle or the HMODULE
    ModuleExports exports;
};

// Opens the module at path (UTF-8) and resolves every export. On Linux the file is first
// checked to be a whole ELF shared object (dlopen maps a file cut short, and the program
// then dies of SIGBUS), and a name without a slash is searched as dlopen and LoadLibraryW
// search it. Returns true when loaded; otherwise false, nothing left loaded, and error
// holds one line: "cannot load the module PATH: REASON" or "PATH is not a language module:
// it has no export NAME".
bool loadModule(const std::string& path, LoadedModule& module, std::string& error);

// Unloads what loadModule loaded; the exports are cleared. True when the system did so.
bool unloadModule(LoadedModule& module);

}  // namespace subhost
