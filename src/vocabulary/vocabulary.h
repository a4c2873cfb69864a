// The token vocabulary: every word by name, the runs read by a number, the texts, and the
// end-of-utterance forms.
#pragma once

#include <finnish/langlib.h>

#include "interface/host_table.h"

namespace finnish {

using TokenId = int;

constexpr int kTokenCount = LANGLIB_TOKEN_COUNT;

// Every word of vocabulary/words.inc by its name: kTurnRight, kThreeHundredGenitive, ...
#define WORD(id, name, text) constexpr TokenId name = id;
#include "vocabulary/words.inc"
#undef WORD

// A place in a table where no word is said.
constexpr TokenId kNoToken = -1;

// Appends the token; nothing for kNoToken.
inline void addTokenIfAny(TokenList* list, TokenId token) {
    if (token != kNoToken) addToken(list, token);
}

// The runs of the vocabulary read by a number n: the word is base + n.
constexpr TokenId kDigitBase = kZero;                  // 0 to 19 "nolla" .. "yhdeksäntoista"
constexpr TokenId kTensBase = kTwenty - 2;             // tens 2 to 9: "kaksikymmentä" .. "yhdeksänkymmentä"
constexpr TokenId kHundredBase = kHundred - 1;         // hundreds 1 to 9: "sata" .. "yhdeksänsataa"
constexpr TokenId kHundredGenitiveBase = kHundredGenitive - 1;  // 1 to 9: "sadan" .. "yhdeksänsadan"
constexpr TokenId kGenitiveBase = kOneGenitive - 1;    // 1 to 6: "yhden" .. "kuuden"
constexpr TokenId kTeenGenitiveBase = kElevenGenitive - 11;  // 11 to 16: "yhdentoista" .. "kuudentoista"
constexpr TokenId kAdessiveBase = kOneAdessive - 1;    // 1 to 20: "yhdellä" .. "kahdellakymmenellä"
constexpr TokenId kChoiceBase = kChoose;               // ordinal -1 to 10: "valitse seuraava" .. "valitse kymmenes"
constexpr TokenId kFeatureOrdinalBase = kFirstGenitive - 1;  // 1 to 10: "ensimmäisen" .. "kymmenennellä"
constexpr TokenId kLetterBase = kLetterA;              // letter - 'A': "A" .. "Z"

static_assert(kTensBase + 9 == kNinety && kHundredBase + 9 == kNineHundred &&
                  kHundredGenitiveBase + 9 == kNineHundredGenitive && kGenitiveBase + 6 == kSixGenitive &&
                  kTeenGenitiveBase + 16 == kSixteenGenitive && kAdessiveBase + 20 == kTwentyAdessive &&
                  kChoiceBase - 1 == kChooseNext && kChoiceBase + 10 == kChooseTenth &&
                  kFeatureOrdinalBase + 10 == kTenthAdessive && kLetterBase + 25 == kLetterZ,
              "every run of the vocabulary is unbroken");

// Texts by token id, each beginning with one space.
extern const LanglibChar* const kVocabulary[kTokenCount];
// The length of each text in UTF-16 units, terminator not counted.
extern const unsigned char kVocabularyLengths[kTokenCount];

// The end-of-utterance recording of a token, or -1 when it has none.
TokenId finalFormOf(TokenId token);

// Replaces the last token item of a finished utterance by its end-of-utterance form,
// skipping the free-text and pause items after it (at most 17 items are looked at, from
// the end). 1 when the utterance is closed, 0 when its last token has no such form. When
// the call said no word, the host's own last token is the one closed.
int applyFinalForm(TokenList* list);
// Appends token as the utterance's last word and closes the utterance as applyFinalForm
// does; the host is asked for no item when its list took the token and its count agrees.
// Reads the item count the host keeps in its list.
int addLastTokenAndClose(TokenList* list, TokenId token);

}  // namespace finnish
