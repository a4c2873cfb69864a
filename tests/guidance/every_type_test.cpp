// One record of every instruction type spoken whole, with and without a distance, and a
// chained sequence of three: the items and the Finnish they read as, side by side, so that
// a reader who knows Finnish can check every row.
#include <string>

#include "guidance/records.h"

namespace {

using namespace testsupport;
using guidancetest::record;
using guidancetest::setMetres;

// A typical record of each type; the distance (300 metres) is added by the test.
GuideInstruction typeRecord(uint32_t type) {
    GuideInstruction r = record(type);
    switch (type) {
        case 0: setText(r.roadNumber, u"E18"); break;                    // continue on E18
        case 1: r.direction = DIRECTION_NORTH_EAST; break;               // head north-east
        case 2: setText(r.streetName, u"Hämeentie"); break;              // names only
        case 3:                                                           // turn left into a street
            r.turnKind = TURN_TURN;
            r.direction = DIRECTION_LEFT;
            setText(r.streetName, u"Hämeentie");
            break;
        case 4:                                                           // second exit right, roundabout
            r.ordinal = 2;
            r.direction = DIRECTION_RIGHT;
            r.flags = FLAG_ROUNDABOUT;
            break;
        case 5:                                                           // exit right at exit 12
            r.direction = DIRECTION_RIGHT;
            setText(r.exitNumber, u"12");
            break;
        case 7: r.subType = 1; break;                                     // check your direction
        case 8:                                                           // destination on the right
            r.direction = DIRECTION_RIGHT;
            setText(r.destinationName, u"Kauppatori");
            break;
        case 9:                                                           // numbered waypoint
            r.destinationNumber = 12;
            setText(r.destinationName, u"Pasila");
            break;
        case 10: r.direction = DIRECTION_LEFT; break;                     // final destination, left
        case 11: setText(r.signpostText, u"Lahti"); break;                // names only
        case 12: setText(r.roadNumber, u"E18"); break;                    // enter E18
        case 13:                                                          // merge left into a street
            r.direction = DIRECTION_LEFT;
            setText(r.streetName, u"Hämeentie");
            break;
        case 14:                                                          // bear right onto road 4
            r.direction = DIRECTION_RIGHT;
            setText(r.roadNumber, u"4");
            break;
        case 15:                                                          // second lane on the left
            r.ordinal = 2;
            r.direction = DIRECTION_LEFT;
            break;
        case 16: r.flags = FLAG_AIRPORT; break;                           // follow the signs to the airport
        case 17: r.flags = FLAG_ROUNDABOUT; break;                        // approaching a roundabout
        case 18:                                                          // at the lights, names only
            r.flags = FLAG_TRAFFIC_LIGHTS;
            setText(r.streetName, u"Hämeentie");
            break;
        case 19:                                                          // joins towards the centre, right
            r.direction = DIRECTION_RIGHT;
            r.flags = FLAG_CITY_CENTRE;
            break;
        default: break;                                                   // 6 u-turn; 20 to 26 announcements
    }
    return r;
}

struct TypeRow {
    uint32_t type;
    bool distance;  // 300 metres to be spoken; otherwise the host finds it negligible
    int result;
    const char* reads;
    Items expected;
};

class EveryType : public ModuleTest {};

// Recorded voice, so the last token takes its closing form where it has one.
TEST_F(EveryType, OneRecordOfEachType) {
    const TypeRow rows[] = {
        {0, false, 1, "jatka tielle E kahdeksantoista",
         {tok(179 /* jatka */), tok(316 /* tielle */), tok(232 /* E */), tok(278 /* kahdeksantoista, closing */)}},
        {0, true, 0, "jatka tielle E kahdeksantoista | kolmesataa metriä",
         {tok(179 /* jatka */), tok(316 /* tielle */), tok(232 /* E */), tok(18 /* kahdeksantoista */), pauseItem(),
          tok(40 /* kolmesataa */), tok(88 /* metriä */)}},
        {1, false, 0, "matkaa koilliseen",
         {tok(333 /* matkaa */), tok(334 /* koilliseen */)}},
        {1, true, 0, "kolmesataa metriä | matkaa koilliseen",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(333 /* matkaa */), tok(334 /* koilliseen */)}},
        {2, false, 1, ", Hämeentie",
         {txt(u", "), txt(u"Hämeentie")}},
        {2, true, 0, "kolmesataa metriä |, Hämeentie",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), txt(u", "), txt(u"Hämeentie")}},
        {3, false, 1, "käänny vasemmalle, Hämeentie",
         {tok(299 /* käänny vasemmalle, closing */), txt(u", "), txt(u"Hämeentie")}},
        {3, true, 1, "kolmensadan metrin jälkeen | käänny vasemmalle, Hämeentie",
         {tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
          tok(299 /* käänny vasemmalle, closing */), txt(u", "), txt(u"Hämeentie")}},
        {4, false, 1, "valitse toinen ulos liittymä oikealle liikenneympyrässä",
         {tok(130 /* valitse toinen */), tok(257 /* ulos */), tok(126 /* liittymä */), tok(139 /* oikealle */),
          tok(306 /* liikenneympyrässä, closing */)}},
        {4, true, 1, "kolmensadan metrin jälkeen | valitse toinen ulos liittymä oikealle liikenneympyrässä",
         {tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
          tok(130 /* valitse toinen */), tok(257 /* ulos */), tok(126 /* liittymä */), tok(139 /* oikealle */),
          tok(306 /* liikenneympyrässä, closing */)}},
        {5, false, 1, "poistu oikealle | ulos liittymässä kaksitoista",
         {tok(123 /* poistu oikealle */), pauseItem(), tok(257 /* ulos */), tok(197 /* liittymässä */),
          tok(272 /* kaksitoista, closing */)}},
        {5, true, 1, "kolmensadan metrin jälkeen | poistu oikealle | ulos liittymässä kaksitoista",
         {tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
          tok(123 /* poistu oikealle */), pauseItem(), tok(257 /* ulos */), tok(197 /* liittymässä */),
          tok(272 /* kaksitoista, closing */)}},
        {6, false, 1, "tee u-käännös",
         {tok(307 /* tee u-käännös, closing */)}},
        {6, true, 1, "kolmensadan metrin jälkeen | tee u-käännös",
         {tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
          tok(307 /* tee u-käännös, closing */)}},
        {7, false, 1, "tarkista suuntasi",
         {tok(341 /* tarkista suuntasi */)}},
        {7, true, 1, "tarkista suuntasi",
         {tok(341 /* tarkista suuntasi */)}},
        {8, false, 0, "määränpää oikealla: Kauppatori",
         {tok(145 /* määränpää */), tok(320 /* oikealla */), txt(u": Kauppatori")}},
        {8, true, 0, "määränpää oikealla kolmensadan metrin päässä: Kauppatori",
         {tok(145 /* määränpää */), tok(320 /* oikealla */), tok(30 /* kolmensadan */), tok(87 /* metrin */),
          tok(181 /* päässä */), txt(u": Kauppatori")}},
        {9, false, 0, "väliaikainen määränpää: 12 Pasila",
         {tok(146 /* väliaikainen */), tok(145 /* määränpää */), txt(u": 12 Pasila")}},
        {9, true, 0, "väliaikainen määränpää kolmensadan metrin päässä: 12 Pasila",
         {tok(146 /* väliaikainen */), tok(145 /* määränpää */), tok(30 /* kolmensadan */), tok(87 /* metrin */),
          tok(181 /* päässä */), txt(u": 12 Pasila")}},
        {10, false, 1, "lopullinen määränpää vasemmalla",
         {tok(147 /* lopullinen */), tok(145 /* määränpää */), tok(310 /* vasemmalla, closing */)}},
        {10, true, 0, "lopullinen määränpää vasemmalla kolmensadan metrin päässä",
         {tok(147 /* lopullinen */), tok(145 /* määränpää */), tok(220 /* vasemmalla */), tok(30 /* kolmensadan */),
          tok(87 /* metrin */), tok(181 /* päässä */)}},
        {11, false, 1, ", Lahti",
         {txt(u", Lahti")}},
        {11, true, 0, "kolmesataa metriä |, Lahti",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), txt(u", Lahti")}},
        {12, false, 1, "siirry tielle E kahdeksantoista",
         {tok(150 /* siirry tielle */), tok(232 /* E */), tok(278 /* kahdeksantoista, closing */)}},
        {12, true, 1, "kolmensadan metrin jälkeen | siirry tielle E kahdeksantoista",
         {tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
          tok(150 /* siirry tielle */), tok(232 /* E */), tok(278 /* kahdeksantoista, closing */)}},
        {13, false, 0, "liity vasemmalle, Hämeentie",
         {tok(117 /* liity vasemmalle */), txt(u", "), txt(u"Hämeentie")}},
        {13, true, 0, "kolmesataa metriä | liity vasemmalle, Hämeentie",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(117 /* liity vasemmalle */), txt(u", "),
          txt(u"Hämeentie")}},
        {14, false, 1, "kaarra oikealle , , tielle valtatielle neljä",
         {tok(114 /* kaarra oikealle */), tok(254 /* , */), tok(254 /* , */), tok(316 /* tielle */),
          tok(153 /* valtatielle */), tok(264 /* neljä, closing */)}},
        {14, true, 1, "kolmesataa metriä | kaarra oikealle , , tielle valtatielle neljä",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(114 /* kaarra oikealle */), tok(254 /* , */),
          tok(254 /* , */), tok(316 /* tielle */), tok(153 /* valtatielle */), tok(264 /* neljä, closing */)}},
        {15, false, 0, "valitse toinen vasen kaista",
         {tok(130 /* valitse toinen */), tok(143 /* vasen */), tok(317 /* kaista */)}},
        {15, true, 0, "kolmesataa metriä | valitse toinen vasen kaista",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(130 /* valitse toinen */),
          tok(143 /* vasen */), tok(317 /* kaista */)}},
        {16, false, 0, "seuraa viittoja lentokentälle",
         {tok(183 /* seuraa viittoja */), tok(159 /* lentokentälle */)}},
        {16, true, 0, "kolmesataa metriä | seuraa viittoja lentokentälle",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(183 /* seuraa viittoja */),
          tok(159 /* lentokentälle */)}},
        {17, false, 0, "lähestytään liikenneympyrää",
         {tok(184 /* lähestytään */), tok(324 /* liikenneympyrää */)}},
        {17, true, 0, "lähestytään liikenneympyrää kolmesataa metriä",
         {tok(184 /* lähestytään */), tok(324 /* liikenneympyrää */), tok(40 /* kolmesataa */), tok(88 /* metriä */)}},
        {18, false, 0, "liikennevaloissa, Hämeentie",
         {tok(168 /* liikennevaloissa */), txt(u", Hämeentie")}},
        {18, true, 0, "kolmesataa metriä | liikennevaloissa |, Hämeentie",
         {tok(40 /* kolmesataa */), tok(88 /* metriä */), pauseItem(), tok(168 /* liikennevaloissa */), pauseItem(),
          txt(u", "), txt(u"Hämeentie")}},
        {19, false, 0, "reitti liittyy kaupungin keskustaan oikealle",
         {tok(185 /* reitti liittyy */), tok(172 /* kaupungin keskustaan */), tok(139 /* oikealle */)}},
        {19, true, 0, "kolmensadan metrin jälkeen | reitti liittyy kaupungin keskustaan oikealle",
         {tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
          tok(185 /* reitti liittyy */), tok(172 /* kaupungin keskustaan */), tok(139 /* oikealle */)}},
        {20, false, 1, "GPS-sijainti menetetty",
         {tok(224 /* GPS-sijainti menetetty */)}},
        {20, true, 1, "GPS-sijainti menetetty",
         {tok(224 /* GPS-sijainti menetetty */)}},
        {21, false, 1, "lasketaan reitti",
         {tok(226 /* lasketaan reitti */)}},
        {21, true, 1, "lasketaan reitti",
         {tok(226 /* lasketaan reitti */)}},
        {22, false, 1, "lasketaan reitti uudelleen",
         {tok(225 /* lasketaan reitti uudelleen */)}},
        {22, true, 1, "lasketaan reitti uudelleen",
         {tok(225 /* lasketaan reitti uudelleen */)}},
        {23, false, 1, "nopeusrajoitus ylitetty",
         {tok(222 /* nopeusrajoitus ylitetty */)}},
        {23, true, 1, "nopeusrajoitus ylitetty",
         {tok(222 /* nopeusrajoitus ylitetty */)}},
        {24, false, 1, "reittisi on muuttunut",
         {tok(203 /* reittisi on muuttunut */)}},
        {24, true, 1, "reittisi on muuttunut",
         {tok(203 /* reittisi on muuttunut */)}},
        {25, false, 1, "laske uudelleen painamalla OK",
         {tok(221 /* laske uudelleen painamalla OK */)}},
        {25, true, 1, "laske uudelleen painamalla OK",
         {tok(221 /* laske uudelleen painamalla OK */)}},
        {26, false, 1, "äänenvoimakkuus muutettu",
         {tok(223 /* äänenvoimakkuus muutettu */)}},
        {26, true, 1, "äänenvoimakkuus muutettu",
         {tok(223 /* äänenvoimakkuus muutettu */)}},
    };
    uint32_t nextType = 0;
    for (const TypeRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << row.type << (row.distance ? ", distance" : ", negligible"));
        if (!row.distance) {
            EXPECT_EQ(row.type, nextType++);  // every type, in order
        }
        clear();
        negligible(!row.distance);
        GuideInstruction r = typeRecord(row.type);
        if (row.distance) setMetres(&r, 300);
        EXPECT_EQ(langlib_guideInstructionsAsTokens(list, &r, 1), row.result);
        EXPECT_ITEMS(list, (row.expected));
        EXPECT_EQ(rendered(list), row.reads);
    }
    EXPECT_EQ(nextType, 27u);
}

