// A Windows host of the module: loads finnish.dll by file name, resolves its eleven exports
// by name, checks the speech file, binds the substitute host's callback table and speaks and
// shows the sample records. It prints what the module said, and a closing line only when
// every check has passed.
#include <cstdio>
#include <cstring>
#include <string>

#include "module_loader.h"
#include "sample_records.h"
#include "substitute_host.h"

namespace {

// Failed checks are counted and the run goes on, so one run shows every failure; main turns the
// count into the exit status.
int g_failures = 0;
// Raised by hand beside the character and sample calls. The grammar, compatibility, unbound and
// init calls are left out of it.
int g_calls = 0;

void check(bool ok, const char* what) {
    if (ok) return;
    ++g_failures;
    std::printf("FAILED: %s\n", what);
}

constexpr unsigned kCapacity = 128;

// A display line must be terminated within its capacity.
std::string shownLine(const LanglibChar* text) {
    // Testing n first keeps the loop from reading text[128]. Without a terminator the check fails,
    // and all 128 characters are still returned for printing.
    size_t n = 0;
    while (n < kCapacity && text[n] != 0) ++n;
    check(n < kCapacity, "a display line is not terminated within its capacity");
    return subhost::toUtf8(std::u16string(text, n));
}

}  // namespace

int main() {
    // Unbuffered, so the lines already printed are not lost if the module crashes the process.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    subhost::LoadedModule module;
    std::string error;
    if (!subhost::loadModule("finnish.dll", module, error)) {
        std::printf("FAILED: %s\n", error.c_str());
        return 1;
    }
    const subhost::ModuleExports& x = module.exports;

    GrammarInfo grammar;
    // Filled with 0xFF so that the ids compared below have to come from the module and not from
    // zeroed or leftover memory.
    std::memset(&grammar, 0xFF, sizeof grammar);
    check(x.getGrammarInfo(&grammar) == &grammar, "getGrammarInfo returns its argument");
    check(grammar.grammarId == LANGLIB_GRAMMAR_ID && grammar.speechFileId == LANGLIB_SPEECH_FILE_ID,
          "grammar information");
    check(x.isSpeechFileCompatible(grammar.speechFileId, static_cast<int>(grammar.grammarId)) == 1,
          "the module's own speech file fits");

    auto list = subhost::newList();
    subhost::resetHost();
    // Before binding nothing is said and the host is not called.
    const subhost::GuideSample& first = subhost::guideSamples().front();
    // This has to stand before init, since it tests the unbound state. It also confirms that the
    // list is empty for the character check that follows.
    check(x.guideInstructionsAsTokens(list.get(), first.records.data(), 1) == 0 && list->count == 0,
          "an unbound module says nothing");
    check(x.init(&subhost::hostInterface()) == 1, "binding the host's table");

    // Both calls add to the same list with no clearing between them, so the rendering below sees
    // the two tokens in order. && sends 'E' before '4'.
    check(x.characterAsTokens(list.get(), u'E') == 1 && x.characterAsTokens(list.get(), u'4') == 1,
          "characters as tokens");
    check(subhost::renderFinnish(list.get(), x.tokenAsText) == "E neljä", "the tokens of \"E4\" read \"E neljä\"");
    g_calls += 2;

    LanglibChar text[kCapacity];
    for (const subhost::GuideSample& s : subhost::guideSamples()) {
        // Set before either call, because the voice setting is part of the sample.
        subhost::settings().ttsVoice = s.ttsVoice;
        subhost::clearList(list.get());
        const unsigned count = static_cast<unsigned>(s.records.size());
        const int result = x.guideInstructionsAsTokens(list.get(), s.records.data(), count);
        std::printf("%-36s %d  %s\n", s.name, result, subhost::renderFinnish(list.get(), x.tokenAsText).c_str());
        // Every character becomes 0x5555, which is not 0, so a terminator found later was written
        // by the module. Refilling for each sample also keeps an earlier line from passing as this
        // one's.
        std::memset(text, 0x55, sizeof text);
        x.guideInstructionsAsText(s.records.data(), static_cast<int>(count), text, kCapacity);
        std::printf("%-36s    \"%s\"\n", "", shownLine(text).c_str());
        g_calls += 2;
    }
    subhost::settings().ttsVoice = false;
    for (const subhost::TrafficSample& s : subhost::trafficSamples()) {
        subhost::clearList(list.get());
        const int result = x.trafficInstructionAsTokens(list.get(), &s.record);
        std::printf("%-36s %d  %s\n", s.name, result, subhost::renderFinnish(list.get(), x.tokenAsText).c_str());
        ++g_calls;
    }
    // The traffic samples run with the setting off; it is turned on for the alerts and stays on to
    // the end.
    subhost::settings().ttsVoice = true;
    for (const subhost::SafetySample& s : subhost::safetySamples()) {
        subhost::clearList(list.get());
        const int result = x.safetyAlertAsTokens(list.get(), &s.record);
        std::printf("%-36s %d  %s\n", s.name, result, subhost::renderFinnish(list.get(), x.tokenAsText).c_str());
        ++g_calls;
    }
    for (const subhost::PhraseSample& s : subhost::phraseSamples()) {
        // The record holds the address of this pointer, so place must live until phraseAsText has
        // returned.
        const LanglibChar* place = s.place;
        const Phrase phrase{s.phraseType, 0, &place};
        std::memset(text, 0x55, sizeof text);
        // The result is printed but not checked; what can fail here is the terminator test in
        // shownLine.
        const int result = x.phraseAsText(&phrase, text, kCapacity);
        std::printf("%-36s %d  \"%s\"\n", s.name, result, shownLine(text).c_str());
        ++g_calls;
    }
    for (int code : subhost::countrySamples()) {
        std::memset(text, 0x55, sizeof text);
        const int result = x.countryNameAsText(code, text, kCapacity);
        std::printf("country %-28d %d  \"%s\"\n", code, result, shownLine(text).c_str());
        ++g_calls;
    }

    // Comes after the last use of x, whose functions belong to the loaded module. A failed unload
    // still counts, because the failures are tested afterwards.
    check(subhost::unloadModule(module), "unloading the module (FreeLibrary)");
    if (g_failures != 0) {
        std::printf("windows host: %d checks FAILED\n", g_failures);
        return 1;
    }
    std::printf("windows host: finnish.dll loaded, %d exports bound, %d calls answered, all checks passed\n",
                subhost::kModuleExportCount, g_calls);
    return 0;
}
