// libFuzzer harness: every export with arbitrary records, through a host that checks what
// the module does with it and, in its hostile mode, misbehaves as the input says. A failed
// check prints what went wrong and aborts, which the fuzzer reports as a crash with the
// input that caused it.
//
// The hostile host refuses tokens or has a full list at any point, misreports its item
// count (off by one, negative, INT_MIN, INT_MAX), answers the voice and the distance
// questions with any value and differently each time it is asked, maps characters to any
// value (the terminator included), and appends less than asked with strCatBounded or
// reports its result falsely. Before the call the list may hold items of the host's own.
//
// Checked on every call: each token id is within the vocabulary; no callback is asked to
// write past the caller's display buffer; a display text is terminated within its
// capacity; the host's items from before the call are unchanged (but for the last one
// taking its end-of-utterance form); every setToken gives a token its end-of-utterance
// form; no count is asked of setTokenCount below the list's count before the call or
// above its count now; a call makes a bounded number of callbacks; every callback comes
// through the table bound last, none at all while nothing is bound; the records and the
// texts they point to are unchanged; and the same call made again gives the same result,
// items and text. With an honest host and a recorded voice the end-of-utterance form
// lands on the last token of the call, or on the host's last item when the call said no
// word. Every record, text and buffer sits at the end of an allocation of its own, so
// that the sanitizers see a read or write past it.
//
// The list the call leaves is then rendered by the host core as the WebAssembly build does
// (the readable text, the speakable text and SSML, from the vocabulary's texts kept once),
// into a buffer of its size and into one that is too small: the small one holds the start
// of the whole, and nothing is written past either.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "host_core.h"
#include "interface/host_table.h"
#include "speech.h"
#include "substitute_host.h"
#include "vocabulary/vocabulary.h"