TEST_F(EveryType, ChainedSequenceOfThree) {
    GuideInstruction turn = record(3, DIRECTION_RIGHT);
    turn.turnKind = TURN_TURN;
    setMetres(&turn, 300);
    GuideInstruction keep = record(3, DIRECTION_LEFT);
    keep.turnKind = TURN_KEEP;
    setMetres(&keep, 100);
    GuideInstruction arrive = record(10, DIRECTION_LEFT);
    setText(arrive.destinationName, u"Kauppatori");  // no destination text for a chained record
    const GuideInstruction records[] = {turn, keep, arrive};

    EXPECT_EQ(langlib_guideInstructionsAsTokens(list, records, 3), 1);
    EXPECT_ITEMS(list, ({tok(30 /* kolmensadan */), tok(87 /* metrin */), tok(182 /* jälkeen */), pauseItem(),
                         tok(112 /* käänny oikealle */), pauseItem(), tok(142 /* ja sitten */),
                         tok(121 /* pysyttele vasemmalla */), pauseItem(), tok(144 /* sitten */),
                         tok(147 /* lopullinen */), tok(145 /* määränpää */), tok(310 /* vasemmalla, closing */)}));
    EXPECT_EQ(rendered(list), "kolmensadan metrin jälkeen | käänny oikealle | ja sitten pysyttele vasemmalla | "
                              "sitten lopullinen määränpää vasemmalla");

    // A text-to-speech voice keeps every token as it is and closes with 1.
    clear();
    useTtsVoice();
    EXPECT_EQ(langlib_guideInstructionsAsTokens(list, records, 3), 1);
    EXPECT_ITEMS(list, ({tok(30), tok(87), tok(182), pauseItem(), tok(112), pauseItem(), tok(142), tok(121),
                         pauseItem(), tok(144), tok(147), tok(145), tok(220 /* vasemmalla */)}));
}

}  // namespace
