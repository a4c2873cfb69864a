// Traffic reports: an opening, the noun naming the event, where the event is, and how it
// has changed. Tokens only, so recorded and synthetic voices both speak them.
#include "announcements/traffic.h"

#include "interface/host_table.h"
#include "numbers/distance.h"
#include "vocabulary/vocabulary.h"

namespace finnish {

namespace {

constexpr TokenId kNoToken = -1;

constexpr TokenId kRouteChanged = 203;  // reittisi on muuttunut
constexpr TokenId kAhead = 216;         // edessä on
constexpr TokenId kOnYourRoute = 217;   // reitilläsi
constexpr TokenId kAtDistance = 181;    // päässä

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
    {{209 /* ruuhkaa */, kNoToken}, {328 /* ruuhkan */, kNoToken}, {332 /* ruuhka */, kNoToken},
     {209 /* ruuhkaa */, kNoToken}},
    // 1 improved traffic
    {{214 /* liikennetilanne */, 206 /* on parantunut */}, {210 /* parantuneen liikenteen */, kNoToken},
     {210 /* parantuneen liikenteen */, kNoToken}, {210 /* parantuneen liikenteen */, kNoToken}},
    // 2 congestion
    {{209 /* ruuhkaa */, kNoToken}, {332 /* ruuhka */, kNoToken}, {332 /* ruuhka */, kNoToken},
     {332 /* ruuhka */, kNoToken}},
    // 3 queueing
    {{211 /* jonotus */, kNoToken}, {211 /* jonotus */, kNoToken}, {211 /* jonotus */, kNoToken},
     {211 /* jonotus */, kNoToken}},
    // 4 traffic jam
    {{212 /* liikenneruuhkaa */, kNoToken}, {330 /* liikenneruuhka */, kNoToken},
     {330 /* liikenneruuhka */, kNoToken}, {330 /* liikenneruuhka */, kNoToken}},
    // 5 traffic situation
    {{214 /* liikennetilanne */, kNoToken}, {329 /* liikennetilanteen */, kNoToken},
     {214 /* liikennetilanne */, kNoToken}, {214 /* liikennetilanne */, kNoToken}},
    // 6 traffic incident
    {{213 /* liikennetapahtuma */, kNoToken}, {213 /* liikennetapahtuma */, kNoToken},
     {213 /* liikennetapahtuma */, kNoToken}, {213 /* liikennetapahtuma */, kNoToken}},
    // 7 traffic incident
    {{213 /* liikennetapahtuma */, kNoToken}, {213 /* liikennetapahtuma */, kNoToken},
     {213 /* liikennetapahtuma */, kNoToken}, {213 /* liikennetapahtuma */, kNoToken}},
};
constexpr unsigned kTrafficTypeCount = sizeof kTrafficNouns / sizeof kTrafficNouns[0];

// The closing verb phrase by change kind. Eased and worsened have two wordings: one for
// events that are a situation (types 0, 5 and 6), one for events that are an amount.
struct ClosingRow {
    TokenId forSituation;
    TokenId forAmount;
};

constexpr ClosingRow kClosings[] = {
    {kNoToken, kNoToken},                                  // CHANGE_REPORT
    {259 /* vuoksi */, 259 /* vuoksi */},                  // CHANGE_ROUTE_CHANGED
    {218 /* on poistunut */, 218 /* on poistunut */},      // CHANGE_CLEARED
    {206 /* on parantunut */, 204 /* on vähentynyt */},    // CHANGE_EASED
    {207 /* on pahentunut */, 205 /* on lisääntynyt */},   // CHANGE_WORSENED
    {208 /* on muuttunut */, 208 /* on muuttunut */},      // CHANGE_CHANGED
};
constexpr unsigned kChangeKindCount = sizeof kClosings / sizeof kClosings[0];

void addTokenIfAny(TokenList* list, TokenId token) {
    if (token != kNoToken) addToken(list, token);
}

bool isSituationEvent(unsigned trafficType) {
    return trafficType == 0 || trafficType == 5 || trafficType == 6;
}

void addTrafficOpening(TokenList* list, unsigned changeKind, bool onRoute, const Distance* distance) {
    if (changeKind == CHANGE_REPORT) {
        if (!onRoute && isDistanceNegligible(distance) != 0) addToken(list, kAhead);
        return;
    }
    if (changeKind == CHANGE_ROUTE_CHANGED) addToken(list, kRouteChanged);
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
    const int itemsBefore = listItemCount(list);
    addTrafficPhrase(list, traffic->trafficType, traffic->changeKind, traffic->onRoute != 0,
                     &traffic->distance);
    return applyFinalForm(list, itemsBefore);
}
