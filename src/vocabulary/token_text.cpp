// A token as text, and a character as a token.
#include "interface/host_table.h"
#include "vocabulary/vocabulary.h"

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_tokenAsText(LanglibChar* text, unsigned tokenId, unsigned capacity) {
    if (tokenId >= static_cast<unsigned>(kTokenCount) || !isBound()) return 0;
    const LanglibChar* tokenText = kVocabulary[tokenId];
    const unsigned length = kVocabularyLengths[tokenId];
    // A token is appended whole or not at all: a cut word is no answer. The caller's text
    // is measured only once the token fits the capacity at all (a buffer of capacity 0
    // holds no text to measure).
    if (length >= capacity) return 0;
    const unsigned start = strLength(text);
    if (start >= capacity - length) return 0;
    strCatBounded(text, tokenText, capacity);
    // The letters B to Z are recorded as capitals but written in lower case. The end is the
    // host's answer, but never past the last unit before the capacity's terminator: a
    // strLength that miscounts (bytes for units, say) must not move writing out of the buffer.
    if (tokenId > static_cast<unsigned>(kLetterA) && tokenId <= static_cast<unsigned>(kLetterZ)) {
        const unsigned measured = strLength(text);
        const unsigned end = measured < capacity ? measured : capacity - 1;
        for (unsigned i = start; i < end; ++i) text[i] = toLower(text[i]);
    }
    return 1;
}

LANGLIB_API int LANGLIB_CALL langlib_characterAsTokens(TokenList* list, unsigned character) {
    if (!isBound()) return 0;
    TokenId token;
    if (character >= u'0' && character <= u'9') {
        token = kDigitBase + static_cast<TokenId>(character - u'0');
    } else if (character >= u'a' && character <= u'z') {
        token = kLetterBase + static_cast<TokenId>(character - u'a');
    } else if (character >= u'A' && character <= u'Z') {
        token = kLetterBase + static_cast<TokenId>(character - u'A');
    } else {
        return 0;
    }
    addToken(list, token);
    return 1;
}
