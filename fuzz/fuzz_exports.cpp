// libFuzzer harness: every export with arbitrary records, through a host that checks
// what the module does with it. A failed check prints what went wrong and aborts, which
// the fuzzer reports as a crash with the input that caused it.
//
// Checked on every call: each token id is within the vocabulary, no callback is asked to
// write past the caller's display buffer, a display text is terminated within its
// capacity, and the same call made again gives the same result, items and text. The
// sanitizers catch reads and writes outside the records, the texts and the work buffers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "substitute_host.h"

namespace {

using fuzzinput::Input;

[[noreturn]] void fail(const char* what, long value) {
    std::fprintf(stderr, "fuzz check failed: %s (%ld)\n", what, value);
    std::fflush(stderr);
    std::abort();
}

// --- the checking host -------------------------------------------------------------

// The caller's display buffer of the current call, for the bounds of writes into it.
const LanglibChar* g_output = nullptr;
unsigned g_outputCapacity = 0;

// isDistanceNegligible's answers for the current call, taken in turn.
const std::vector<uint8_t>* g_answers = nullptr;
size_t g_answerPosition = 0;

const HostInterface& base() { return subhost::hostInterface(); }

bool inOutput(const LanglibChar* destination) {
    return g_output != nullptr && destination >= g_output && destination < g_output + g_outputCapacity;
}

// Units of the display buffer from destination to its end.
size_t roomFrom(const LanglibChar* destination) {
    return static_cast<size_t>(g_output + g_outputCapacity - destination);
}

void checkToken(int tokenId) {
    if (tokenId < 0 || tokenId >= LANGLIB_TOKEN_COUNT) fail("token id outside 0-405", tokenId);
}

int LANGLIB_CALL answerNegligible(const Distance*) {
    if (g_answers == nullptr || g_answers->empty()) return 0;
    return ((*g_answers)[g_answerPosition++ % g_answers->size()] & 1) != 0 ? 1 : 0;
}

int LANGLIB_CALL checkedIsDistanceNegligible(const Distance* distance) {
    return base().isDistanceNegligible(distance);
}
int LANGLIB_CALL checkedIsTtsVoice() { return base().isTtsVoice(); }
int LANGLIB_CALL checkedAddToken(TokenList* list, int tokenId) {
    checkToken(tokenId);
    return base().addToken(list, tokenId);
}
void LANGLIB_CALL checkedAddText(TokenList* list, const LanglibChar* text) { base().addText(list, text); }
void LANGLIB_CALL checkedAddPause(TokenList* list, int length) { base().addPause(list, length); }
void LANGLIB_CALL checkedSetTokenCount(TokenList* list, int count) { base().setTokenCount(list, count); }
int LANGLIB_CALL checkedGetToken(TokenList* list, int index) { return base().getToken(list, index); }
int LANGLIB_CALL checkedGetTokenCount(TokenList* list) { return base().getTokenCount(list); }
void LANGLIB_CALL checkedSetToken(TokenList* list, int index, int tokenId) {
    checkToken(tokenId);
    base().setToken(list, index, tokenId);
}
void LANGLIB_CALL checkedStrCat(LanglibChar* destination, const LanglibChar* source) {
    if (inOutput(destination)) {
        const size_t room = roomFrom(destination);
        const size_t have = fuzzinput::textLength(destination, room);
        if (have >= room) fail("strCat onto a display text with no terminator", static_cast<long>(room));
        const size_t add = fuzzinput::textLength(source, SIZE_MAX);
        if (have + add + 1 > room) fail("strCat past the display capacity", static_cast<long>(have + add + 1));
    }
    base().strCat(destination, source);
}
void LANGLIB_CALL checkedStrCopy(LanglibChar* destination, const LanglibChar* source) {
    if (inOutput(destination)) {
        const size_t need = fuzzinput::textLength(source, SIZE_MAX) + 1;
        if (need > roomFrom(destination)) fail("strCopy past the display capacity", static_cast<long>(need));
    }
    base().strCopy(destination, source);
}
unsigned LANGLIB_CALL checkedStrLength(const LanglibChar* text) { return base().strLength(text); }
int LANGLIB_CALL checkedStrCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity) {
    if (inOutput(destination) && capacity > roomFrom(destination)) {
        fail("strCatBounded with a capacity beyond the display buffer", static_cast<long>(capacity));
    }
    return base().strCatBounded(destination, source, capacity);
}
LanglibChar LANGLIB_CALL checkedToUpper(LanglibChar c) { return base().toUpper(c); }
LanglibChar LANGLIB_CALL checkedToLower(LanglibChar c) { return base().toLower(c); }
void LANGLIB_CALL checkedNumberToText(unsigned value, LanglibChar* buffer) {
    if (inOutput(buffer) && roomFrom(buffer) < 11) fail("numberToText past the display capacity", 11);
    base().numberToText(value, buffer);
}
void LANGLIB_CALL checkedReserved() { fail("the reserved slot was called", 16); }

const HostInterface kCheckingHost = {
    checkedIsDistanceNegligible, checkedIsTtsVoice, checkedAddToken, checkedAddText, checkedAddPause,
    checkedSetTokenCount, checkedGetToken, checkedGetTokenCount, checkedSetToken, checkedStrCat,
    checkedStrCopy, checkedStrLength, checkedStrCatBounded, checkedToUpper, checkedToLower,
    checkedNumberToText, checkedReserved,
};

// --- one call and what it left ----------------------------------------------------

