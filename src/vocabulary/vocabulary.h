// The token vocabulary and the end-of-utterance forms.
#pragma once

#include <finnish/langlib.h>

namespace finnish {

using TokenId = int;

constexpr int kTokenCount = LANGLIB_TOKEN_COUNT;

// Texts by token id, each beginning with one space.
extern const LanglibChar* const kVocabulary[kTokenCount];

// Bases of the runs of the vocabulary that are indexed by a number.
constexpr TokenId kLetterA = 228;          // 228 "A" .. 253 "Z"
constexpr TokenId kChoiceBase = 128;       // 128 + ordinal: 127 "valitse seuraava" .. 138 "valitse kymmenes"
constexpr TokenId kFeatureOrdinalBase = 185;  // 185 + n: 186 "ensimmäisen" .. 195 "kymmenennellä"

// The end-of-utterance recording of a token, or -1 when it has none.
TokenId finalFormOf(TokenId token);

// Replaces the last token item of a finished utterance by its end-of-utterance form.
// 1 when the utterance is closed, 0 when its last token has no such form. itemsBefore is
// the list's item count when the call began: only the items appended since then are
// looked at, and the one item before them, so that a host building one utterance over
// several calls has its own last word closed when the call said none.
int applyFinalForm(TokenList* list, int itemsBefore);

}  // namespace finnish
