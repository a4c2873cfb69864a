// The vocabulary as the speech files know it, the token and character exports, and the
// end-of-utterance forms.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <set>

#include "support/expect_items.h"
#include "vocabulary/vocabulary.h"

using namespace testsupport;

namespace {

// The recorded texts by id, without their leading space.
const char* const kRecorded[406] = {
    "nolla", "yksi", "kaksi", "kolme",  // 0
    "neljä", "viisi", "kuusi", "seitsemän",  // 4
    "kahdeksan", "yhdeksän", "kymmenen", "yksitoista",  // 8
    "kaksitoista", "kolmetoista", "neljätoista", "viisitoista",  // 12
    "kuusitoista", "seitsemäntoista", "kahdeksantoista", "yhdeksäntoista",  // 16
    "kaksikymmentä", "kolmekymmentä", "neljäkymmentä", "viisikymmentä",  // 20
    "kuusikymmentä", "seitsemänkymmentä", "kahdeksankymmentä", "yhdeksänkymmentä",  // 24
    "sadan", "kahdensadan", "kolmensadan", "neljänsadan",  // 28
    "viidensadan", "kuudensadan", "seitsemänsadan", "kahdeksansadan",  // 32
    "yhdeksänsadan", "tuhannen", "sata", "kaksisataa",  // 36
    "kolmesataa", "neljäsataa", "viisisataa", "kuusisataa",  // 40
    "seitsemänsataa", "kahdeksansataa", "yhdeksänsataa", "tuhat",  // 44
    "tuhatta", "viidenkymmenen", "yhdellä", "kahdella",  // 48
    "kolmella", "neljällä", "viidellä", "kuudella",  // 52
    "seitsemällä", "kahdeksalla", "yhdeksällä", "kymmenellä",  // 56
    "yhdellätoista", "kahdellatoista", "kolmellatoista", "neljällätoista",  // 60
    "viidellätoista", "kuudellatoista", "seitsemällätoista", "kahdeksallatoista",  // 64
    "yhdeksällätoista", "kahdellakymmenellä", "yhden", "kahden",  // 68
    "kolmen", "neljän", "viiden", "kuuden",  // 72
    "yhdentoista", "kahdentoista", "kolmentoista", "neljäntoista",  // 76
    "viidentoista", "kuudentoista", "pilkku", "piste",  // 80
    "kilometrin", "kilometri", "kilometriä", "metrin",  // 84
    "metriä", "mailin", "maili", "mailia",  // 88
    "jaardin", "jaardia", "jalan", "jalkaa",  // 92
    "kahdeksasosamailin", "neljännesmailin", "kolmannesmailin", "puolen mailin",  // 96
    "puoli mailia", "kahden kolmannesmailin", "kaksi kolmasosa mailia", "kolmen neljännesmailin",  // 100
    "kolme neljäsosa mailia", "ja yhden neljännesosa mailin", "ja yksi neljännesosa mailia", "ja yhden kolmasosamailin",  // 104
    "ja yksi kolmasosamailia", "ja puoli mailia", "ja kaksi kolmannesmailia", "ja kolme neljäsosamailia",  // 108
    "käänny oikealle", "käänny vasemmalle", "kaarra oikealle", "kaarra vasemmalle",  // 112
    "liity oikealle", "liity vasemmalle", "jyrkkä käännös oikealle", "jyrkkä käännös vasemmalle",  // 116
    "pysyttele oikealla", "pysyttele vasemmalla", "poistu vasemmalle", "poistu oikealle",  // 120
    "poistu", "liittymään", "liittymä", "valitse seuraava",  // 124
    "valitse", "valitse ensimmäinen", "valitse toinen", "valitse kolmas",  // 128
    "valitse neljäs", "valitse viides", "valitse kuudes", "valitse seitsemäs",  // 132
    "valitse kahdeksas", "valitse yhdeksäs", "valitse kymmenes", "oikealle",  // 136
    "keski", "liikenneympyrässä", "ja sitten", "vasen",  // 140
    "sitten", "määränpää", "väliaikainen", "lopullinen",  // 144
    "aja", "siirry", "siirry tielle", "moottoritielle",  // 148
    "lautalle", "valtatielle", "yksityistielle", "maksulliselle tielle",  // 152
    "tietullialueelle", "tunneliin", "päällystämättömälle tielle", "lentokentälle",  // 156
    "sillalle", "parkkipaikalle", "huoltoasemalle", "liikenneympyrään",  // 160
    "lentoasemalla", "sillalla", "huoltoasemalla", "parkkipaikalla",  // 164
    "liikennevaloissa", "moottoritien tuloliittymässä", "kaupungin keskustassa", "tietulliasemalle",  // 168
    "kaupungin keskustaan", "lentokenttää", "tietulliasemaa", "moottoritien tuloliittymää",  // 172
    "kaupungin keskustaa", "nykyistä tietä", "tee u-käännös", "jatka",  // 176
    "suoraan", "päässä", "jälkeen", "seuraa viittoja",  // 180
    "lähestytään", "reitti liittyy", "ensimmäisen", "toisella",  // 184
    "kolmannella", "neljännellä", "viidennellä", "kuudennella",  // 188
    "seitsemännellä", "kahdeksannella", "yhdeksännellä", "kymmenennellä",  // 192
    "poistu liittymästä", "liittymässä", "tien päässä", "pohjoiseen",  // 196
    "etelään", "itään", "länteen", "reittisi on muuttunut",  // 200
    "on vähentynyt", "on lisääntynyt", "on parantunut", "on pahentunut",  // 204
    "on muuttunut", "ruuhkaa", "parantuneen liikenteen", "jonotus",  // 208
    "liikenneruuhkaa", "liikennetapahtuma", "liikennetilanne", "liikennetapahtumia",  // 212
    "edessä on", "reitilläsi", "on poistunut", "vasemmalle",  // 216
    "vasemmalla", "laske uudelleen painamalla OK", "nopeusrajoitus ylitetty", "äänenvoimakkuus muutettu",  // 220
    "GPS-sijainti menetetty", "lasketaan reitti uudelleen", "lasketaan reitti", "tee u-käännös, kun se on mahdollinen",  // 224
    "A", "B", "C", "D",  // 228
    "E", "F", "G", "H",  // 232
    "I", "J", "K", "L",  // 236
    "M", "N", "O", "P",  // 240
    "Q", "R", "S", "T",  // 244
    "U", "V", "W", "X",  // 248
    "Y", "Z", ",", ";",  // 252
    "ja", "ulos", "määränpäähän", "vuoksi",  // 256
    "nolla", "yksi", "kaksi", "kolme",  // 260
    "neljä", "viisi", "kuusi", "seitsemän",  // 264
    "kahdeksan", "yhdeksän", "kymmenen", "yksitoista",  // 268
    "kaksitoista", "kolmetoista", "neljätoista", "viisitoista",  // 272
    "kuusitoista", "seitsemäntoista", "kahdeksantoista", "yhdeksäntoista",  // 276
    "kaksikymmentä", "kolmekymmentä", "neljäkymmentä", "viisikymmentä",  // 280
    "kuusikymmentä", "seitsemänkymmentä", "kahdeksankymmentä", "yhdeksänkymmentä",  // 284
    "sata", "kaksisataa", "kolmesataa", "neljäsataa",  // 288
    "viisisataa", "kuusisataa", "seitsemänsataa", "kahdeksansataa",  // 292
    "yhdeksänsataa", "tuhat", "käänny oikealle", "käänny vasemmalle",  // 296
    "kaarra oikealle", "kaarra vasemmalle", "jyrkkä käännös oikealle", "jyrkkä käännös vasemmalle",  // 300
    "poistu vasemmalle", "poistu oikealle", "liikenneympyrässä", "tee u-käännös",  // 304
    "tien päässä", "reitilläsi", "vasemmalla", "määränpäähän",  // 308
    "kahdeksasosa", "neljäsosa", "kolmasosa", "tie",  // 312
    "tielle", "kaista", "oikea", "väliaikaiseen",  // 316
    "oikealla", "ensimmäisessa", "seitsemännessä", "moottoritien tuloliittymään",  // 320
    "liikenneympyrää", "huoltoasemaa", "parkkipaikaa", "liikennevaloja",  // 324
    "ruuhkan", "liikennetilanteen", "liikenneruuhka", "tietulliasemalla",  // 328
    "ruuhka", "matkaa", "koilliseen", "luoteeseen",  // 332
    "kaakkoon", "lounaaseen", "käänny jyrkästi oikealle", "käänny jyrkästi vasemmalle",  // 336
    "kaistalla", "tarkista suuntasi", "keskikaistalla", "vasemmalta",  // 340
    "oikealta", "kaistalta", "risteys", "pysyttele",  // 344
    "keskikaistalta", "pankkia", "kahvilaa tai pubia", "autokauppiasta",  // 348
    "paloasemaa", "golfkenttää", "hotellia tai motellia", "puistoa",  // 352
    "huoltoasemaa", "poliisiasemaa", "rautatieasemaa", "ravintolaa",  // 356
    "koulua", "kauppaa", "pysäköintitaloa", "museota",  // 360
    "apteekkia", "kirkkoa", "moskeijaa", "synagoogaa",  // 364
    "pankin", "kahvilan tai pubin", "autokauppiaan", "paloaseman",  // 368
    "golfkentän", "hotellin tai motellin", "puiston", "huoltoaseman",  // 372
    "poliisiaseman", "rautatieaseman", "ravintolan", "koulun",  // 376
    "kaupan", "pysäköintitalon", "museon", "apteekin",  // 380
    "kirkon", "moskeijan", "synagoogan", "pankin",  // 384
    "kahvilan tai pubin", "autokauppiaan", "paloaseman", "golfkentän",  // 388
    "hotellin tai motellin", "puiston ja virkistysalueen", "huoltoaseman", "poliisiaseman",  // 392
    "rautatieaseman", "ravintolan", "koulun", "kaupan",  // 396
    "pysäköintitalon", "museon", "apteekin", "kirkon",  // 400
    "moskeijan", "synagoogan",  // 404
};

// The recorded texts are UTF-8 and the module's vocabulary is UTF-16, so each expected text is
// converted before it is compared.
std::u16string u16(const char* utf8) { return subhost::fromUtf8(utf8); }

}  // namespace