namespace {

using fuzzinput::Input;

[[noreturn]] void fail(const char* what, long value) {
    std::fprintf(stderr, "fuzz check failed: %s (%ld)\n", what, value);
    std::fflush(stderr);
    std::abort();
}

// Callbacks one call may make: plenty for every record the module speaks, far too few for
// a loop whose length a host's answer decides.
constexpr long kCallbacksPerCall = 200;
constexpr long kCallbacksPerRecord = 100;

// --- the state of the current call ----------------------------------------------------

struct CallState {
    const fuzzinput::Host* host = nullptr;
    TokenList* list = nullptr;
    int itemsBefore = 0;        // the list's count when the call began
    int room = 0;               // items the list still takes
    bool countLied = false;     // getTokenCount has answered other than the truth
    long callbacks = 0;
    long callbackBudget = 0;
    int setTokens = 0;
    int setTokenIndex = -1;     // the last setToken: where, and the token it replaced
    int replacedToken = -1;
    // The caller's display buffer, for the bounds of writes into it.
    const LanglibChar* output = nullptr;
    unsigned outputCapacity = 0;
    // Positions in the host's answer lists.
    size_t voice = 0, negligible = 0, token = 0, lie = 0, caseAnswer = 0, bounded = 0;
};

CallState g_call;
// The table the module should be using: 0 none, 1 table A, 2 table B.
int g_boundTag = 0;

bool hostile() { return g_call.host != nullptr && g_call.host->hostile(); }

template <typename T>
const T* nextAnswer(const std::vector<T>& answers, size_t& position) {
    if (answers.empty()) return nullptr;
    return &answers[position++ % answers.size()];
}

bool inOutput(const LanglibChar* destination) {
    return g_call.output != nullptr && destination >= g_call.output &&
           destination < g_call.output + g_call.outputCapacity;
}

// Units of the display buffer from destination to its end, by the caller's capacity.
size_t roomFrom(const LanglibChar* destination) {
    return static_cast<size_t>(g_call.output + g_call.outputCapacity - destination);
}

void checkToken(int tokenId) {
    if (tokenId < 0 || tokenId >= LANGLIB_TOKEN_COUNT) fail("token id outside 0-405", tokenId);
}

// Every callback: through the table bound last, and within the call's budget.
void enter(int tag, int slot) {
    if (tag != g_boundTag) fail(g_boundTag == 0 ? "a callback while nothing is bound" : "a callback through a table no longer bound", slot);
    if (++g_call.callbacks > g_call.callbackBudget) fail("too many callbacks in one call", g_call.callbacks);
}

// Whether the list takes one more item; a full list drops it.
bool listTakes() {
    if (g_call.room <= 0) return false;
    if (g_call.list->count >= subhost::kMaxItems) {
        if (!hostile()) fail("the list overflowed", g_call.list->count);
        return false;
    }
    --g_call.room;
    return true;
}

const HostInterface& base() { return subhost::hostInterface(); }

// --- what the host answers ---------------------------------------------------------------

int hostNegligible(const Distance*) {
    const uint8_t* answer = nextAnswer(g_call.host->negligibleAnswers, g_call.negligible);
    if (answer == nullptr) return 0;
    return hostile() ? fuzzinput::hostileInt(*answer) : (*answer & 1);
}

int hostTtsVoice() {
    if (!hostile()) return g_call.host->ttsVoice() ? 1 : 0;
    const uint8_t* answer = nextAnswer(g_call.host->voiceAnswers, g_call.voice);
    return answer == nullptr ? 0 : fuzzinput::hostileInt(*answer);
}

int hostAddToken(TokenList* list, int tokenId) {
    checkToken(tokenId);
    const uint8_t* answer = hostile() ? nextAnswer(g_call.host->tokenAnswers, g_call.token) : nullptr;
    if (answer != nullptr && (*answer & 1) != 0) return 0;  // refused
    if (!listTakes()) return 0;
    base().addToken(list, tokenId);
    if (answer == nullptr || (*answer >> 1) == 0) return 1;
    return fuzzinput::hostileInt(static_cast<uint8_t>(*answer >> 1));
}

void hostAddText(TokenList* list, const LanglibChar* text) {
    if (listTakes()) base().addText(list, text);
}

void hostAddPause(TokenList* list, int length) {
    if (listTakes()) base().addPause(list, length);
}

void hostSetTokenCount(TokenList* list, int count) {
    if (count < g_call.itemsBefore) fail("setTokenCount below the list's count before the call", count);
    if (count > list->count) fail("setTokenCount above the list's count", count);
    base().setTokenCount(list, count);
}

int hostGetToken(TokenList* list, int index) {
    if (index >= 0 && index < list->count) return base().getToken(list, index);
    if (!g_call.countLied) fail("getToken outside the list", index);
    return subhost::kTextItemValue;  // the host finds no token where it said there was an item
}

int hostGetTokenCount(TokenList* list) {
    const uint8_t* lie = hostile() ? nextAnswer(g_call.host->countLies, g_call.lie) : nullptr;
    const int64_t count = list->count;
    int64_t answer = count;
    switch (lie == nullptr ? fuzzinput::kTruth : *lie % fuzzinput::kLieCount) {
        case fuzzinput::kOneMore: answer = count + 1; break;
        case fuzzinput::kOneLess: answer = count - 1; break;
        case fuzzinput::kMuchLess: answer = count - 1000; break;
        case fuzzinput::kMinimum: answer = INT32_MIN; break;
        case fuzzinput::kMaximum: answer = INT32_MAX; break;
        case fuzzinput::kZero: answer = 0; break;
        case fuzzinput::kMuchMore: answer = count + 1000; break;
        default: break;
    }
    if (answer != count) g_call.countLied = true;
    return static_cast<int>(answer);
}

void hostSetToken(TokenList* list, int index, int tokenId) {
    checkToken(tokenId);
    if (index < 0 || index >= list->count) fail("setToken outside the list", index);
    const subhost::Item& item = list->items[index];
    if (!g_call.countLied) {
        for (int i = index + 1; i < list->count; ++i) {
            if (list->items[i].kind == subhost::ItemKind::Token) fail("setToken on a token before the last", index);
        }
    }
    if (item.kind != subhost::ItemKind::Token) fail("setToken on an item that is not a token", index);
    if (finnish::finalFormOf(item.value) != tokenId) fail("setToken that is not an end-of-utterance form", tokenId);
    ++g_call.setTokens;
    g_call.setTokenIndex = index;
    g_call.replacedToken = item.value;
    base().setToken(list, index, tokenId);
}

void hostStrCat(LanglibChar* destination, const LanglibChar* source) {
    if (inOutput(destination)) {
        const size_t room = roomFrom(destination);
        const size_t have = fuzzinput::textLength(destination, room);
        if (have >= room) fail("strCat onto a display text with no terminator", static_cast<long>(room));
        const size_t add = fuzzinput::textLength(source, SIZE_MAX);
        if (have + add + 1 > room) fail("strCat past the display capacity", static_cast<long>(have + add + 1));
    }
    base().strCat(destination, source);
}

void hostStrCopy(LanglibChar* destination, const LanglibChar* source) {
    if (inOutput(destination)) {
        const size_t need = fuzzinput::textLength(source, SIZE_MAX) + 1;
        if (need > roomFrom(destination)) fail("strCopy past the display capacity", static_cast<long>(need));
    }
    base().strCopy(destination, source);
}

int hostStrCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity) {
    if (inOutput(destination) && capacity > roomFrom(destination)) {
        fail("strCatBounded with a capacity beyond the display buffer", static_cast<long>(capacity));
    }
    const uint8_t* answer = hostile() ? nextAnswer(g_call.host->boundedAnswers, g_call.bounded) : nullptr;
    if (answer == nullptr) return base().strCatBounded(destination, source, capacity);
    // Appends fewer units than fit, terminated, and answers as the input says.
    int result = 0;
    if (capacity > 0) {
        const size_t used = fuzzinput::textLength(destination, capacity);
        if (used < capacity) {
            const size_t fits = std::min<size_t>(fuzzinput::textLength(source, SIZE_MAX), capacity - 1 - used);
            const size_t fewer = (*answer & 0x0F) == 0x0F ? fits : (*answer & 0x0F);
            const size_t take = fits > fewer ? fits - fewer : 0;
            std::memmove(destination + used, source, take * sizeof(LanglibChar));
            destination[used + take] = 0;
            result = take == fuzzinput::textLength(source, SIZE_MAX) ? 1 : 0;
        }
    }
    return (*answer >> 4) == 0 ? result : fuzzinput::hostileInt(static_cast<uint8_t>(*answer >> 4));
}

