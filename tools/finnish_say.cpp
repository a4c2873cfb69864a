// finnish-say: loads the module as a host does, binds the substitute host and shows what
// the module says.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include <finnish/langlib.h>

#include "substitute_host.h"

int main(int argc, char** argv) {
    std::string path = argc > 0 ? std::string(argv[0]) : std::string();
    const size_t slash = path.rfind('/');
    path = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/finnish.so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "finnish-say: cannot load %s: %s\n", path.c_str(), dlerror());
        return 1;
    }
    auto init = reinterpret_cast<int (*)(const HostInterface*)>(dlsym(module, "langlib_init"));
    auto info = reinterpret_cast<GrammarInfo* (*)(GrammarInfo*)>(dlsym(module, "langlib_getGrammarInfo"));
    auto character = reinterpret_cast<int (*)(TokenList*, unsigned)>(dlsym(module, "langlib_characterAsTokens"));
    auto tokenText = reinterpret_cast<subhost::TokenTextFn>(dlsym(module, "langlib_tokenAsText"));
    if (!init || !info || !character || !tokenText || !init(&subhost::hostInterface())) {
        std::fprintf(stderr, "finnish-say: %s is not a language module\n", path.c_str());
        return 1;
    }
    GrammarInfo grammar;
    info(&grammar);
    std::printf("grammar %u revision %u, speech file %u\n", grammar.grammarId, grammar.grammarRevision,
                grammar.speechFileId);
    auto list = subhost::newList();
    for (char16_t c : std::u16string(u"E18")) character(list.get(), c);
    std::printf("E18: %s\n", subhost::renderFinnish(list.get(), tokenText).c_str());
    return 0;
}