struct Outcome {
    long result = 0;
    std::vector<subhost::Item> items;
    std::u16string texts;  // the list's text pool, as far as used
    std::vector<LanglibChar> display;
};

// A fresh host state for the call: voice, answers from the first, an empty list and the
// caller's buffer (exactly `capacity` units, so that ASan sees a write past it).
Outcome callOnce(const Input& in, TokenList* list) {
    subhost::resetHost();
    subhost::settings().ttsVoice = in.ttsVoice;
    subhost::settings().negligible = subhost::Negligible::Custom;
    subhost::settings().custom = answerNegligible;
    g_answers = &in.negligibleAnswers;
    g_answerPosition = 0;
    subhost::clearList(list);

    std::unique_ptr<LanglibChar[]> display(new LanglibChar[in.capacity]);
    if (in.capacity > 0) std::memcpy(display.get(), in.initialText, in.capacity * sizeof(LanglibChar));
    g_output = display.get();
    g_outputCapacity = in.capacity;

    Outcome out;
    const GuideInstruction* records = in.records.empty() ? nullptr : in.records.data();
    switch (in.exportId) {
        case fuzzinput::kInit:
            if (in.initNull & 1) {
                if (langlib_init(nullptr) != 0) fail("langlib_init(null) did not return 0", 0);
            }
            out.result = langlib_init(&kCheckingHost);
            if (out.result != 1) fail("langlib_init did not bind", out.result);
            // Still bound to the checking host: a token is appended through it.
            if (langlib_characterAsTokens(list, u'7') != 1) fail("not bound after langlib_init", 0);
            break;
        case fuzzinput::kGrammarInfo: {
            GrammarInfo info;
            std::memset(&info, 0xA5, sizeof info);
            if (langlib_getGrammarInfo(&info) != &info) fail("grammar info returned another pointer", 0);
            if (info.grammarId != LANGLIB_GRAMMAR_ID || info.grammarRevision != LANGLIB_GRAMMAR_REVISION ||
                info.speechFileId != LANGLIB_SPEECH_FILE_ID ||
                info.reserved != 0) {
                fail("grammar info", info.grammarId);
            }
            out.result = 1;
            break;
        }
        case fuzzinput::kSpeechFileCompatible:
            out.result = langlib_isSpeechFileCompatible(in.speechFileId, in.grammarId);
            if (out.result != ((in.speechFileId == LANGLIB_SPEECH_FILE_ID && in.grammarId == LANGLIB_GRAMMAR_ID) ? 1 : 0)) {
                fail("speech file check", out.result);
            }
            break;
        case fuzzinput::kTokenAsText:
            out.result = langlib_tokenAsText(display.get(), in.tokenId, in.capacity);
            break;
        case fuzzinput::kCharacterAsTokens:
            out.result = langlib_characterAsTokens(list, in.character);
            break;
        case fuzzinput::kGuideAsTokens:
            out.result = langlib_guideInstructionsAsTokens(list, records, in.recordCount);
            break;
        case fuzzinput::kTrafficAsTokens:
            out.result = langlib_trafficInstructionAsTokens(list, &in.traffic);
            break;
        case fuzzinput::kSafetyAsTokens:
            out.result = langlib_safetyAlertAsTokens(list, &in.safety);
            break;
        case fuzzinput::kGuideAsText:
            out.result = langlib_guideInstructionsAsText(records, static_cast<int>(in.recordCount),
                                                         display.get(), in.capacity);
            break;
        case fuzzinput::kPhraseAsText: {
            const LanglibChar* place = in.place;
            const Phrase phrase{in.phraseType, in.phraseParam, &place};
            out.result = langlib_phraseAsText(&phrase, display.get(), in.capacity);
            break;
        }
        case fuzzinput::kCountryNameAsText:
            out.result = langlib_countryNameAsText(in.countryCode, display.get(), in.capacity);
            break;
        default: break;
    }
    g_output = nullptr;
    g_outputCapacity = 0;
    g_answers = nullptr;

    for (int i = 0; i < list->count; ++i) {
        const subhost::Item& item = list->items[i];
        if (item.kind == subhost::ItemKind::Token) checkToken(item.value);
        out.items.push_back(item);
    }
    out.texts.assign(list->text, static_cast<size_t>(list->textUsed));
    if (in.capacity > 0 && fuzzinput::textLength(display.get(), in.capacity) >= in.capacity) {
        fail("display text not terminated within its capacity", in.capacity);
    }
    out.display.assign(display.get(), display.get() + in.capacity);
    return out;
}

bool sameItems(const Outcome& a, const Outcome& b) {
    if (a.items.size() != b.items.size() || a.texts != b.texts) return false;
    for (size_t i = 0; i < a.items.size(); ++i) {
        const subhost::Item& x = a.items[i];
        const subhost::Item& y = b.items[i];
        if (x.kind != y.kind || x.value != y.value || x.textOffset != y.textOffset ||
            x.textLength != y.textLength) {
            return false;
        }
    }
    return true;
}

TokenList* g_list = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_list = subhost::newList().release();
    langlib_init(&kCheckingHost);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in;
    fuzzinput::Reader reader{data, size};
    fuzzinput::input(reader, in);

    const Outcome first = callOnce(in, g_list);
    const Outcome second = callOnce(in, g_list);
    if (first.result != second.result) fail("a second identical call gave another result", second.result);
    if (!sameItems(first, second)) fail("a second identical call gave other items", second.result);
    if (first.display != second.display) fail("a second identical call gave another text", second.result);
    return 0;
}