LanglibChar hostCase(LanglibChar c, LanglibChar (*honest)(LanglibChar)) {
    const uint16_t* answer = hostile() ? nextAnswer(g_call.host->caseAnswers, g_call.caseAnswer) : nullptr;
    if (answer == nullptr || *answer == 0xFFFF) return honest(c);
    return *answer;
}

void hostNumberToText(unsigned value, LanglibChar* buffer) {
    if (inOutput(buffer) && roomFrom(buffer) < 11) fail("numberToText past the display capacity", 11);
    base().numberToText(value, buffer);
}

// --- two tables of the same host, told apart by their tag ----------------------------------

template <int Tag>
struct Table {
    static int LANGLIB_CALL isDistanceNegligible(const Distance* d) { enter(Tag, 0); return hostNegligible(d); }
    static int LANGLIB_CALL isTtsVoice() { enter(Tag, 1); return hostTtsVoice(); }
    static int LANGLIB_CALL addToken(TokenList* l, int id) { enter(Tag, 2); return hostAddToken(l, id); }
    static void LANGLIB_CALL addText(TokenList* l, const LanglibChar* t) { enter(Tag, 3); hostAddText(l, t); }
    static void LANGLIB_CALL addPause(TokenList* l, int n) { enter(Tag, 4); hostAddPause(l, n); }
    static void LANGLIB_CALL setTokenCount(TokenList* l, int n) { enter(Tag, 5); hostSetTokenCount(l, n); }
    static int LANGLIB_CALL getToken(TokenList* l, int i) { enter(Tag, 6); return hostGetToken(l, i); }
    static int LANGLIB_CALL getTokenCount(TokenList* l) { enter(Tag, 7); return hostGetTokenCount(l); }
    static void LANGLIB_CALL setToken(TokenList* l, int i, int id) { enter(Tag, 8); hostSetToken(l, i, id); }
    static void LANGLIB_CALL strCat(LanglibChar* d, const LanglibChar* s) { enter(Tag, 9); hostStrCat(d, s); }
    static void LANGLIB_CALL strCopy(LanglibChar* d, const LanglibChar* s) { enter(Tag, 10); hostStrCopy(d, s); }
    static unsigned LANGLIB_CALL strLength(const LanglibChar* t) { enter(Tag, 11); return base().strLength(t); }
    static int LANGLIB_CALL strCatBounded(LanglibChar* d, const LanglibChar* s, unsigned n) {
        enter(Tag, 12);
        return hostStrCatBounded(d, s, n);
    }
    static LanglibChar LANGLIB_CALL toUpper(LanglibChar c) { enter(Tag, 13); return hostCase(c, subhost::upperCase); }
    static LanglibChar LANGLIB_CALL toLower(LanglibChar c) { enter(Tag, 14); return hostCase(c, subhost::lowerCase); }
    static void LANGLIB_CALL numberToText(unsigned v, LanglibChar* b) { enter(Tag, 15); hostNumberToText(v, b); }
    static void LANGLIB_CALL reserved() { fail("the reserved slot was called", 16); }

#define FUZZ_SLOT(index, name, result, parameters) name,
    static constexpr HostInterface kInterface = {LANGLIB_FOR_EACH_SLOT(FUZZ_SLOT)};
#undef FUZZ_SLOT
};

