// Safety alerts: the host's text and where the place is.
#include "interface/host_table.h"

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_safetyAlertAsTokens(TokenList*, const SafetyAlert*) { return 0; }
