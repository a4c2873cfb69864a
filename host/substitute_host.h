// A substitute for the navigation host: a real TokenList, the seventeen callbacks, the
// switches a host has (voice kind, which distances are negligible), and a renderer that
// shows a list as Finnish text. Used by the tests, the command-line tool and benchmarks.
// It fails loudly (message and abort) on anything a correct module never does: a token
// id outside the vocabulary, an index outside the list, the reserved slot being called.
// The switches and call counters are per thread: threads that each use a list of their
// own may call the module through this host at the same time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <finnish/langlib.h>

namespace subhost {

enum class ItemKind : uint8_t { Token, Text, Pause };

struct Item {
    ItemKind kind;
    int32_t value;        // token id, or pause length
    uint32_t textOffset;  // text items: where in the list's text pool
    uint32_t textLength;
};

constexpr int kMaxItems = 1024;
constexpr int kTextPoolUnits = 65536;

// Values getToken reports for items that are not tokens.
constexpr int kTextItemValue = -1;
constexpr int kPauseItemValue = -2;

}  // namespace subhost

// The host's list. The module reads one field directly: the item count at byte offset 128.
struct TokenList {
    char16_t label[64];  // bytes 0 to 127: the host's own header
    int32_t count;       // byte offset 128
    int32_t textUsed;
    subhost::Item items[subhost::kMaxItems];
    char16_t text[subhost::kTextPoolUnits];
};

namespace subhost {

static_assert(offsetof(TokenList, count) == LANGLIB_TOKEN_LIST_COUNT_OFFSET,
              "the module reads the item count at byte offset 128");

// How isDistanceNegligible answers.
enum class Negligible {
    Never,      // every distance is spoken
    Always,     // no distance is spoken
    Threshold,  // negligible below thresholdMetres (converted from the record's unit)
    Script,     // answers taken in turn from script (cycling), '1' negligible, '0' not
    Custom,     // custom(distance)
};

// The answers of Negligible::Script, '0' and '1', in a fixed array rather than a
// std::string: the settings are per-thread objects, and the Windows run-time tears down
// per-thread objects that have destructors unreliably (freeing memory another thread has
// since reused), so they are kept trivially destructible.
class AnswerScript {
public:
    static constexpr size_t kCapacity = 1024;
    AnswerScript(std::string_view answers = "") { *this = answers; }
    AnswerScript(const char* answers) : AnswerScript(std::string_view(answers)) {}
    AnswerScript& operator=(std::string_view answers);  // fails loudly above kCapacity
    AnswerScript& operator=(const char* answers) { return *this = std::string_view(answers); }
    AnswerScript& operator+=(char answer);
    void clear() { length_ = 0; }
    bool empty() const { return length_ == 0; }
    size_t size() const { return length_; }
    char operator[](size_t i) const { return answers_[i]; }

private:
    char answers_[kCapacity];
    size_t length_ = 0;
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

static_assert(std::is_trivially_destructible_v<Settings>, "kept per thread: no destructor");

// The calling thread's switches of the host; change them freely between calls.
Settings& settings();
// The calling thread's settings back to their defaults and its call counters to zero.
void resetHost();

// Number of times each slot (0 to 16) has been called by this thread since its last reset.
struct SlotCounters {
    long calls[17];
};
SlotCounters& slotCounters();

// The callback table of this host, every slot bound (slot 16 fails loudly when called).
const HostInterface& hostInterface();

// An empty list.
void clearList(TokenList* list);
// A list on the heap (a TokenList is large), empty.
std::unique_ptr<TokenList> newList();

// The text of a text item.
std::u16string itemText(const TokenList* list, int index);

// Token text as the module gives it: langlib_tokenAsText's signature. The renderer asks
// it, so that the tool can render through a module it loaded itself.
using TokenTextFn = int(LANGLIB_CALL*)(LanglibChar* text, unsigned tokenId, unsigned capacity);

// The list as readable Finnish: token texts and free text joined, a pause shown as " |",
// phonetic markers shown as "/+".
std::string renderFinnish(const TokenList* list, TokenTextFn tokenText);
// Every item on its own: [30 kolmensadan] [pause 12] [text ", Mannerheimintie"].
std::string describeItems(const TokenList* list, TokenTextFn tokenText);

// One code point (up to U+10FFFF) appended as UTF-8.
void appendUtf8(std::string& out, uint32_t codePoint);
std::string toUtf8(const std::u16string& text);
std::u16string fromUtf8(const std::string& text);

// Case mappings of the host, also used by tools: ASCII, Latin-1, š and ž.
char16_t upperCase(char16_t c);
char16_t lowerCase(char16_t c);

}  // namespace subhost
