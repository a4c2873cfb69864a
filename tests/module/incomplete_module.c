/* A library with every export of the module but the last of the header's list,
   langlib_countryNameAsText: a host must refuse it, naming the export it lacks. */
#include <finnish/langlib.h>

/* Keeps nothing of the table: the answer depends only on the pointer, so no later call here can
   reach the host. */
LANGLIB_API int LANGLIB_CALL langlib_init(const HostInterface *host) { return host != 0; }

/* Hands the pointer back without filling the record. */
LANGLIB_API GrammarInfo *LANGLIB_CALL langlib_getGrammarInfo(GrammarInfo *info) { return info; }

/* Both ids have to match. */
LANGLIB_API int LANGLIB_CALL langlib_isSpeechFileCompatible(int speechFileId, int grammarId) {
    return speechFileId == LANGLIB_SPEECH_FILE_ID && grammarId == LANGLIB_GRAMMAR_ID;
}

/* Answers from its arguments alone and writes no text: id 5 with capacity 32 gives 1 and leaves
   the buffer as it was. */
LANGLIB_API int LANGLIB_CALL langlib_tokenAsText(LanglibChar *text, unsigned id, unsigned capacity) {
    return text != 0 && id < capacity;
}

LANGLIB_API int LANGLIB_CALL langlib_characterAsTokens(TokenList *list, unsigned c) { return list != 0 && c != 0; }

/* The list stays unchanged even when the answer is 1. */
LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsTokens(TokenList *list, const GuideInstruction *g,
                                                                unsigned count) {
    return list != 0 && g != 0 && count != 0;
}

LANGLIB_API int LANGLIB_CALL langlib_trafficInstructionAsTokens(TokenList *list, const TrafficInstruction *t) {
    return list != 0 && t != 0;
}

LANGLIB_API int LANGLIB_CALL langlib_safetyAlertAsTokens(TokenList *list, const SafetyAlert *a) {
    return list != 0 && a != 0;
}

LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsText(const GuideInstruction *g, int count, LanglibChar *text,
                                                              unsigned capacity) {
    return g != 0 && count != 0 && text != 0 && capacity != 0;
}

/* The definitions end here on purpose. Adding langlib_countryNameAsText would complete the set of
   exports, and the load test that expects this library to be refused would fail. */
LANGLIB_API int LANGLIB_CALL langlib_phraseAsText(const Phrase *p, LanglibChar *text, unsigned capacity) {
    return p != 0 && text != 0 && capacity != 0;
}
