// The vocabulary table, made from the one list of words.
#include "vocabulary/vocabulary.h"

namespace finnish {

const LanglibChar* const kVocabulary[] = {
#define WORD(id, name, text) text,
#include "vocabulary/words.inc"
#undef WORD
};
static_assert(sizeof kVocabulary / sizeof kVocabulary[0] == kTokenCount, "one text per token id");

const unsigned char kVocabularyLengths[] = {
#define WORD(id, name, text) sizeof(text) / sizeof(LanglibChar) - 1,
#include "vocabulary/words.inc"
#undef WORD
};

namespace {

// The list gives the ids in order, each once.
constexpr TokenId kListedIds[] = {
#define WORD(id, name, text) id,
#include "vocabulary/words.inc"
#undef WORD
};

constexpr bool listedInIdOrder() {
    for (int i = 0; i < kTokenCount; ++i) {
        if (kListedIds[i] != i) return false;
    }
    return true;
}
static_assert(sizeof kListedIds / sizeof kListedIds[0] == kTokenCount && listedInIdOrder(),
              "vocabulary/words.inc lists the ids 0 to 405 in order");

}  // namespace

}  // namespace finnish
