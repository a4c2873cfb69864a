// Traffic reports: opening, noun, place and closing, then the end-of-utterance form.
#include <cstring>
#include <string>
#include <vector>

#include "support/expect_items.h"

namespace {

using namespace testsupport;

TrafficInstruction report(unsigned type, unsigned change, bool onRoute) {
    TrafficInstruction traffic;
    std::memset(&traffic, 0, sizeof traffic);
    traffic.trafficType = type;
    traffic.changeKind = change;
    traffic.onRoute = onRoute ? 1 : 0;
    traffic.distance = Distance{FORMAT_WHOLE, UNIT_KILOMETRE, 5, 0, 0};
    return traffic;
}

class TrafficTest : public ModuleTest {};

struct TrafficCase {
    const char* what;
    unsigned type;
    unsigned change;
    bool onRoute;
    bool negligible;
    bool tts;
    Items items;
    int result;
};

TEST_F(TrafficTest, AnnouncementsByTypeAndChange) {
    // The distance of every row is 5 km: "viiden kilometrin päässä".
    const std::vector<TrafficCase> cases = {
        {"congestion on the route closes with the final reitilläsi", 0, CHANGE_REPORT, true, false, false,
         {tok(209 /* ruuhkaa */), tok(309 /* reitilläsi, final */)}, 1},
        {"congestion ahead: ruuhkaa has no final form", 0, CHANGE_REPORT, false, true, false,
         {tok(216 /* edessä on */), tok(209 /* ruuhkaa */)}, 0},
        {"congestion ahead, synthetic voice", 0, CHANGE_REPORT, false, true, true,
         {tok(216 /* edessä on */), tok(209 /* ruuhkaa */)}, 1},
        {"congestion at a distance, no opening", 0, CHANGE_REPORT, false, false, false,
         {tok(209 /* ruuhkaa */), tok(74 /* viiden */), tok(84 /* kilometrin */), tok(181 /* päässä */)}, 0},
        {"improved traffic is two tokens", 1, CHANGE_REPORT, true, false, false,
         {tok(214 /* liikennetilanne */), tok(206 /* on parantunut */), tok(309 /* reitilläsi, final */)}, 1},
        {"congestion eased: situation wording", 0, CHANGE_EASED, true, false, false,
         {tok(209 /* ruuhkaa */), tok(217 /* reitilläsi */), tok(206 /* on parantunut */)}, 0},
        {"type 2 eased: amount wording and its own noun form", 2, CHANGE_EASED, true, false, false,
         {tok(332 /* ruuhka */), tok(217 /* reitilläsi */), tok(204 /* on vähentynyt */)}, 0},
        {"traffic jam worsened", 4, CHANGE_WORSENED, false, false, false,
         {tok(330 /* liikenneruuhka */), tok(74 /* viiden */), tok(84 /* kilometrin */), tok(181 /* päässä */),
          tok(205 /* on lisääntynyt */)},
         0},
        {"situation worsened", 5, CHANGE_WORSENED, true, false, false,
         {tok(214 /* liikennetilanne */), tok(217 /* reitilläsi */), tok(207 /* on pahentunut */)}, 0},
        {"incident type 6 eased: situation wording", 6, CHANGE_EASED, true, false, false,
         {tok(213 /* liikennetapahtuma */), tok(217 /* reitilläsi */), tok(206 /* on parantunut */)}, 0},
        {"incident type 7 eased: amount wording", 7, CHANGE_EASED, true, false, false,
         {tok(213 /* liikennetapahtuma */), tok(217 /* reitilläsi */), tok(204 /* on vähentynyt */)}, 0},
        {"route changed because of the situation", 5, CHANGE_ROUTE_CHANGED, true, false, false,
         {tok(203 /* reittisi on muuttunut */), tok(329 /* liikennetilanteen */), tok(217 /* reitilläsi */),
          tok(259 /* vuoksi */)},
         0},
        {"route changed because of congestion, type 0 genitive", 0, CHANGE_ROUTE_CHANGED, true, false, false,
         {tok(203 /* reittisi on muuttunut */), tok(328 /* ruuhkan */), tok(217 /* reitilläsi */),
          tok(259 /* vuoksi */)},
         0},
        {"route changed, the event ahead: no opening 216, no place", 4, CHANGE_ROUTE_CHANGED, false, true, false,
         {tok(203 /* reittisi on muuttunut */), tok(330 /* liikenneruuhka */), tok(259 /* vuoksi */)}, 0},
        {"changed takes the nominative", 0, CHANGE_CHANGED, true, false, false,
         {tok(332 /* ruuhka */), tok(217 /* reitilläsi */), tok(208 /* on muuttunut */)}, 0},
        {"unknown type: place and closing only", 9, CHANGE_CLEARED, true, false, false,
         {tok(217 /* reitilläsi */), tok(218 /* on poistunut */)}, 0},
        {"unknown change kind: no opening, no closing", 0, 6, true, false, false,
         {tok(209 /* ruuhkaa */), tok(309 /* reitilläsi, final */)}, 1},
        {"nothing to say: the empty list is closed", 8, 6, false, true, false, {}, 1},
    };
    for (const TrafficCase& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        negligible(c.negligible);
        useTtsVoice(c.tts);
        const TrafficInstruction traffic = report(c.type, c.change, c.onRoute);
        EXPECT_EQ(langlib_trafficInstructionAsTokens(list, &traffic), c.result);
        EXPECT_ITEMS(list, (c.items));
    }
}

// Every cell of the noun and closing tables, on the route with a synthetic voice (so the
// last token keeps its own id): noun, 217 "reitilläsi", closing; change kind 1 opens with
// 203 "reittisi on muuttunut".
TEST_F(TrafficTest, NounAndClosingForEveryTypeAndChange) {
    constexpr int kNone = -1;
    // Columns: change kinds 0 to 6. Type 1's report is two tokens: 214, 206.
    const int nouns[9][7] = {
        {209, 328, 209, 209, 209, 332, 209},  // 0 ruuhkaa / ruuhkan / ruuhka
        {214, 210, 210, 210, 210, 210, 210},  // 1 liikennetilanne (on parantunut) / parantuneen liikenteen
        {209, 332, 332, 332, 332, 332, 332},  // 2 ruuhkaa / ruuhka
        {211, 211, 211, 211, 211, 211, 211},  // 3 jonotus
        {212, 330, 330, 330, 330, 330, 330},  // 4 liikenneruuhkaa / liikenneruuhka
        {214, 329, 214, 214, 214, 214, 214},  // 5 liikennetilanne / liikennetilanteen
        {213, 213, 213, 213, 213, 213, 213},  // 6 liikennetapahtuma
        {213, 213, 213, 213, 213, 213, 213},  // 7 liikennetapahtuma
        {kNone, kNone, kNone, kNone, kNone, kNone, kNone},  // 8 none
    };
    // 259 vuoksi, 218 on poistunut, 206 on parantunut / 204 on vähentynyt,
    // 207 on pahentunut / 205 on lisääntynyt, 208 on muuttunut.
    const int situationClosings[7] = {kNone, 259, 218, 206, 207, 208, kNone};  // types 0, 5, 6
    const int amountClosings[7] = {kNone, 259, 218, 204, 205, 208, kNone};     // every other type
    useTtsVoice();
    for (unsigned type = 0; type <= 8; ++type) {
        for (unsigned change = 0; change <= 6; ++change) {
            SCOPED_TRACE("type " + std::to_string(type) + ", change " + std::to_string(change));
            Items expected;
            if (change == CHANGE_ROUTE_CHANGED) expected.push_back(tok(203 /* reittisi on muuttunut */));
            if (nouns[type][change] != kNone) expected.push_back(tok(nouns[type][change]));
            if (type == 1 && change == CHANGE_REPORT) expected.push_back(tok(206 /* on parantunut */));
            expected.push_back(tok(217 /* reitilläsi */));
            const bool situation = type == 0 || type == 5 || type == 6;
            const int closing = situation ? situationClosings[change] : amountClosings[change];
            if (closing != kNone) expected.push_back(tok(closing));
            clear();
            const TrafficInstruction traffic = report(type, change, true);
            EXPECT_EQ(langlib_trafficInstructionAsTokens(list, &traffic), 1);
            EXPECT_ITEMS(list, (expected));
        }
    }
}

// A report asks twice, once for the opening and once for the place, and uses each answer
// where it was asked; other change kinds ask only for the place, on the route nobody asks.
TEST_F(TrafficTest, EachNegligibleAnswerDecidesItsOwnPart) {
    struct Case {
        const char* what;
        unsigned change;
        bool onRoute;
        std::string answers;
        long questions;
        Items items;
    };
    const std::vector<Case> cases = {
        {"opening yes, place no", CHANGE_REPORT, false, "10", 2,
         {tok(216 /* edessä on */), tok(209 /* ruuhkaa */), tok(74 /* viiden */), tok(84 /* kilometrin */),
          tok(181 /* päässä */)}},
        {"opening no, place yes", CHANGE_REPORT, false, "01", 2, {tok(209 /* ruuhkaa */)}},
        {"cleared asks for the place only", CHANGE_CLEARED, false, "1", 1,
         {tok(332 /* ruuhka */), tok(218 /* on poistunut */)}},
        {"on the route nobody asks", CHANGE_REPORT, true, "1", 0, {tok(209 /* ruuhkaa */), tok(309 /* reitilläsi */)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        subhost::resetHost();
        clear();
        subhost::settings().negligible = subhost::Negligible::Script;
        subhost::settings().script = c.answers;
        const TrafficInstruction traffic = report(2, c.change, c.onRoute);
        langlib_trafficInstructionAsTokens(list, &traffic);
        EXPECT_EQ(subhost::slotCounters().calls[0], c.questions);
        EXPECT_ITEMS(list, (c.items));
    }
}

TEST_F(TrafficTest, UnreadBytesAndAnyNonzeroOnRouteByte) {
    TrafficInstruction traffic = report(3, CHANGE_REPORT, false);
    traffic.reserved0 = 0xFF;
    traffic.reserved1[0] = traffic.reserved1[1] = 0xA5;
    traffic.onRoute = 0x80;
    EXPECT_EQ(langlib_trafficInstructionAsTokens(list, &traffic), 1);
    EXPECT_ITEMS(list, ({tok(211 /* jonotus */), tok(309 /* reitilläsi, final */)}));
}

}  // namespace
