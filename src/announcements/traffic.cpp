// Traffic reports: an opening, the noun naming the event, where the event is, and how it
// has changed. Tokens only, so recorded and synthetic voices both speak them.
#include "announcements/traffic.h"

#include "interface/host_table.h"
#include "numbers/distance.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

namespace {

// One or two tokens; kNoToken where a place is unused.
struct NounWords {
    TokenId first;
    TokenId second;
};

// The noun by traffic type, in the form each change kind needs.
struct TrafficNounRow {
    NounWords report;        // CHANGE_REPORT
    NounWords routeChanged;  // CHANGE_ROUTE_CHANGED
    NounWords changed;       // CHANGE_CHANGED
    NounWords other;         // every other change kind
};

constexpr TrafficNounRow kTrafficNouns[] = {
    // 0 congestion
    {{kCongestionPartitive, kNoToken}, {kCongestionGenitive, kNoToken}, {kCongestion, kNoToken},
     {kCongestionPartitive, kNoToken}},
    // 1 improved traffic
    {{kTrafficSituation, kHasImproved}, {kImprovedTrafficGenitive, kNoToken},
     {kImprovedTrafficGenitive, kNoToken}, {kImprovedTrafficGenitive, kNoToken}},
    // 2 congestion
    {{kCongestionPartitive, kNoToken}, {kCongestion, kNoToken}, {kCongestion, kNoToken}, {kCongestion, kNoToken}},
    // 3 queueing
    {{kQueueing, kNoToken}, {kQueueing, kNoToken}, {kQueueing, kNoToken}, {kQueueing, kNoToken}},
    // 4 traffic jam
    {{kTrafficJamPartitive, kNoToken}, {kTrafficJam, kNoToken},
     {kTrafficJam, kNoToken}, {kTrafficJam, kNoToken}},
    // 5 traffic situation
    {{kTrafficSituation, kNoToken}, {kTrafficSituationGenitive, kNoToken},
     {kTrafficSituation, kNoToken}, {kTrafficSituation, kNoToken}},
    // 6 traffic incident
    {{kTrafficIncident, kNoToken}, {kTrafficIncident, kNoToken},
     {kTrafficIncident, kNoToken}, {kTrafficIncident, kNoToken}},
    // 7 traffic incident
    {{kTrafficIncident, kNoToken}, {kTrafficIncident, kNoToken},
     {kTrafficIncident, kNoToken}, {kTrafficIncident, kNoToken}},
};
constexpr unsigned kTrafficTypeCount = sizeof kTrafficNouns / sizeof kTrafficNouns[0];

// The closing verb phrase by change kind. Eased and worsened have two wordings: one for
// events that are a situation (types 0, 5 and 6), one for events that are an amount.
struct ClosingRow {
    TokenId forSituation;
    TokenId forAmount;
};

constexpr ClosingRow kClosings[] = {
    {kNoToken, kNoToken},           // CHANGE_REPORT
    {kBecauseOf, kBecauseOf},       // CHANGE_ROUTE_CHANGED: vuoksi
    {kHasCleared, kHasCleared},     // CHANGE_CLEARED: on poistunut
    {kHasImproved, kHasDecreased},  // CHANGE_EASED: on parantunut / on vähentynyt
    {kHasWorsened, kHasIncreased},  // CHANGE_WORSENED: on pahentunut / on lisääntynyt
    {kHasChanged, kHasChanged},     // CHANGE_CHANGED: on muuttunut
};
constexpr unsigned kChangeKindCount = sizeof kClosings / sizeof kClosings[0];

bool isSituationEvent(unsigned trafficType) {
    return trafficType == 0 || trafficType == 5 || trafficType == 6;
}

void addTrafficOpening(TokenList* list, unsigned changeKind, bool onRoute, const Distance* distance) {
    if (changeKind == CHANGE_REPORT) {
        if (!onRoute && isDistanceNegligible(distance) != 0) addToken(list, kAheadIs);
        return;
    }
    if (changeKind == CHANGE_ROUTE_CHANGED) addToken(list, kYourRouteHasChanged);
}

void addTrafficNoun(TokenList* list, unsigned trafficType, unsigned changeKind) {
    if (trafficType >= kTrafficTypeCount) return;
    const TrafficNounRow& row = kTrafficNouns[trafficType];
    const NounWords& words = changeKind == CHANGE_REPORT           ? row.report
                             : changeKind == CHANGE_ROUTE_CHANGED ? row.routeChanged
                             : changeKind == CHANGE_CHANGED       ? row.changed
                                                                  : row.other;
    addTokenIfAny(list, words.first);
    addTokenIfAny(list, words.second);
}

void addTrafficPlace(TokenList* list, bool onRoute, const Distance* distance) {
    if (onRoute) {
        addToken(list, kOnYourRoute);
        return;
    }
    if (isDistanceNegligible(distance) != 0) return;
    addDistance(list, distance, FORM_GENITIVE);
    addToken(list, kAtDistance);
}

void addTrafficClosing(TokenList* list, unsigned trafficType, unsigned changeKind) {
    if (changeKind >= kChangeKindCount) return;
    const ClosingRow& row = kClosings[changeKind];
    addTokenIfAny(list, isSituationEvent(trafficType) ? row.forSituation : row.forAmount);
}

}  // namespace

void addTrafficPhrase(TokenList* list, unsigned trafficType, unsigned changeKind, bool onRoute,
                      const Distance* distance) {
    addTrafficOpening(list, changeKind, onRoute, distance);
    addTrafficNoun(list, trafficType, changeKind);
    addTrafficPlace(list, onRoute, distance);
    addTrafficClosing(list, trafficType, changeKind);
}

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_trafficInstructionAsTokens(TokenList* list,
                                                                const TrafficInstruction* traffic) {
    if (!isBound()) return 0;
    addTrafficPhrase(list, traffic->trafficType, traffic->changeKind, traffic->onRoute != 0,
                     &traffic->distance);
    return applyFinalForm(list);
}
