// End-of-utterance forms: the speech file holds a second recording of the words that
// most often close an utterance (ids 260 to 311), used only as the last word.
#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

namespace finnish {
namespace {

struct FinalFormRun {
    TokenId first;
    TokenId last;
    TokenId finalOfFirst;
};

// Ordinary ids first..last close as finalOfFirst.. in the same order (52 pairs).
constexpr FinalFormRun kFinalForms[] = {
    {0, 27, 260},    // "nolla" .. "yhdeksänkymmentä"
    {38, 47, 288},   // "sata" .. "yhdeksänsataa", "tuhat"
    {112, 115, 298}, // "käänny oikealle", "käänny vasemmalle", "kaarra oikealle", "kaarra vasemmalle"
    {118, 119, 302}, // "jyrkkä käännös oikealle", "jyrkkä käännös vasemmalle"
    {122, 123, 304}, // "poistu vasemmalle", "poistu oikealle"
    {141, 141, 306}, // "liikenneympyrässä"
    {178, 178, 307}, // "tee u-käännös"
    {198, 198, 308}, // "tien päässä"
    {217, 217, 309}, // "reitilläsi"
    {220, 220, 310}, // "vasemmalla"
    {258, 258, 311}, // "määränpäähän"
};

}  // namespace

TokenId finalFormOf(TokenId token) {
    for (const FinalFormRun& run : kFinalForms) {
        if (token >= run.first && token <= run.last) return run.finalOfFirst + (token - run.first);
    }
    return -1;
}

int applyFinalForm(TokenList* list) {
    const int count = getTokenCount(list);
    if (count < 1) return 1;
    if (isTtsVoice()) return 1;  // a synthetic voice needs no second recording
    for (int i = count - 1; i >= 0; --i) {
        const int value = getToken(list, i);
        if (value < 0) continue;  // free text and pauses
        const TokenId closing = finalFormOf(value);
        if (closing < 0) return 0;
        setToken(list, i, closing);
        return 1;
    }
    return 1;
}

}  // namespace finnish
