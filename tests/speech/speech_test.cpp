// The speakable text and the SSML made from a list's items.
#include <gtest/gtest.h>

#include <string>

#include "speech_text.h"
#include "support/expect_items.h"

namespace {

using testsupport::appendItems;
using testsupport::Items;
using testsupport::pauseItem;
using testsupport::tok;
using testsupport::txt;

// The escape character, a slash and a plus sign; "/" is not a hex digit, so the \x escape ends
// after 1B. The rows put this sequence on both sides of a phonetic name and expect none of it in
// either output.
const std::u16string kMarker = u"\x1B/+";

// One list of items and the two texts expected from it. The strings are UTF-8 and are compared
// whole, so a doubled space or a stray comma fails the row.
struct Case {
    const char* what;
    Items items;
    const char* speakable;
    const char* ssml;  // between <speak xml:lang="fi-FI"> and </speak>
};

class SpeechTest : public testsupport::ModuleTest {};

TEST_F(SpeechTest, ItemsAsSpeakableTextAndSsml) {
    // A pause is expected as a comma in the speakable text and as a break in the SSML, at 25 ms a
    // unit: the default 12 gives 300 ms and 25 gives 625 ms. Where a pause meets comma words, the
    // break alone remains in the SSML. The \x07 stands in a literal of its own because the E18
    // after it would otherwise be read as more hex digits of the escape.
    const Case cases[] = {
        {"distance, pause, maneuver: 30 87 182 | 298",
         {tok(30), tok(87), tok(182), pauseItem(), tok(298)},
         "kolmensadan metrin jälkeen, käänny oikealle",
         "kolmensadan metrin jälkeen<break time=\"300ms\"/> käänny oikealle"},
        {"the maneuver's two comma words before a road number are one comma",
         {tok(117), tok(254), tok(254), tok(316), tok(5)},
         "liity vasemmalle, tielle viisi",
         "liity vasemmalle, tielle viisi"},
        {"a pause before a name item that opens with its own comma",
         {tok(112), pauseItem(), txt(u", "), txt(u"Mannerheimintie")},
         "käänny oikealle, Mannerheimintie",
         "käänny oikealle<break time=\"300ms\"/> Mannerheimintie"},
        {"comma words and pauses together, and a pause at either end, are said once or not at all",
         {pauseItem(), tok(112), tok(254), pauseItem(), txt(u", Hämeentie"), pauseItem(25)},
         "käänny oikealle, Hämeentie",
         "käänny oikealle<break time=\"300ms\"/> Hämeentie"},
        {"an alert's longer pause",
         {txt(u"Nopeusvalvonta"), pauseItem(25), tok(30), tok(87), txt(u" "), txt(u"päässä")},
         "Nopeusvalvonta, kolmensadan metrin päässä",
         "Nopeusvalvonta<break time=\"625ms\"/> kolmensadan metrin päässä"},
        {"a chained maneuver and an arrival's destination text",
         {tok(112), pauseItem(), tok(144), tok(258), tok(310), txt(u": Kamppi")},
         "käänny oikealle, sitten määränpäähän vasemmalla: Kamppi",
         "käänny oikealle<break time=\"300ms\"/> sitten määränpäähän vasemmalla: Kamppi"},
        {"a phonetic form replaces the name, without its markers",
         {tok(112), txt(u", " + kMarker + u"mannerhäimintie" + kMarker)},
         "käänny oikealle, mannerhäimintie",
         "käänny oikealle, mannerhäimintie"},
        {"every text escaped",
         {tok(112), txt(u", Bar & Grill <\"Kulma\"> O'Hara")},
         "käänny oikealle, Bar & Grill <\"Kulma\"> O'Hara",
         "käänny oikealle, Bar &amp; Grill &lt;&quot;Kulma&quot;&gt; O&apos;Hara"},
        {"a decimal comma stays; spaces and control characters are one space",
         {txt(u"Ramppi  2,5 \t km"), txt(u"\x07" u"E18")},
         "Ramppi 2,5 km E18",
         "Ramppi 2,5 km E18"},
        {"letters as capitals; a semicolon word closes the word before it",
         {tok(316), tok(228), tok(229), tok(255), tok(179)},
         "tielle A B; jatka",
         "tielle A B; jatka"},
        {"a lone surrogate and the code points XML forbids",
         {txt(std::u16string(u"Tie ") + char16_t(0xD800) + u" " + char16_t(0xFFFF) + u" \U0001F697")},
         "Tie \xEF\xBF\xBD \xEF\xBF\xBD \xF0\x9F\x9A\x97",
         "Tie \xEF\xBF\xBD \xEF\xBF\xBD \xF0\x9F\x9A\x97"},
        {"nothing to say", {pauseItem(), txt(u" , "), pauseItem()}, "", ""},
    };
    for (const Case& c : cases) {
        // The rows share the fixture's one list, so the items of the previous row have to go
        // first.
        clear();
        appendItems(list, c.items);
        EXPECT_EQ(subhost::renderSpeakable(list, langlib_tokenAsText), c.speakable) << c.what;
        // The std::string starts the concatenation, since two plain literals and a char pointer
        // cannot be added.
        EXPECT_EQ(subhost::renderSsml(list, langlib_tokenAsText),
                  std::string("<speak xml:lang=\"fi-FI\">") + c.ssml + "</speak>")
            << c.what;
    }
}

// The module's own utterance for a street with a pronunciation: the SSML says the phonetic
// form as an alias of the written name, escaped in both places.
TEST_F(SpeechTest, PhoneticNameAsAliasOfTheWrittenForm) {
    GuideInstruction r = testsupport::blankInstruction();
    r.instructionType = INSTRUCTION_TURN;
    r.turnKind = TURN_TURN;
    r.direction = DIRECTION_RIGHT;
    r.distance = Distance{FORMAT_WHOLE, UNIT_METRE, 300, 0, 0};
    // The written name and the phonetic one both hold an ampersand, and the written one quotes as
    // well, so a missed escape shows in the text or in the attribute.
    testsupport::setText(r.streetName, u"Smith & Co \"Tie\"");
    testsupport::setText(r.streetNamePhonetic, u"smit & koo");
    // Here the module fills the list itself. The check is fatal because the texts below mean
    // nothing without its items.
    ASSERT_EQ(langlib_guideInstructionsAsTokens(list, &r, 1), 1);
    EXPECT_EQ(subhost::renderSpeakable(list, langlib_tokenAsText), "kolmensadan metrin jälkeen, käänny oikealle, smit & koo");
    // The record is passed along with the list because it holds the written name. Without it, as
    // in the table above, the SSML says the phonetic form plainly.
    EXPECT_EQ(subhost::renderSsml(list, langlib_tokenAsText, &r, 1),
              "<speak xml:lang=\"fi-FI\">kolmensadan metrin jälkeen<break time=\"300ms\"/> käänny oikealle, "
              "<sub alias=\"smit &amp; koo\">Smith &amp; Co &quot;Tie&quot;</sub></speak>");
}

// A buffer too small: the length of the whole text, and as much as fits, cut at a character.
TEST_F(SpeechTest, ShortBufferGetsTheWholeLengthAndACutText) {
    appendItems(list, {tok(112), txt(u", Hämeentie")});
    const speech::Items items = subhost::speechItems(list);
    const std::string whole = "käänny oikealle, Hämeentie";
    char buffer[64];
    // Capacities are bytes and include the terminator. With 3 there is room for "k" and half of
    // the first "ä", so "k" alone is right; with 22 the 21st byte would be the first half of the
    // "ä" in "Hämeentie", so the text has to end at "H".
    for (uint32_t capacity : {0u, 1u, 3u, 4u, 21u, 22u}) {
        // Refilled each round so that text left by the previous capacity cannot pass for this
        // one's.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(speech::renderSpeakable(items, langlib_tokenAsText, buffer, capacity), whole.size()) << capacity;
        // With no room for a terminator the buffer is still all "#", and reading it as a C string
        // would run off its end.
        if (capacity == 0) {
            EXPECT_EQ(buffer[0], '#');
            continue;
        }
        const std::string got(buffer);
        EXPECT_LT(got.size(), capacity);
        // Whatever was written must be the start of the whole text; an empty string passes too,
        // which is the case for capacity 1.
        EXPECT_EQ(whole.compare(0, got.size(), got), 0) << capacity;
        // "ä" is two bytes: it is written whole or not at all.
        EXPECT_NE(static_cast<unsigned char>(got.empty() ? 'a' : got.back()), 0xC3u) << capacity;
    }
}

}  // namespace
