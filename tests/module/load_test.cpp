// The shipped module loads by file name and answers through its eleven exports, as a
// host that knows nothing of its internals uses it; the loader that the tool and the
// Windows test host share refuses what is not a whole module, saying why.
#include <gtest/gtest.h>

#include <finnish/langlib.h>

#include <string>

#include "module_loader.h"
#include "substitute_host.h"

#if !defined(_WIN32)
#include <dlfcn.h>

namespace {

// Loaded for one test, unloaded after it.
struct Loaded {
    subhost::LoadedModule module;
    std::string error;
    bool ok;
    explicit Loaded(const std::string& path) : ok(subhost::loadModule(path, module, error)) {}
    ~Loaded() { subhost::unloadModule(module); }
};

}  // namespace

TEST(Module, LoadsByFileNameAndResolvesEveryExport) {
    Loaded loaded(FINNISH_MODULE_PATH);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(loaded.error, "");
    int resolved = 0;
#define EXPECT_RESOLVED(name, type, result, parameters)                                    \
    EXPECT_EQ(reinterpret_cast<void*>(loaded.module.exports.name),                         \
              dlsym(loaded.module.handle, "langlib_" #name)) << "langlib_" #name;         \
    resolved += loaded.module.exports.name != nullptr;
    LANGLIB_FOR_EACH_EXPORT(EXPECT_RESOLVED)
#undef EXPECT_RESOLVED
    EXPECT_EQ(resolved, 11);
    EXPECT_EQ(subhost::kModuleExportCount, 11);
    // Internal functions are not reachable by name.
    EXPECT_EQ(dlsym(loaded.module.handle, "_ZN7finnish11finalFormOfEi"), nullptr);

    EXPECT_TRUE(subhost::unloadModule(loaded.module));
    EXPECT_EQ(loaded.module.handle, nullptr);
    EXPECT_EQ(loaded.module.exports.init, nullptr);
}

TEST(Module, BindsTheHostAndSpeaks) {
    Loaded loaded(FINNISH_MODULE_PATH);
    ASSERT_TRUE(loaded.ok) << loaded.error;
    const subhost::ModuleExports& x = loaded.module.exports;
    GrammarInfo grammar;
    ASSERT_EQ(x.getGrammarInfo(&grammar), &grammar);
    ASSERT_EQ(x.isSpeechFileCompatible(grammar.speechFileId, static_cast<int>(grammar.grammarId)), 1);
    subhost::resetHost();
    ASSERT_EQ(x.init(&subhost::hostInterface()), 1);
    auto list = subhost::newList();
    EXPECT_EQ(x.characterAsTokens(list.get(), u'E'), 1);
    EXPECT_EQ(x.characterAsTokens(list.get(), u'4'), 1);
    EXPECT_EQ(subhost::renderFinnish(list.get(), x.tokenAsText), "E neljä");
}

TEST(Module, RefusesWhatIsNotAWholeModuleSayingWhy) {
    const std::string missing = std::string(FINNISH_TEST_BINARY_DIR) + "/no-such-module.so";
    const std::string text = std::string(FINNISH_TEST_SOURCE_DIR) + "/load_test.cpp";
    const std::string folder = FINNISH_TEST_BINARY_DIR;
    const std::string incomplete = FINNISH_INCOMPLETE_MODULE_PATH;
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {missing, "cannot load the module " + missing + ": No such file or directory"},
        {text, "cannot load the module " + text + ": it is not a shared object (no ELF header)"},
        {folder, "cannot load the module " + folder + ": it is not a regular file"},
        {incomplete, incomplete + " is not a language module: it has no export langlib_countryNameAsText"},
    };
    for (const auto& c : cases) {
        subhost::LoadedModule module;
        module.handle = &module;  // whatever it held before, a refusal leaves nothing loaded
        std::string error = "stale";
        EXPECT_FALSE(subhost::loadModule(c.path, module, error)) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(module.handle, nullptr) << c.path;
        EXPECT_EQ(module.exports.phraseAsText, nullptr) << c.path;
        EXPECT_FALSE(subhost::unloadModule(module)) << c.path;
    }
}
#endif
