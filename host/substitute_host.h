// A substitute for the navigation host, for the tests, the command-line tool and benchmarks:
// the host core (host_core.h: the list, the callbacks, the settings, the renderers) behind a
// thin checking layer that counts every callback and fails loudly (message and abort) on
// anything a correct module never does: a token id outside the vocabulary, an index outside
// the list, the reserved slot being called. The settings and call counters are per thread:
// threads that each use a list of their own may call the module through this host at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <finnish/langlib.h>

#include "host_core.h"

namespace subhost {

using hostcore::Item;
using hostcore::ItemKind;
using hostcore::kMaxItems;
using hostcore::kPauseItemValue;
using hostcore::kTextItemValue;
using hostcore::kTextPoolUnits;

using hostcore::AnswerScript;
using hostcore::Negligible;
using hostcore::Settings;

static_assert(std::is_trivially_destructible_v<Settings>, "kept per thread: no destructor");

// The calling thread's switches of the host; change them freely between calls.
Settings& settings();
// The calling thread's settings back to their defaults and its call counters to zero.
void resetHost();

// Number of times each slot (0 to 16) has been called by this thread since its last reset.
struct SlotCounters {
    long calls[LANGLIB_SLOT_COUNT];
};
SlotCounters& slotCounters();

// The callback table of this host, every slot bound and checked (slot 16 fails loudly when
// called).
const HostInterface& hostInterface();

// An empty list.
void clearList(TokenList* list);
// A list on the heap (a TokenList is large), empty.
std::unique_ptr<TokenList> newList();

// The text of a text item.
std::u16string itemText(const TokenList* list, int index);

// Token text as the module gives it: langlib_tokenAsText's signature. The renderer asks
// it, so that the tool can render through a module it loaded itself.
using TokenTextFn = hostcore::TokenTextFn;

// The list as readable Finnish: token texts and free text joined, a pause shown as " |",
// phonetic markers shown as "/+".
std::string renderFinnish(const TokenList* list, TokenTextFn tokenText);
// Every item on its own: [30 kolmensadan] [pause 12] [text ", Mannerheimintie"].
std::string describeItems(const TokenList* list, TokenTextFn tokenText);

// One code point (up to U+10FFFF) appended as UTF-8.
void appendUtf8(std::string& out, uint32_t codePoint);
std::string toUtf8(const std::u16string& text);
std::string toUtf8(const char16_t* text, size_t length);
std::u16string fromUtf8(const std::string& text);

// Case mappings of the host, also used by tools: ASCII, Latin-1, š and ž.
using hostcore::lowerCase;
using hostcore::upperCase;

}  // namespace subhost
