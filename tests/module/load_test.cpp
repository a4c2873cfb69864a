// The shipped module loads by file name and answers through its eleven exports, as a
// host that knows nothing of its internals uses it.
#include <gtest/gtest.h>

#include <finnish/langlib.h>

#include "substitute_host.h"

#if !defined(_WIN32)
#include <dlfcn.h>

namespace {

const char* const kExports[] = {
    "langlib_init", "langlib_getGrammarInfo", "langlib_isSpeechFileCompatible", "langlib_tokenAsText",
    "langlib_characterAsTokens", "langlib_guideInstructionsAsTokens", "langlib_trafficInstructionAsTokens",
    "langlib_safetyAlertAsTokens", "langlib_guideInstructionsAsText", "langlib_phraseAsText",
    "langlib_countryNameAsText",
};

struct Module {
    void* handle = dlopen(FINNISH_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ~Module() {
        if (handle) dlclose(handle);
    }
    template <typename F>
    F get(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
};

}  // namespace

TEST(Module, LoadsByFileNameAndResolvesEveryExport) {
    Module module;
    ASSERT_NE(module.handle, nullptr) << dlerror();
    for (const char* name : kExports) EXPECT_NE(dlsym(module.handle, name), nullptr) << name;
    // Internal functions are not reachable by name.
    EXPECT_EQ(dlsym(module.handle, "_ZN7finnish14applyFinalFormEP9TokenListi"), nullptr);
}

TEST(Module, BindsTheHostAndSpeaks) {
    Module module;
    ASSERT_NE(module.handle, nullptr) << dlerror();
    auto init = module.get<int (*)(const HostInterface*)>("langlib_init");
    auto info = module.get<GrammarInfo* (*)(GrammarInfo*)>("langlib_getGrammarInfo");
    auto compatible = module.get<int (*)(int, int)>("langlib_isSpeechFileCompatible");
    auto character = module.get<int (*)(TokenList*, unsigned)>("langlib_characterAsTokens");
    auto tokenText = module.get<subhost::TokenTextFn>("langlib_tokenAsText");

    GrammarInfo grammar;
    ASSERT_EQ(info(&grammar), &grammar);
    ASSERT_EQ(compatible(grammar.speechFileId, static_cast<int>(grammar.grammarId)), 1);
    subhost::resetHost();
    ASSERT_EQ(init(&subhost::hostInterface()), 1);
    auto list = subhost::newList();
    EXPECT_EQ(character(list.get(), u'E'), 1);
    EXPECT_EQ(character(list.get(), u'4'), 1);
    EXPECT_EQ(subhost::renderFinnish(list.get(), tokenText), "E neljä");
}
#endif
