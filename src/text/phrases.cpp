// Location phrases: a relation word (at, through, near and their combinations) before a
// place name the host supplies.
#include "text/phrases.h"

#include "interface/host_table.h"

namespace finnish {

namespace {

struct PhraseRow {
    const LanglibChar* prefix;
    const LanglibChar* suffix;
    bool showsName;  // false: the prefix is the whole text
};

// By phraseType. Every suffix is empty in Finnish; each row keeps its own all the same.
constexpr PhraseRow kPhrases[] = {
    {u"Kohteessa ", u"", true},                    // PHRASE_AT
    {u"läpi kohteen ", u"", true},                 // PHRASE_THROUGH
    {u"lähellä kohdetta ", u"", true},             // PHRASE_NEAR
    {u"lähellä tai kohteessa ", u"", true},        // PHRASE_NEAR_OR_AT
    {u"lähellä tai läpi kohteen ", u"", true},     // PHRASE_NEAR_OR_THROUGH
    {u"läpi tai lähellä kohdetta ", u"", true},    // PHRASE_THROUGH_OR_NEAR
    {u"lähellä, läpi tai kohteessa ", u"", true},  // PHRASE_NEAR_THROUGH_OR_AT
    {u",", u"", false},                            // PHRASE_SEPARATOR
};
constexpr unsigned kPhraseCount = sizeof kPhrases / sizeof kPhrases[0];
static_assert(kPhraseCount == PHRASE_SEPARATOR + 1, "one row per phrase type");

}  // namespace

void composePhraseText(const LanglibChar* prefix, const LanglibChar* suffix,
                       const LanglibChar* const* nameRef, LanglibChar* text, unsigned capacity) {
    strCatBounded(text, prefix, capacity);
    strCatBounded(text, *nameRef, capacity);
    strCatBounded(text, suffix, capacity);
}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_phraseAsText(const Phrase* phrase, LanglibChar* text, unsigned capacity) {
    if (!isBound()) return 0;
    if (capacity == 0) return 0;  // not even room for the terminator
    text[0] = 0;
    if (phrase->phraseType >= kPhraseCount) return 0;
    const PhraseRow& row = kPhrases[phrase->phraseType];
    if (!row.showsName) {
        strCatBounded(text, row.prefix, capacity);
        return 1;
    }
    composePhraseText(row.prefix, row.suffix, phrase->nameRef, text, capacity);
    return 1;
}