// The same id indexes both tables, so a change to the order or wording on either side fails at the
// ids it touches. The recorded table has 406 entries, and kTokenCount must not go beyond that or
// this loop would read past its end.
TEST(Vocabulary, EveryTextIsTheRecordedOneWithOneLeadingSpace) {
    for (int id = 0; id < finnish::kTokenCount; ++id) {
        EXPECT_EQ(std::u16string(finnish::kVocabulary[id]), u" " + u16(kRecorded[id])) << "token " << id;
        // The lengths that langlib_tokenAsText goes by, counted when the list is compiled.
        EXPECT_EQ(finnish::kVocabularyLengths[id], std::u16string(finnish::kVocabulary[id]).size()) << "token " << id;
    }
}

TEST(Vocabulary, TextsHaveNoStrayOrInvisibleCharacters) {
    for (int id = 0; id < finnish::kTokenCount; ++id) {
        const std::u16string text = finnish::kVocabulary[id];
        // A space and at least one more character, which the checks of text[1] and text.back()
        // below rely on.
        ASSERT_GE(text.size(), 2u) << id;
        EXPECT_EQ(text[0], u' ') << id;
        EXPECT_NE(text[1], u' ') << id;
        EXPECT_NE(text.back(), u' ') << id;
        EXPECT_EQ(text.find(u"  "), std::u16string::npos) << id;
        // Refuses control characters, DEL, the no-break space and everything from U+2000 up, where
        // zero-width characters and typographic spaces are found. Finnish letters such as ä
        // (U+00E4) and š (U+0161) pass.
        for (char16_t c : text) EXPECT_TRUE(c >= 0x20 && c != 0x7F && c != 0xA0 && c < 0x2000) << id;
    }
}

