/* A program linked with the module (finnish::finnish or pkg-config's Libs) rather than
 * loading it: it starts only when the linker recorded the module by name and the program's
 * run-time path leads to it. */
#include <finnish/langlib.h>
#include <stdio.h>

int main(void) {
    GrammarInfo info;
    LanglibChar text[8] = {'#', 0};
    langlib_getGrammarInfo(&info);
    printf("linked %s: grammar %u, speech file %u fits %d, unbound %d\n", LANGLIB_VERSION_STRING,
           (unsigned)info.grammarId, (unsigned)info.speechFileId,
           langlib_isSpeechFileCompatible(info.speechFileId, (int)info.grammarId),
           langlib_countryNameAsText(246, text, 8) + (text[0] == '#' ? 0 : 10));
    return 0;
}