constexpr int kTagA = 1;
constexpr int kTagB = 2;
constexpr int kTrapTag = -1;  // never bound: a call through it fails

// The table handed to langlib_init. Overwritten by the traps once bound, so that a module
// that kept the host's table instead of copying it fails.
HostInterface g_handedOver;

int bind(const HostInterface* table, int tag) {
    if (table == nullptr) return langlib_init(nullptr);
    g_handedOver = *table;
    const int result = langlib_init(&g_handedOver);
    g_handedOver = Table<kTrapTag>::kInterface;
    if (result == 1) g_boundTag = tag;
    return result;
}

const HostInterface* tableOf(int tag) { return tag == kTagA ? &Table<kTagA>::kInterface : &Table<kTagB>::kInterface; }

void setBinding(fuzzinput::Binding binding) {
    finnish::unbindHost();
    g_boundTag = 0;
    switch (binding) {
        case fuzzinput::kBoundToA: bind(tableOf(kTagA), kTagA); break;
        case fuzzinput::kReboundToB:
            bind(tableOf(kTagA), kTagA);
            bind(tableOf(kTagB), kTagB);
            break;
        case fuzzinput::kUnbound: break;
        case fuzzinput::kNullAfterA:
            bind(tableOf(kTagA), kTagA);
            if (bind(nullptr, 0) != 0) fail("langlib_init(null) did not return 0", 0);
            break;
        case fuzzinput::kNullUnbound:
            if (bind(nullptr, 0) != 0) fail("langlib_init(null) did not return 0", 0);
            break;
    }
}

// --- records where the sanitizers see past them -------------------------------------------

template <typename T>
std::unique_ptr<T[]> copyOf(const T* source, size_t n) {
    std::unique_ptr<T[]> copy(new T[n]);
    std::memcpy(copy.get(), source, n * sizeof(T));
    return copy;
}

std::unique_ptr<LanglibChar[]> textCopy(const LanglibChar* text) {
    return copyOf(text, fuzzinput::textLength(text, SIZE_MAX) + 1);
}

// Everything the call reads from its caller, each in an allocation of its own, with a
// snapshot of its bytes to tell that it was left as it was.
struct Placed {
    std::unique_ptr<GuideInstruction[]> records;
    size_t recordCount = 0;
    std::vector<std::unique_ptr<LanglibChar[]>> texts;
    std::vector<size_t> textUnits;
    std::unique_ptr<TrafficInstruction[]> traffic;
    std::unique_ptr<SafetyAlert[]> safety;
    std::unique_ptr<Phrase[]> phrase;
    std::unique_ptr<const LanglibChar*[]> placeRef;
    std::vector<uint8_t> snapshot;

