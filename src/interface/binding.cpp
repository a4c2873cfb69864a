// Binding to the host and the three exports that need no grammar.
#include "interface/host_table.h"

namespace finnish {

HostBinding g_binding;  // zero at load

void unbindHost() { g_binding = HostBinding{}; }

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_init(const HostInterface* host) {
    // Without addToken the module cannot speak: such a table is refused like a missing one,
    // so that a result of 1 always means bound.
    if (host == nullptr || host->addToken == nullptr) return 0;
    g_binding.table = *host;
    g_binding.cachedAddToken = g_binding.table.addToken;
    return 1;
}

LANGLIB_API GrammarInfo* LANGLIB_CALL langlib_getGrammarInfo(GrammarInfo* info) {
    info->grammarId = LANGLIB_GRAMMAR_ID;
    info->grammarRevision = LANGLIB_GRAMMAR_REVISION;
    info->speechFileId = LANGLIB_SPEECH_FILE_ID;
    info->reserved = 0;
    return info;
}

LANGLIB_API int LANGLIB_CALL langlib_isSpeechFileCompatible(int speechFileId, int grammarId) {
    return speechFileId == LANGLIB_SPEECH_FILE_ID && grammarId == LANGLIB_GRAMMAR_ID ? 1 : 0;
}
