#include "text/phrases.h"

#include "interface/host_table.h"

namespace finnish {

void composePhraseText(const LanglibChar*, const LanglibChar*, const LanglibChar* const*, LanglibChar*,
                       unsigned) {}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_phraseAsText(const Phrase*, LanglibChar*, unsigned) { return 0; }