    const LanglibChar* keepText(const LanglibChar* text) {
        texts.push_back(textCopy(text));
        textUnits.push_back(fuzzinput::textLength(text, SIZE_MAX) + 1);
        return texts.back().get();
    }

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        auto add = [&out](const void* p, size_t n) {
            const uint8_t* b = static_cast<const uint8_t*>(p);
            out.insert(out.end(), b, b + n);
        };
        if (records) add(records.get(), recordCount * sizeof(GuideInstruction));
        for (size_t i = 0; i < texts.size(); ++i) add(texts[i].get(), textUnits[i] * sizeof(LanglibChar));
        if (traffic) add(traffic.get(), sizeof(TrafficInstruction));
        if (safety) add(safety.get(), sizeof(SafetyAlert));
        if (phrase) add(phrase.get(), sizeof(Phrase));
        if (placeRef) add(placeRef.get(), sizeof(const LanglibChar*));
        return out;
    }
};

void place(const Input& in, Placed& p) {
    if (in.exportId == fuzzinput::kGuideAsTokens || in.exportId == fuzzinput::kGuideAsText) {
        p.recordCount = in.records.size();
        p.records = copyOf(in.records.data(), p.recordCount);
        for (size_t i = 0; i < p.recordCount; ++i) {
            p.records[i].landmark.name = p.keepText(in.records[i].landmark.name);
            p.records[i].landmark.label = p.keepText(in.records[i].landmark.label);
        }
    }
    if (in.exportId == fuzzinput::kTrafficAsTokens) p.traffic = copyOf(&in.traffic, 1);
    if (in.exportId == fuzzinput::kSafetyAsTokens) p.safety = copyOf(&in.safety, 1);
    if (in.exportId == fuzzinput::kPhraseAsText) {
        const LanglibChar* name = p.keepText(in.place);
        p.placeRef = copyOf(&name, 1);
        const Phrase phrase{in.phraseType, in.phraseParam, p.placeRef.get()};
        p.phrase = copyOf(&phrase, 1);
    }
    p.snapshot = p.bytes();
}

// --- one call and what it left ------------------------------------------------------------

struct Outcome {
    long result = 0;
    std::vector<subhost::Item> items;
    std::u16string texts;  // the list's text pool, as far as used
    std::vector<LanglibChar> display;
};

bool sameItem(const subhost::Item& x, const subhost::Item& y) {
    return x.kind == y.kind && x.value == y.value && x.textOffset == y.textOffset && x.textLength == y.textLength;
}

bool needsHost(uint8_t exportId) {
    return exportId != fuzzinput::kInit && exportId != fuzzinput::kGrammarInfo &&
           exportId != fuzzinput::kSpeechFileCompatible;
}

// Whether the export closes its utterance with the end-of-utterance form.
bool closesUtterance(const Input& in) {
    if (in.exportId == fuzzinput::kTrafficAsTokens) return true;
    if (in.exportId != fuzzinput::kGuideAsTokens) return false;
    const uint32_t type = in.records[0].instructionType;
    return type != INSTRUCTION_ANNOUNCEMENT && (type < INSTRUCTION_GPS_LOST || type > INSTRUCTION_VOLUME_CHANGED);
}

// With an honest host and a recorded voice: the form lands where the walk back from the
// end, over free text and pauses (at most 17 items), finds the first token.
void checkFinalForm(const Input& in, const TokenList* list, long result) {
    std::vector<subhost::Item> spoken(list->items, list->items + list->count);
    if (g_call.setTokens > 0) spoken[static_cast<size_t>(g_call.setTokenIndex)].value = g_call.replacedToken;
    int expectedIndex = -1;
    int expectedResult = 1;
    for (int i = list->count - 1; i >= std::max(list->count - 17, 0); --i) {
        if (spoken[static_cast<size_t>(i)].kind != subhost::ItemKind::Token) continue;
        if (finnish::finalFormOf(spoken[static_cast<size_t>(i)].value) >= 0) {
            expectedIndex = i;
        } else {
            expectedResult = 0;
        }
        break;
    }
    if (in.host.ttsVoice()) {
        expectedIndex = -1;
        expectedResult = 1;
    }
    if (result != expectedResult) fail("end-of-utterance result", result);
    if ((expectedIndex < 0) != (g_call.setTokens == 0)) fail("end-of-utterance form missing or extra", expectedIndex);
    if (expectedIndex >= 0 && g_call.setTokenIndex != expectedIndex) fail("end-of-utterance form misplaced", g_call.setTokenIndex);
}

