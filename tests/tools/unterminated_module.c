/* A module that binds and fits its speech file but leaves every display text without a
   terminator: the tool must report it as a fault of the module, not read past its buffer. */
#include <finnish/langlib.h>

/* Kept only so that langlib_guideInstructionsAsTokens can tell whether the module was bound.
   Nothing is called through it. */
static const HostInterface *host;

LANGLIB_API int LANGLIB_CALL langlib_init(const HostInterface *table) {
    host = table;
    return 1;
}

/* Answers with the grammar and speech file ids from the header, which are the ones
   langlib_isSpeechFileCompatible accepts, so the module fits and the tool goes on to ask for
   texts. */
LANGLIB_API GrammarInfo *LANGLIB_CALL langlib_getGrammarInfo(GrammarInfo *info) {
    info->grammarId = LANGLIB_GRAMMAR_ID;
    info->grammarRevision = 0;
    info->speechFileId = LANGLIB_SPEECH_FILE_ID;
    info->reserved = 0;
    return info;
}

LANGLIB_API int LANGLIB_CALL langlib_isSpeechFileCompatible(int speechFileId, int grammarId) {
    return speechFileId == LANGLIB_SPEECH_FILE_ID && grammarId == LANGLIB_GRAMMAR_ID;
}

/* Writes all the units that the capacity allows and never a zero, yet answers 1 as if the text
   were complete. It does not go past the capacity, so what is wrong is the missing end and not an
   overrun. */
static int fill(LanglibChar *text, unsigned capacity) {
    for (unsigned i = 0; i < capacity; ++i) text[i] = 'x';
    return 1;
}

/* The text already in the buffer is overwritten from its start, whatever the token id. */
LANGLIB_API int LANGLIB_CALL langlib_tokenAsText(LanglibChar *text, unsigned id, unsigned capacity) {
    (void)id;
    return fill(text, capacity);
}

LANGLIB_API int LANGLIB_CALL langlib_characterAsTokens(TokenList *list, unsigned c) {
    (void)list;
    (void)c;
    return 0;
}

/* Adds no item to the list, but answers 1 once a host table has been bound. */
LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsTokens(TokenList *list, const GuideInstruction *g,
                                                                unsigned count) {
    (void)list;
    (void)g;
    (void)count;
    return (int)(host != 0);
}

/* Answers 0 and leaves the list alone, as do the safety alert and character calls. */
LANGLIB_API int LANGLIB_CALL langlib_trafficInstructionAsTokens(TokenList *list, const TrafficInstruction *t) {
    (void)list;
    (void)t;
    return 0;
}

LANGLIB_API int LANGLIB_CALL langlib_safetyAlertAsTokens(TokenList *list, const SafetyAlert *a) {
    (void)list;
    (void)a;
    return 0;
}

/* The instructions are not looked at, so even a count of zero gives a full buffer without an end.
   The phrase and country calls below do the same with their input. */
LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsText(const GuideInstruction *g, int count, LanglibChar *text,
                                                              unsigned capacity) {
    (void)g;
    (void)count;
    return fill(text, capacity);
}

LANGLIB_API int LANGLIB_CALL langlib_phraseAsText(const Phrase *p, LanglibChar *text, unsigned capacity) {
    (void)p;
    return fill(text, capacity);
}

LANGLIB_API int LANGLIB_CALL langlib_countryNameAsText(int code, LanglibChar *text, unsigned capacity) {
    (void)code;
    return fill(text, capacity);
}