class TokenText : public ModuleTest {};

TEST_F(TokenText, AppendsTheTextOfOneToken) {
    // The start text is what the buffer holds before the call. The expected text is the whole
    // buffer afterwards, so it shows both that the start was kept and what was added.
    struct Row { unsigned id; const char16_t* start; const char16_t* expected; };
    const Row rows[] = {
        {405, u"", u" synagoogan"},
        {0, u"", u" nolla"},
        {229, u"", u" b"},       // letters B to Z are written in lower case
        {253, u"", u" z"},
        {228, u"", u" A"},       // the letter A keeps its capital
        {254, u"", u" ,"},
        {229, u"X", u"X b"},     // only the appended characters are lowered
        {87, u"300", u"300 metrin"},
        {221, u"", u" laske uudelleen painamalla OK"},
    };
    for (const Row& r : rows) {
        LanglibChar text[64] = {0};
        setText(text, r.start);
        EXPECT_EQ(langlib_tokenAsText(text, r.id, 64), 1) << r.id;
        EXPECT_EQ(std::u16string(text), r.expected) << r.id;
    }
}

// Valid ids end at 405, so 406 is the first one outside. 0xFFFFFFFF is -1 once converted to a
// signed int and would slip past a check of the upper bound alone.
TEST_F(TokenText, RefusesAnIdOutsideTheVocabulary) {
    LanglibChar text[64] = {0};
    EXPECT_EQ(langlib_tokenAsText(text, 406, 64), 0);
    EXPECT_EQ(langlib_tokenAsText(text, 0xFFFFFFFFu, 64), 0);
    // A refused id leaves the buffer as it was.
    EXPECT_EQ(text[0], 0);
}

