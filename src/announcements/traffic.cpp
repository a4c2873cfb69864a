#include "announcements/traffic.h"

#include "interface/host_table.h"

namespace finnish {

void addTrafficPhrase(TokenList*, unsigned, unsigned, bool, const Distance*) {}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_trafficInstructionAsTokens(TokenList*, const TrafficInstruction*) {
    return 0;
}
