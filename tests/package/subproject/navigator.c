/*
 * Exits with 0 when the module accepts the speech file and grammar ids of its own header.
 */
#include <finnish/langlib.h>

int main(void) { return langlib_isSpeechFileCompatible(LANGLIB_SPEECH_FILE_ID, LANGLIB_GRAMMAR_ID) ? 0 : 1; }