// A token is appended whole or not at all, counting what the buffer already holds.
TEST_F(TokenText, NeverReportsACutTokenAsDone) {
    // The capacity is what the call is told, not the size of the array, and it covers the existing
    // text, the new token and the terminator together.
    struct Row { const char16_t* start; unsigned capacity; int result; const char16_t* expected; };
    const Row rows[] = {
        {u"", 6, 0, u""},               // " nolla" is 6 characters, the terminator needs a 7th
        {u"", 7, 1, u" nolla"},
        {u"", 0, 0, u""},
        {u"ab", 8, 0, u"ab"},           // 2 + 6 characters and the terminator need 9
        {u"ab", 9, 1, u"ab nolla"},
        {u"abcdefghij", 4, 0, u"abcdefghij"},  // already longer than the capacity
    };
    for (const Row& r : rows) {
        // The array is larger than any capacity in the rows, so a call that goes past its capacity
        // still writes inside the array and shows up as a wrong text.
        LanglibChar text[32] = {0};
        setText(text, r.start);
        EXPECT_EQ(langlib_tokenAsText(text, 0, r.capacity), r.result) << r.capacity;
        EXPECT_EQ(std::u16string(text), r.expected) << r.capacity;
    }
}

TEST_F(TokenText, CharactersReadAsDigitsAndLetters) {
    // Runs through all 16-bit values, so letters with diacritics, full-width digits and lone
    // surrogates are covered by the rule that they add nothing.
    for (unsigned c = 0; c < 0x10000; ++c) {
        // The list is emptied for each character, so the checks below see only what this call
        // added.
        clear();
        int expected = -1;
        if (c >= u'0' && c <= u'9') expected = static_cast<int>(c - u'0');
        // Both cases of a letter lead to the same token: 'a' is 97 and 97 + 131 = 228, 'A' is 65
        // and 65 + 163 = 228. Z ends the range at 253.
        if (c >= u'a' && c <= u'z') expected = static_cast<int>(c + 131);
        if (c >= u'A' && c <= u'Z') expected = static_cast<int>(c + 163);
        // An assertion that stops at the first wrong character, as a systematic error would
        // otherwise be reported thousands of times.
        ASSERT_EQ(langlib_characterAsTokens(list, c), expected >= 0 ? 1 : 0) << c;
        if (expected >= 0) {
            ASSERT_TRUE(itemsEqual(list, {tok(expected)})) << c;
        } else {
            ASSERT_EQ(list->count, 0) << c;
        }
    }
    // Cut to 16 bits this would be 0x41, the letter A, so the value has to be checked before it is
    // narrowed.
    EXPECT_EQ(langlib_characterAsTokens(list, 0x10041u), 0);  // beyond 16 bits: not an A
}

