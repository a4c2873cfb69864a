// The host core: what a navigation host does for the module, written once and compiled into
// the substitute host (tests, finnish-say) and into finnish.wasm. The token list with its item
// count at byte offset 128, the seventeen callbacks, the host's settings (voice, which
// distances are negligible), the case maps, the metres of a distance, and the readable
// renderer of a finished utterance; the speakable text and SSML are rendered by speech.h.
//
// Freestanding: no allocation, no exceptions, nothing of the C or C++ library beyond
// <stddef.h> and <stdint.h>. A callback never writes outside the list or the buffer it is
// given, whatever the module asks; what a correct module never does (a token id outside the
// vocabulary, an index outside the list, a full list, the reserved slot) is kept as the
// state's fault, for a checking layer to report, and the call does nothing harmful.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <finnish/langlib.h>

namespace hostcore {

enum class ItemKind : uint32_t { Token = 0, Text = 1, Pause = 2 };

// One item of the list, four 32-bit words (read as such by the JavaScript package).
struct Item {
    ItemKind kind;
    int32_t value;        // token id, or pause length
    uint32_t textOffset;  // text items: where in the list's text pool, in units
    uint32_t textLength;
};
static_assert(sizeof(Item) == 16, "an item is four words");

constexpr int kMaxItems = 1024;
constexpr int kTextPoolUnits = 65536;

// Values getToken reports for items that are not tokens.
constexpr int kTextItemValue = -1;
constexpr int kPauseItemValue = -2;

}  // namespace hostcore

// The host's list. The module reads one field directly: the item count at byte offset 128.
struct TokenList {
    char16_t label[64];  // bytes 0 to 127: the host's own header
    int32_t count;       // byte offset 128
    int32_t textUsed;
    hostcore::Item items[hostcore::kMaxItems];
    char16_t text[hostcore::kTextPoolUnits];
};

