// End-of-utterance forms: the speech file holds a second recording of the words that
// most often close an utterance (the ...Closing words), used only as the last word.
#include <cstdint>

#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

struct FinalFormRun {
    TokenId first;
    TokenId last;
    TokenId finalOfFirst;
};

// Ordinary words first..last close as finalOfFirst.. in the same order (52 pairs).
constexpr FinalFormRun kFinalForms[] = {
    {kZero, kNinety, kZeroClosing},
    {kHundred, kThousand, kHundredClosing},
    {kTurnRight, kBearLeft, kTurnRightClosing},  // käänny, kaarra oikealle/vasemmalle
    {kSharpTurnRight, kSharpTurnLeft, kSharpTurnRightClosing},
    {kExitLeft, kExitRight, kExitLeftClosing},
    {kRoundaboutInessive, kRoundaboutInessive, kRoundaboutInessiveClosing},
    {kMakeUTurn, kMakeUTurn, kMakeUTurnClosing},
    {kAtEndOfRoad, kAtEndOfRoad, kAtEndOfRoadClosing},
    {kOnYourRoute, kOnYourRoute, kOnYourRouteClosing},
    {kLeftAdessive, kLeftAdessive, kLeftAdessiveClosing},
    {kDestinationIllative, kDestinationIllative, kDestinationIllativeClosing},
};
static_assert(kNinety - kZero == kNinetyClosing - kZeroClosing &&
                  kThousand - kHundred == kThousandClosing - kHundredClosing &&
                  kBearLeft - kTurnRight == kBearLeftClosing - kTurnRightClosing &&
                  kSharpTurnLeft - kSharpTurnRight == kSharpTurnLeftClosing - kSharpTurnRightClosing &&
                  kExitRight - kExitLeft == kExitRightClosing - kExitLeftClosing,
              "each run closes word for word");

// No utterance ends with more items that are not words than this: the pauses and
// free-text items of one record (names, signpost, landmark) and the destination.
constexpr int kLongestWordlessEnd = 16;

// The runs as one entry per token id, made when compiling: the closing form, or -1.
struct FinalFormIndex {
    int16_t closing[kTokenCount];
};
constexpr FinalFormIndex indexFinalForms() {
    FinalFormIndex index{};
    for (int16_t& closing : index.closing) closing = -1;
    for (const FinalFormRun& run : kFinalForms) {
        for (TokenId token = run.first; token <= run.last; ++token) {
            index.closing[token] = static_cast<int16_t>(run.finalOfFirst + (token - run.first));
        }
    }
    return index;
}
constexpr FinalFormIndex kFinalFormIndex = indexFinalForms();

}  // namespace

TokenId finalFormOf(TokenId token) {
    if (token < 0 || token >= kTokenCount) return -1;
    return kFinalFormIndex.closing[token];
}

namespace {

// The walk from the last item the host reports (count is at least 1): free text and pauses
// are skipped down to the last token, the host's own when the call said no word. It goes
// no further back than an utterance can end without a word, whatever the host reports.
int closeLastToken(TokenList* list, int count) {
    const int last = count - 1;
    const int lowest = last > kLongestWordlessEnd ? last - kLongestWordlessEnd : 0;
    for (int index = last; index >= lowest; --index) {
        const int value = getToken(list, index);
        if (value < 0) continue;  // free text and pauses
        const TokenId closing = finalFormOf(value);
        if (closing < 0) return 0;
        setToken(list, index, closing);
        return 1;
    }
    return 1;
}

}  // namespace

int applyFinalForm(TokenList* list) {
    const int count = getTokenCount(list);
    if (count < 1) return 1;
    if (isTtsVoice()) return 1;  // a synthetic voice needs no second recording
    return closeLastToken(list, count);
}

int addLastTokenAndClose(TokenList* list, TokenId token) {
    const int before = listItemCount(list);
    addToken(list, token);
    const int after = listItemCount(list);
    const int count = getTokenCount(list);
    if (count < 1) return 1;
    if (isTtsVoice()) return 1;
    // The token just appended is the last item when the list took it and the host's count
    // agrees: it closes where it stands, with no item to ask for. Otherwise the walk decides.
    // With after equal to count, at least 1, the difference of one cannot have wrapped.
    const bool tookOne = static_cast<unsigned>(after) - static_cast<unsigned>(before) == 1u;
    if (!tookOne || count != after) return closeLastToken(list, count);
    const TokenId closing = finalFormOf(token);
    if (closing < 0) return 0;
    setToken(list, count - 1, closing);
    return 1;
}

}  // namespace finnish
