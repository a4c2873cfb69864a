// Safety alerts: the host's text spoken as it stands, then where the place is. Free text
// throughout, so only a synthetic voice speaks an alert.
#include "guidance/guide_instruction.h"
#include "interface/host_table.h"
#include "numbers/distance.h"

using namespace finnish;

namespace {

constexpr int kAlertPause = 25;

constexpr LanglibChar kSpaceText[] = u" ";
constexpr LanglibChar kAheadText[] = u"edessä";
constexpr LanglibChar kAtDistanceText[] = u"päässä";

}  // namespace

LANGLIB_API int LANGLIB_CALL langlib_safetyAlertAsTokens(TokenList* list, const SafetyAlert* alert) {
    if (!isBound()) return 0;
    // Asked before anything else, whether or not the alert is then spoken.
    const bool negligible = isDistanceNegligible(&alert->distance) != 0;
    if (isEmptyText(alert->alertText)) return 0;
    if (isTtsVoice() == 0) return 0;
    addText(list, alert->alertText);
    if (negligible) {
        addText(list, kSpaceText);
        addText(list, kAheadText);
        return 1;
    }
    addPause(list, kAlertPause);
    addDistance(list, &alert->distance, FORM_GENITIVE);
    addText(list, kSpaceText);
    addText(list, kAtDistanceText);
    return 1;
}