long callExport(const Input& in, const Placed& p, TokenList* list, LanglibChar* display) {
    switch (in.exportId) {
        case fuzzinput::kInit: {
            const int before = g_boundTag;
            const uint8_t which = in.initTable % 3;
            const int tag = which == fuzzinput::kInitA ? kTagA : kTagB;
            const int result = bind(which == fuzzinput::kInitNull ? nullptr : tableOf(tag), tag);
            if (result != (which == fuzzinput::kInitNull ? 0 : 1)) fail("langlib_init result", result);
            if (which == fuzzinput::kInitNull && g_boundTag != before) fail("a null table changed the binding", 0);
            // Bound as it should be: a token goes through the table bound last, or, with
            // nothing bound, no callback at all.
            const int spoken = langlib_characterAsTokens(list, u'7');
            if (spoken != (g_boundTag != 0 ? 1 : 0)) fail("not bound as langlib_init said", spoken);
            return result;
        }
        case fuzzinput::kGrammarInfo: {
            std::unique_ptr<GrammarInfo[]> info(new GrammarInfo[1]);
            std::memset(info.get(), 0xA5, sizeof(GrammarInfo));
            if (langlib_getGrammarInfo(info.get()) != info.get()) fail("grammar info returned another pointer", 0);
            if (info[0].grammarId != LANGLIB_GRAMMAR_ID || info[0].grammarRevision != LANGLIB_GRAMMAR_REVISION ||
                info[0].speechFileId != LANGLIB_SPEECH_FILE_ID || info[0].reserved != 0) {
                fail("grammar info", info[0].grammarId);
            }
            return 1;
        }
        case fuzzinput::kSpeechFileCompatible: {
            const int result = langlib_isSpeechFileCompatible(in.speechFileId, in.grammarId);
            if (result != ((in.speechFileId == LANGLIB_SPEECH_FILE_ID && in.grammarId == LANGLIB_GRAMMAR_ID) ? 1 : 0)) {
                fail("speech file check", result);
            }
            return result;
        }
        case fuzzinput::kTokenAsText: return langlib_tokenAsText(display, in.tokenId, in.capacity);
        case fuzzinput::kCharacterAsTokens: return langlib_characterAsTokens(list, in.character);
        case fuzzinput::kGuideAsTokens: return langlib_guideInstructionsAsTokens(list, p.records.get(), in.recordCount);
        case fuzzinput::kTrafficAsTokens: return langlib_trafficInstructionAsTokens(list, p.traffic.get());
        case fuzzinput::kSafetyAsTokens: return langlib_safetyAlertAsTokens(list, p.safety.get());
        case fuzzinput::kGuideAsText:
            return langlib_guideInstructionsAsText(p.records.get(), static_cast<int>(in.recordCount), display,
                                                   in.capacity);
        case fuzzinput::kPhraseAsText: return langlib_phraseAsText(p.phrase.get(), display, in.capacity);
        case fuzzinput::kCountryNameAsText: return langlib_countryNameAsText(in.countryCode, display, in.capacity);
        default: return 0;
    }
}

// The host's own items, put in the list as the host would before asking for more.
void fillHostItems(const fuzzinput::Host& host, TokenList* list) {
    for (const fuzzinput::HostItem& item : host.items) {
        switch (item.kind) {
            case fuzzinput::kHostToken: base().addToken(list, item.value); break;
            case fuzzinput::kHostPause: base().addPause(list, item.value); break;
            default: base().addText(list, item.textPointer); break;
        }
    }
}