// The expected pairs are built apart from the module's map and compared as whole sets, so a pair
// that is missing, extra or wrong on either side is found.
TEST(FinalForm, TheMapHasItsFiftyTwoPairs) {
    std::set<std::pair<int, int>> expected;
    // The numbers from nolla to yhdeksänkymmentä have their closing recordings 260 ids further on:
    // 5 closes as 265. These are 28 pairs.
    for (int id = 0; id <= 27; ++id) expected.insert({id, id + 260});
    // The hundreds and tuhat lie 250 further on: 47 closes as 297. These 10 pairs, the 28 before
    // and the 14 single ones below make 52.
    for (int id = 38; id <= 47; ++id) expected.insert({id, id + 250});
    const std::pair<int, int> single[] = {{112, 298}, {113, 299}, {114, 300}, {115, 301}, {118, 302}, {119, 303},
                                          {122, 304}, {123, 305}, {141, 306}, {178, 307}, {198, 308}, {217, 309},
                                          {220, 310}, {258, 311}};
    for (const auto& pair : single) expected.insert(pair);
    // Checks the expectation itself: a pair entered twice would vanish in the set and leave fewer
    // than 52.
    ASSERT_EQ(expected.size(), 52u);
    std::set<std::pair<int, int>> actual;
    for (int id = 0; id < finnish::kTokenCount; ++id) {
        const int closing = finnish::finalFormOf(id);
        // A negative answer means that the token has no closing form.
        if (closing < 0) continue;
        actual.insert({id, closing});
        // the closing recording carries the same words
        EXPECT_EQ(std::u16string(finnish::kVocabulary[id]), std::u16string(finnish::kVocabulary[closing])) << id;
    }
    EXPECT_EQ(actual, expected);
}

namespace {

class FinalFormTest : public ModuleTest {};

}  // namespace