namespace hostcore {

static_assert(offsetof(TokenList, count) == LANGLIB_TOKEN_LIST_COUNT_OFFSET,
              "the module reads the item count at byte offset 128");

// An empty list.
void clearList(TokenList* list);

// How isDistanceNegligible answers.
enum class Negligible : uint32_t {
    Never,      // every distance is spoken
    Always,     // no distance is spoken
    Threshold,  // negligible below thresholdMetres (converted from the record's unit)
    Script,     // answers taken in turn from script (cycling), '1' negligible, '0' not
    Custom,     // custom(distance)
};

// The answers of Negligible::Script, '0' and '1', in a fixed array (trivially destructible,
// so that it can be kept per thread). More answers than it holds are cut, and it says so.
class AnswerScript {
public:
    static constexpr size_t kCapacity = 1024;
    constexpr AnswerScript() = default;
    constexpr AnswerScript(const char* answers) {
        while (answers[length_] != 0 && length_ < kCapacity) {
            answers_[length_] = answers[length_];
            ++length_;
        }
        cut_ = answers[length_] != 0;
    }
    AnswerScript& operator=(const char* answers);
    // Any text with data() and size() (std::string, std::string_view).
    template <typename Text>
    AnswerScript& operator=(const Text& answers) {
        assign(answers.data(), answers.size());
        return *this;
    }
    AnswerScript& operator+=(char answer);
    void assign(const char* answers, size_t length);
    void clear() { length_ = 0, cut_ = false; }
    bool empty() const { return length_ == 0; }
    size_t size() const { return length_; }
    // Whether more answers were given than it holds.
    bool cut() const { return cut_; }
    char operator[](size_t i) const { return answers_[i]; }

private:
    char answers_[kCapacity] = {};
    size_t length_ = 0;
    bool cut_ = false;
};

struct Settings {
    bool ttsVoice = false;
    Negligible negligible = Negligible::Never;
    double thresholdMetres = 50.0;
    AnswerScript script = "0";
    int (*custom)(const Distance*) = nullptr;
    // A distance the host was not given (a route's depart has none): negligible whatever
    // the rule, so that it is never spoken. Compared by address; null for none.
    const Distance* missingDistance = nullptr;
};

// What a correct module never does, kept as the first such call of an utterance.
enum class Fault : uint32_t {
    None,
    TokenOutsideVocabulary,  // addToken or setToken with an id outside 0..405
    ListFull,                // an item appended to a full list
    TextPoolFull,            // a text that does not fit the list's pool
    PauseOfNoLength,         // addPause with a length of 0 or less
    CountOutsideList,        // setTokenCount beyond the list
    GetTokenOutsideList,     // getToken at an index outside the list
    SetTokenOutsideList,     // setToken at an index outside the list
    ReservedCalled,          // the reserved slot
    ScriptCut,               // a negligible script of more answers than it holds
};

// The fault in words, as a checking layer reports it.
const char* faultText(Fault fault);

struct State {
    Settings settings;
    uint32_t scriptPosition = 0;
    Fault fault = Fault::None;
    int64_t faultValue = 0;
};

// The calling thread's state (the substitute host's threads each have their own).
State& state();

// The seventeen callbacks, by the names of the table's slots.
namespace slots {
#define HOSTCORE_DECLARE_SLOT(index, name, result, parameters) result LANGLIB_CALL name parameters;
LANGLIB_FOR_EACH_SLOT(HOSTCORE_DECLARE_SLOT)
#undef HOSTCORE_DECLARE_SLOT
}  // namespace slots

// The table of the callbacks above.
const HostInterface& hostInterface();

// A Distance record as metres.
double metres(const Distance* distance);

// Case mappings of the host: ASCII, Latin-1, š and ž.
char16_t upperCase(char16_t c);
char16_t lowerCase(char16_t c);

// Token text as the module gives it: langlib_tokenAsText's signature.
using TokenTextFn = int(LANGLIB_CALL*)(LanglibChar* text, unsigned tokenId, unsigned capacity);

// The texts of the vocabulary as a host shows them: each token's text, except that the
// letter tokens show as capitals (" A" to " Z"; the module writes B to Z in lower case) and
// an id the module has no text for shows as " <id>".
struct TokenTexts {
    static constexpr size_t kUnits = 16384;
    uint32_t start[LANGLIB_TOKEN_COUNT + 1];
    char16_t units[kUnits];
    bool given[LANGLIB_TOKEN_COUNT];  // the module gave a text
    bool loaded;

    const char16_t* text(int id) const { return units + start[id]; }
    uint32_t length(int id) const { return start[id + 1] - start[id]; }
};
// All of them, asked of the module once.
void loadTokenTexts(TokenTexts* texts, TokenTextFn tokenText);
// The module's own texts, as langlib_tokenAsText gives them (an id without one: none).
void loadModuleTokenTexts(TokenTexts* texts, TokenTextFn tokenText);
// langlib_tokenAsText answered from texts loaded by loadModuleTokenTexts: the same text
// appended to text, whole or not at all.
int appendTokenText(const TokenTexts& texts, LanglibChar* text, unsigned tokenId, unsigned capacity);

// Where a renderer finds the token texts: a table made once, or else the module asked for
// each token as it comes.
struct TokenSource {
    const TokenTexts* table;
    TokenTextFn tokenText;
};

// The longest text a token shows as, in units.
constexpr size_t kTokenTextCapacity = 128;

// Token id's text as shown, in `scratch` or the table; its length in *length.
const char16_t* tokenPiece(const TokenSource& source, int id, char16_t (&scratch)[kTokenTextCapacity], size_t* length);

// Where a renderer writes: capacity units; the text is cut when it does not fit (and
// `cut` says so). Not terminated; length is what was written.
struct Output {
    char16_t* units;
    size_t capacity;
    size_t length;
    bool cut;

    void put(char16_t c) {
        if (length < capacity) units[length++] = c;
        else cut = true;
    }
};

// The list as readable Finnish: token texts and free text joined, a pause shown as " |",
// phonetic markers shown as "/+" (their ESC left out).
void renderReadable(const TokenList* list, const TokenSource& tokens, Output* out);

}  // namespace hostcore
