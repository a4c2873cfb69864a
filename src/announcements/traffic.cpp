// Traffic reports: an opening, the noun naming the event, where the event is, and how it
// has changed. Tokens only, so recorded and synthetic voices both speak them.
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

// The report's words as they are said, the last token held back: the export appends it
// itself and so knows where the utterance's last word is.
struct ReportWords {
    TokenList* list;
    TokenId held;
};

void say(ReportWords* words, TokenId token) {
    if (token == kNoToken) return;
    if (words->held != kNoToken) addToken(words->list, words->held);
    words->held = token;
}

void sayHeld(ReportWords* words) {
    if (words->held != kNoToken) addToken(words->list, words->held);
    words->held = kNoToken;
}

void addTrafficOpening(ReportWords* words, unsigned changeKind, bool onRoute, const Distance* distance) {
    if (changeKind == CHANGE_REPORT) {
        if (!onRoute && isDistanceNegligible(distance) != 0) say(words, kAheadIs);
        return;
    }
    if (changeKind == CHANGE_ROUTE_CHANGED) say(words, kYourRouteHasChanged);
}

void addTrafficNoun(ReportWords* words, unsigned trafficType, unsigned changeKind) {
    if (trafficType >= kTrafficTypeCount) return;
    const TrafficNounRow& row = kTrafficNouns[trafficType];
    const NounWords& noun = changeKind == CHANGE_REPORT           ? row.report
                            : changeKind == CHANGE_ROUTE_CHANGED ? row.routeChanged
                            : changeKind == CHANGE_CHANGED       ? row.changed
                                                                 : row.other;
    say(words, noun.first);
    say(words, noun.second);
}

void addTrafficPlace(ReportWords* words, bool onRoute, const Distance* distance) {
    if (onRoute) {
        say(words, kOnYourRoute);
        return;
    }
    if (isDistanceNegligible(distance) != 0) return;
    sayHeld(words);
    addDistance(words->list, distance, FORM_GENITIVE);
    say(words, kAtDistance);
}

void addTrafficClosing(ReportWords* words, unsigned trafficType, unsigned changeKind) {
    if (changeKind >= kChangeKindCount) return;
    const ClosingRow& row = kClosings[changeKind];
    say(words, isSituationEvent(trafficType) ? row.forSituation : row.forAmount);
}

// Every word of the report but the last, which is returned (kNoToken when it says none).
// The opening and the place each ask the host about the distance themselves.
TokenId addTrafficPhraseButLast(TokenList* list, unsigned trafficType, unsigned changeKind, bool onRoute,
                                const Distance* distance) {
    ReportWords words{list, kNoToken};
    addTrafficOpening(&words, changeKind, onRoute, distance);
    addTrafficNoun(&words, trafficType, changeKind);
    addTrafficPlace(&words, onRoute, distance);
    addTrafficClosing(&words, trafficType, changeKind);
    return words.held;
}

}  // namespace

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_trafficInstructionAsTokens(TokenList* list,
                                                                const TrafficInstruction* traffic) {
    if (!isBound()) return 0;
    const TokenId last = addTrafficPhraseButLast(list, traffic->trafficType, traffic->changeKind,
                                                 traffic->onRoute != 0, &traffic->distance);
    if (last == kNoToken) return applyFinalForm(list);  // no word: the host's own may close
    return addLastTokenAndClose(list, last);
}