// The host's items before the call, then the call's own. The walk skips free text and
// pauses down to the last token, the host's own when the call said no word.
TEST_F(FinalFormTest, ClosesTheLastTokenOfAnUtterance) {
    // After a call the result is 1 when the last token was closed or there is no token at all, and
    // 0 when the last token has no closing form and was left alone. For example, 86 then 5 becomes
    // 86 then 265 with result 1, while 5 then 86 stays as it is with result 0: the walk does not
    // go on to an earlier token that could be closed.
    struct Row { Items host; Items call; int result; Items after; };
    const Row rows[] = {
        {{}, {tok(112)}, 1, {tok(298)}},
        {{}, {tok(179), tok(180)}, 0, {tok(179), tok(180)}},
        {{}, {tok(5), tok(86), txt(u", Mannerheimintie")}, 0, {tok(5), tok(86), txt(u", Mannerheimintie")}},
        {{}, {tok(86), tok(5)}, 1, {tok(86), tok(265)}},
        {{}, {tok(112), pauseItem(), txt(u"S")}, 1, {tok(298), pauseItem(), txt(u"S")}},  // text after the last token
        {{}, {tok(47)}, 1, {tok(297)}},
        {{}, {tok(48)}, 0, {tok(48)}},
        {{}, {txt(u"a"), pauseItem()}, 1, {txt(u"a"), pauseItem()}},
        {{}, {}, 1, {}},
        // An utterance built over several calls: a call that says no word closes the host's,
        // past the host's own free text and pauses.
        {{tok(179), tok(112)}, {}, 1, {tok(179), tok(298)}},
        {{tok(112), txt(u"käänny"), pauseItem()}, {}, 1, {tok(298), txt(u"käänny"), pauseItem()}},
        {{tok(112)}, {txt(u", S"), pauseItem()}, 1, {tok(298), txt(u", S"), pauseItem()}},
        {{tok(112), txt(u"a")}, {txt(u"b")}, 1, {tok(298), txt(u"a"), txt(u"b")}},
        {{tok(5), tok(86), txt(u"a")}, {}, 0, {tok(5), tok(86), txt(u"a")}},
        {{tok(5), tok(86)}, {}, 0, {tok(5), tok(86)}},
        // A word of the call's own is the last word.
        {{tok(112)}, {tok(179)}, 0, {tok(112), tok(179)}},
        {{tok(112)}, {tok(5)}, 1, {tok(112), tok(265)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(describeExpected(r.host) + " / " + describeExpected(r.call));
        clear();
        // Both parts go into one list, and applyFinalForm is given nothing but that list. It
        // therefore closes a host's token just as it would one of the call's own.
        appendItems(list, r.host);
        appendItems(list, r.call);
        EXPECT_EQ(finnish::applyFinalForm(list), r.result);
        EXPECT_ITEMS(list, (r.after));
    }
}

// The same rule through an export: a traffic report with nothing to say (unknown kinds,
// a negligible distance) after the host's own words.
TEST_F(FinalFormTest, AReportThatSaysNothingClosesTheHostsWords) {
    negligible(true);
    TrafficInstruction traffic{};
    // No kind has the number 99, so the report adds no item and the last word in the list is the
    // host's.
    traffic.trafficType = 99;
    traffic.changeKind = 99;
    struct Row { Items host; int result; Items after; };
    const Row rows[] = {
        {{tok(112), txt(u"Mannerheimintie"), pauseItem()}, 1, {tok(298), txt(u"Mannerheimintie"), pauseItem()}},
        {{tok(5), tok(86), txt(u"Mannerheimintie")}, 0, {tok(5), tok(86), txt(u"Mannerheimintie")}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(describeExpected(r.host));
        clear();
        appendItems(list, r.host);
        // The export runs the closing step itself, so its result follows the same rule as a direct
        // call of applyFinalForm: 1 for the row ending in token 112, 0 for the one ending in 86.
        EXPECT_EQ(langlib_trafficInstructionAsTokens(list, &traffic), r.result);
        EXPECT_ITEMS(list, (r.after));
    }
}

// Seeded random host lists of tokens (with and without a closing form), texts and pauses,
// then a traffic report that says nothing or a few words, against the rule as a reader
// states it: the last token within the last 17 items is closed when it has a form (result
// 1), left with result 0 when it has none; no token there, result 1.
TEST_F(FinalFormTest, RandomListsCloseTheirLastToken) {
    negligible(true);
    // The order matters to the random choice below: entries 0 to 5 are tokens and 6 to 8 are
    // wordless. Of the tokens, 112, 5 and 47 have a closing form and 86, 179 and 229 have none.
    const Items kinds[] = {{tok(112)}, {tok(5)}, {tok(47)}, {tok(86)}, {tok(179)}, {tok(229)},
                           {txt(u"Tie")}, {pauseItem()}, {pauseItem(25)}};
    // The reports cover the outcomes of interest: one says nothing and leaves the host's last word
    // to be closed, one ends in reitilläsi, which has a closing form, and two end in words that
    // have none.
    const TrafficInstruction reports[] = {
        {99, 99, 0, 0, {}, {}},                   // nothing
        {0, CHANGE_REPORT, 0, 0, {}, {}},         // edessä on ruuhkaa
        {3, CHANGE_REPORT, 0, 1, {}, {}},         // jonotus reitilläsi
        {4, CHANGE_CLEARED, 0, 1, {}, {}},        // liikenneruuhka reitilläsi on poistunut
    };
    // What each report says, without its closing form.
    std::vector<Items> said;
    for (const TrafficInstruction& report : reports) {
        // With a text-to-speech voice no closing form is put in, so the list shows the plain words
        // of the report. The loop below appends them to the host's items and works out the closing
        // for itself.
        useTtsVoice(true);
        clear();
        langlib_trafficInstructionAsTokens(list, &report);
        Items items;
        // Takes each item as a token, which holds because these reports carry no names and so add
        // no free text.
        for (int i = 0; i < list->count; ++i) items.push_back(tok(list->items[i].value));
        said.push_back(items);
    }
    // Back to recorded speech, where closing forms apply; the rounds below would otherwise never
    // see one.
    useTtsVoice(false);
    // The seed is fixed and the generator's output is laid down by the C++ standard, so a failing
    // round comes back at each run.
    std::mt19937 random(20261225);
    for (int round = 0; round < 4000; ++round) {
        Items host;
        // Lengths from 0 to 23 include the empty list and lists longer than the 17 items the walk
        // may look at.
        const int length = static_cast<int>(random() % 24);
        // Mostly short wordless ends, sometimes long ones past the walk's reach.
        const unsigned wordless = random() % 4 == 0 ? 8 : 4;
        for (int i = 0; i < length; ++i) {
            // An item is wordless in 4 of 9 cases, or in 8 of 9 for the lists meant to end in a
            // long wordless run. The choices of kind use the index ranges of the table above.
            host.push_back(kinds[random() % 9 < wordless ? 6 + random() % 3 : random() % 6][0]);
        }
        const size_t report = random() % 4;
        Items expected = host;
        expected.insert(expected.end(), said[report].begin(), said[report].end());
        // Stays 1 when the loop finds no token within reach.
        int expectedResult = 1;
        const int last = static_cast<int>(expected.size()) - 1;
        // Looks at 17 items at most, from last down to last - 16. With 20 items these are indexes
        // 19 to 3, so a token at index 2 is left as it is and the result is 1.
        for (int i = last; i >= 0 && i >= last - 16; --i) {
            if (expected[i].kind != subhost::ItemKind::Token) continue;
            const int closing = finnish::finalFormOf(expected[i].value);
            if (closing < 0) {
                expectedResult = 0;
            } else {
                expected[i].value = closing;
            }
            // Only the last token counts, so the search ends at the first one met from the end,
            // closed or not.
            break;
        }
        SCOPED_TRACE(describeExpected(host) + " / report " + std::to_string(report));
        clear();
        appendItems(list, host);
        ASSERT_EQ(langlib_trafficInstructionAsTokens(list, &reports[report]), expectedResult);
        ASSERT_TRUE(itemsEqual(list, expected));
    }
}

TEST_F(FinalFormTest, AnEmptyListAsksOnlyForItsCount) {
    // A list without items has no word to close, which counts as success.
    EXPECT_EQ(finnish::applyFinalForm(list), 1);
    // Of the 17 host functions that are counted, only slot 7 may have been called, and only once:
    // the question for the number of items. No item is read and nothing is written.
    for (int slot = 0; slot < 17; ++slot) EXPECT_EQ(subhost::slotCounters().calls[slot], slot == 7 ? 1 : 0) << slot;
}

TEST_F(FinalFormTest, ATextToSpeechVoiceNeedsNoClosingRecording) {
    useTtsVoice();
    // Token 112 would become 298 with recorded speech. Here it has to stay, and the result is
    // still 1.
    subhost::hostInterface().addToken(list, 112);
    EXPECT_EQ(finnish::applyFinalForm(list), 1);
    EXPECT_ITEMS(list, ({tok(112)}));
}

namespace {

// A host that misreports its count: getTokenCount answers the true count changed by a lie,
// getToken answers "no token" outside the list, and a setToken outside it is noted.
int g_countLie = 0;
// Counts the calls for indexes inside and outside the list alike, as the bound on the walk applies
// to both.
long g_getTokenCalls = 0;
int g_setTokenOutside = 0;
int LANGLIB_CALL lyingCount(TokenList* list) {
    // The sum is taken in 64 bits, because adding to INT_MAX would overflow an int, and is then
    // brought back into range: 3 items and a lie of INT_MAX answer INT_MAX.
    return static_cast<int>(std::clamp<int64_t>(int64_t{list->count} + g_countLie, INT_MIN, INT_MAX));
}
// An index outside the list gives -1 and never reaches the real host, so a walk that starts too
// far out meets only "no token" until it comes to real items.
int LANGLIB_CALL tokenOrNone(TokenList* list, int index) {
    ++g_getTokenCalls;
    return index >= 0 && index < list->count ? subhost::hostInterface().getToken(list, index) : -1;
}
void LANGLIB_CALL setTokenInside(TokenList* list, int index, int tokenId) {
    // A write outside the list is counted and dropped, so it fails the check in the test instead
    // of damaging memory.
    if (index < 0 || index >= list->count) {
        ++g_setTokenOutside;
        return;
    }
    subhost::hostInterface().setToken(list, index, tokenId);
}

}  // namespace

// Whatever the count, the walk costs a bounded number of calls and asks nothing outside
// the list's range as the host gives it; the arithmetic on the answer does not overflow.
TEST_F(FinalFormTest, AHostThatMisreportsItsCountCostsABoundedWalk) {
    // A copy of the host table with three functions replaced; the rest still goes to the ordinary
    // host.
    HostInterface host = subhost::hostInterface();
    host.getTokenCount = lyingCount;
    host.getToken = tokenOrNone;
    host.setToken = setTokenInside;
    ASSERT_EQ(langlib_init(&host), 1);
    // The list holds 179, 5, 112 throughout. With one more, the walk starts at index 3, finds no
    // token and closes 112 at index 2. With one fewer it starts at index 1 and closes 5 as 265.
    // With two fewer it sees only 179, which has no closing form, hence result 0. With INT_MAX all
    // of its 17 steps fall outside the list, so nothing changes and the result is 1.
    struct Row { const char* what; int lie; int result; Items after; };
    const Row rows[] = {
        {"honest", 0, 1, {tok(179), tok(5), tok(298)}},
        {"one more", 1, 1, {tok(179), tok(5), tok(298)}},
        {"one fewer", -1, 1, {tok(179), tok(265), tok(112)}},
        {"two fewer", -2, 0, {tok(179), tok(5), tok(112)}},
        {"none", -3, 1, {tok(179), tok(5), tok(112)}},
        {"INT_MIN", INT_MIN, 1, {tok(179), tok(5), tok(112)}},
        {"INT_MAX", INT_MAX, 1, {tok(179), tok(5), tok(112)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear();
        appendItems(list, {tok(179), tok(5), tok(112)});
        g_countLie = r.lie;
        g_getTokenCalls = 0;
        g_setTokenOutside = 0;
        EXPECT_EQ(finnish::applyFinalForm(list), r.result);
        EXPECT_ITEMS(list, (r.after));
        // The walk's reach also limits its cost: 17 questions at most, even when the count claims
        // two thousand million items.
        EXPECT_LE(g_getTokenCalls, 17);
        EXPECT_EQ(g_setTokenOutside, 0);
    }
    // The changed table is a local variable and ends with this test, so the module is bound to the
    // ordinary host again.
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
}

namespace {

// No token has the id -1, so by default nothing is refused.
int g_refusedToken = -1;
int LANGLIB_CALL addTokenRefusing(TokenList* list, int tokenId) {
    // The answer 0 tells the caller that the token was not taken, and the list stays as it was.
    if (tokenId == g_refusedToken) return 0;
    return subhost::hostInterface().addToken(list, tokenId);
}

}  // namespace

// A report closes its own last word where it stands only when the list took it and the
// host's count agrees; otherwise the walk decides, as for any utterance.
TEST_F(FinalFormTest, AReportsLastWordClosesWhereItStandsOnlyWhenTheListHoldsIt) {
    // The table combines a list that can refuse a token with a count that can be wrong, and
    // setTokenInside notes a write that falls outside the list.
    HostInterface host = subhost::hostInterface();
    host.addToken = addTokenRefusing;
    host.getTokenCount = lyingCount;
    host.getToken = tokenOrNone;
    host.setToken = setTokenInside;
    ASSERT_EQ(langlib_init(&host), 1);
    const TrafficInstruction queueOnRoute{3, CHANGE_REPORT, 0, 1, {}, {}};  // jonotus reitilläsi
    // The report says 211 and 217 after the host's 112. If 217 is refused, the last word is 211,
    // which has no closing form, so the result is 0 and 112 is not closed in its place. With one
    // fewer in the count the walk starts at 211 as well, and 217 stays in its plain form. With one
    // more it passes an empty place and still closes 217 as 309.
    struct Row { const char* what; int refused; int lie; int result; Items after; };
    const Row rows[] = {
        {"honest", -1, 0, 1, {tok(112), tok(211), tok(309)}},
        {"the list refuses the last word", 217, 0, 0, {tok(112), tok(211)}},
        {"a count of one more", -1, 1, 1, {tok(112), tok(211), tok(309)}},
        {"a count of one fewer", -1, -1, 0, {tok(112), tok(211), tok(217)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear();
        // The host's own word has a closing form, so a walk that went too far back would show up
        // as 298 in its place.
        appendItems(list, {tok(112)});
        g_refusedToken = r.refused;
        g_countLie = r.lie;
        g_setTokenOutside = 0;
        EXPECT_EQ(langlib_trafficInstructionAsTokens(list, &queueOnRoute), r.result);
        EXPECT_ITEMS(list, (r.after));
        EXPECT_EQ(g_setTokenOutside, 0);
    }
    // These variables outlive the test, so they are set back before another test uses the same
    // host functions.
    g_refusedToken = -1;
    g_countLie = 0;
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
}