Outcome callOnce(const Input& in, TokenList* list) {
    subhost::resetHost();
    subhost::clearList(list);
    fillHostItems(in.host, list);
    const std::vector<subhost::Item> hostItems(list->items, list->items + list->count);
    const std::u16string hostTexts(list->text, static_cast<size_t>(list->textUsed));

    Placed placed;
    place(in, placed);

    // The caller's buffer: exactly `capacity` units (up to kMaxBufferUnits), holding the
    // input's text and stale units after it.
    const size_t units = std::min<size_t>(in.capacity, fuzzinput::kMaxBufferUnits);
    std::unique_ptr<LanglibChar[]> display(new LanglibChar[units]);
    const size_t initial = std::min<size_t>(units, fuzzinput::kMaxInitialText + 1);
    if (initial > 0) std::memcpy(display.get(), in.initialText, initial * sizeof(LanglibChar));
    for (size_t i = initial; i < units; ++i) display[i] = 0x5555;
    const std::vector<LanglibChar> displayBefore(display.get(), display.get() + units);

    setBinding(fuzzinput::bindingOf(in.binding));
    const bool bound = g_boundTag != 0;

    g_call = CallState{};
    g_call.host = &in.host;
    g_call.list = list;
    g_call.itemsBefore = list->count;
    g_call.room = in.host.room == fuzzinput::kUnlimitedRoom ? INT_MAX : in.host.room;
    const long records = in.exportId == fuzzinput::kGuideAsTokens ? std::max<long>(in.recordCount, 1) : 1;
    g_call.callbackBudget = kCallbacksPerCall + kCallbacksPerRecord * records;
    g_call.output = display.get();
    g_call.outputCapacity = in.capacity;

    Outcome out;
    out.result = callExport(in, placed, list, display.get());
    const CallState call = g_call;
    g_call.output = nullptr;
    g_call.outputCapacity = 0;

    if (placed.bytes() != placed.snapshot) fail("the call changed a record or a text it points to", in.exportId);
    if (!bound && needsHost(in.exportId)) {
        if (out.result != 0) fail("an unbound module answered", out.result);
        if (list->count != static_cast<int>(hostItems.size())) fail("an unbound module appended", list->count);
    }
    // The host's items: unchanged, but for one token taking its end-of-utterance form.
    if (list->count < call.itemsBefore) fail("the host's items were cut", list->count);
    for (int i = 0; i < call.itemsBefore; ++i) {
        const subhost::Item& now = list->items[i];
        const subhost::Item& was = hostItems[static_cast<size_t>(i)];
        if (sameItem(now, was)) continue;
        if (was.kind == subhost::ItemKind::Token &&
            now.kind == subhost::ItemKind::Token && now.value == finnish::finalFormOf(was.value)) {
            continue;
        }
        fail("a host's item changed", i);
    }
    if (std::u16string(list->text, std::min<size_t>(hostTexts.size(), static_cast<size_t>(list->textUsed))) != hostTexts) {
        fail("a host's text changed", 0);
    }
    if (call.setTokens > 1) fail("more than one end-of-utterance form", call.setTokens);
    if (bound && !in.host.hostile() && closesUtterance(in)) checkFinalForm(in, list, out.result);
    if (!bound && units > 0 && std::vector<LanglibChar>(display.get(), display.get() + units) != displayBefore) {
        fail("an unbound module wrote the caller's text", 0);
    }

    for (int i = 0; i < list->count; ++i) {
        const subhost::Item& item = list->items[i];
        if (item.kind == subhost::ItemKind::Token) checkToken(item.value);
        out.items.push_back(item);
    }
    out.texts.assign(list->text, static_cast<size_t>(list->textUsed));
    if (in.capacity > 0 && fuzzinput::textLength(display.get(), units) >= std::min<size_t>(in.capacity, units)) {
        fail("display text not terminated within its capacity", in.capacity);
    }
    out.display.assign(display.get(), display.get() + units);
    return out;
}

bool sameItems(const Outcome& a, const Outcome& b) {
    return a.texts == b.texts && std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), sameItem);
}

TokenList* g_list = nullptr;

// The vocabulary's texts as the WebAssembly build keeps them: shown, and as the module gives them.
hostcore::TokenTexts g_shownTokens;
hostcore::TokenTexts g_moduleTokens;

speech::Piece pieceAt(const void* list, uint32_t index) {
    const auto* l = static_cast<const TokenList*>(list);
    const subhost::Item& item = l->items[index];
    switch (item.kind) {
        case subhost::ItemKind::Token:
            if (!g_moduleTokens.given[item.value]) return {speech::PieceKind::Token, item.value, nullptr, 0};
            return {speech::PieceKind::Token, item.value, g_moduleTokens.text(item.value), g_moduleTokens.length(item.value)};
        case subhost::ItemKind::Pause: return {speech::PieceKind::Pause, item.value, nullptr, 0};
        case subhost::ItemKind::Text: break;
    }
    return {speech::PieceKind::Text, 0, l->text + item.textOffset, item.textLength};
}

int LANGLIB_CALL keptTokenText(LanglibChar* text, unsigned id, unsigned capacity) {
    return hostcore::appendTokenText(g_moduleTokens, text, id, capacity);
}

// The list through the host core's renderers, whole and cut (see the top of the file).
void renderThroughCore(const TokenList* list, const Input& in) {
    const hostcore::TokenSource tokens{&g_shownTokens, nullptr};
    const size_t whole = static_cast<size_t>(list->textUsed) + static_cast<size_t>(list->count) * hostcore::kTokenTextCapacity + 1;
    std::unique_ptr<char16_t[]> units(new char16_t[whole]);
    hostcore::Output all{units.get(), whole, 0, false};
    hostcore::renderReadable(list, tokens, &all);
    if (all.cut) fail("the readable text was cut in a buffer of its size", static_cast<long>(all.length));
    const size_t room = all.length / 2;
    std::unique_ptr<char16_t[]> fewer(new char16_t[room + 1]);
    hostcore::Output part{fewer.get(), room, 0, false};
    hostcore::renderReadable(list, tokens, &part);
    // Cut at the buffer's end before the spaces it starts with go: at most `room` units.
    if (part.length > room || (room < all.length && !part.cut)) fail("a cut readable text", static_cast<long>(part.length));
    if (!std::equal(fewer.get(), fewer.get() + part.length, units.get())) fail("a cut readable text is not the start of the whole", 0);

    const speech::Items items{list, list->count > 0 ? static_cast<uint32_t>(list->count) : 0u, pieceAt};
    const speech::Name* names = nullptr;
    speech::Name found[24];
    uint32_t nameCount = 0;
    if (in.exportId == fuzzinput::kGuideAsTokens) {
        nameCount = speech::namesOf(in.records.data(), static_cast<uint32_t>(in.records.size()), found, 24);
        names = found;
    }
    for (int ssml = 0; ssml < 2; ++ssml) {
        const auto render = [&](char* out, uint32_t capacity) {
            return ssml ? speech::renderSsml(items, keptTokenText, names, nameCount, out, capacity)
                        : speech::renderSpeakable(items, keptTokenText, out, capacity);
        };
        const uint32_t size = render(nullptr, 0);
        std::unique_ptr<char[]> text(new char[size + 1]);
        if (render(text.get(), size + 1) != size || text[size] != 0) fail("a speech text of another size", size);
        const uint32_t cutRoom = size / 2 + 1;
        std::unique_ptr<char[]> cut(new char[cutRoom]);
        if (render(cut.get(), cutRoom) != size) fail("a cut speech text of another size", size);
        const size_t cutLength = std::strlen(cut.get());
        if (cutLength >= cutRoom || std::memcmp(cut.get(), text.get(), cutLength) != 0) fail("a cut speech text", size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_list = subhost::newList().release();
    langlib_init(&hostcore::hostInterface());
    hostcore::loadTokenTexts(&g_shownTokens, langlib_tokenAsText);
    hostcore::loadModuleTokenTexts(&g_moduleTokens, langlib_tokenAsText);
    finnish::unbindHost();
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
    renderThroughCore(g_list, in);
    return 0;
}
