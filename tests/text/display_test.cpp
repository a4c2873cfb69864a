// The display line of a guidance instruction, compared whole, spaces included.
#include <cstring>
#include <string>
#include <vector>

#include "support/expect_items.h"
#include "guidance/word_sets.h"
#include "text/display.h"
#include "text_support.h"

namespace {

using namespace testsupport;
using texttest::Record;
using texttest::rec;

class DisplayTest : public ModuleTest {
  protected:
    // Returns the line up to its terminator. The buffer is first filled with nonzero bytes, so a
    // missing terminator or an unwritten unit shows as extra characters instead of passing as an
    // empty end. The export's own result is handed out when the caller asks for it.
    std::u16string lineOf(const GuideInstruction& instruction, int* result = nullptr) {
        LanglibChar text[512];
        std::memset(text, 0x55, sizeof text);
        const int r = langlib_guideInstructionsAsText(&instruction, 1, text, 512);
        if (result) *result = r;
        return text;
    }
};

// A record and the complete line expected from it. Trailing spaces count: a heading without a text
// leaves "Matkaa " with its space, and the row expects it so.
struct LineCase {
    const char* what;
    Record record;
    std::u16string line;
};

// R road number, D road direction, S street, E junction number, N destination name,
// T signpost text.
TEST_F(DisplayTest, LinesByInstruction) {
    // A name follows the maneuver after ": ", and a signpost text then goes in parentheses;
    // without a name the signpost takes the place after the colon, so R with T gives "Jatka: R
    // (T)" and T alone gives "Jatka: T". The road feature rows set two or more flags at once to
    // pin the order in which they win: ferry, toll road, unpaved road, tunnel, bridge, private
    // road, roundabout. Reordering those tests in the module changes these lines.
    const std::vector<LineCase> cases = {
        // Type 7 stands alone: no suffix, no capital.
        {"check the direction", rec(7).sub(1).road(u"R").sign(u"T"), u"tarkista suunta"},
        {"u-turn announcement", rec(7).sub(2).street(u"S"), u"U - käännös"},
        {"u-turn", rec(6), u"U - käännös"},
        // Location suffix and signpost.
        {"road number and signpost", rec(0).road(u"R").sign(u"T"), u"Jatka: R (T)"},
        {"road direction after one space", rec(0).road(u"R").roadDir(u"D"), u"Jatka: R D"},
        {"road direction without road number", rec(0).roadDir(u"D"), u"Jatka"},
        {"road number wins over street", rec(0).road(u"R").street(u"S"), u"Jatka: R"},
        {"street and signpost", rec(0).street(u"S").sign(u"T"), u"Jatka: S (T)"},
        {"signpost without suffix", rec(0).sign(u"T"), u"Jatka: T"},
        // Headings.
        {"heading east, stored capital kept", rec(1).dir(7), u"Matkaa Itään"},
        {"last heading", rec(1).dir(12), u"Matkaa Lounaaseen"},
        {"no heading keeps the space", rec(1).dir(2), u"Matkaa "},
        {"past the headings", rec(1).dir(13), u"Matkaa "},
        // Turns.
        {"bear right onto a street", rec(3).turn(1).dir(3).street(u"S"), u"Kaarra oikealle: S"},
        {"bear, other direction", rec(3).turn(1).dir(9), u"Kaarra suoraan"},
        {"sharp left", rec(3).turn(3).dir(1), u"Jyrkkä käännös vasemmalle"},
        {"plain turn", rec(3).turn(2).dir(1), u"Vasen"},
        {"plain, straight on kind", rec(3).turn(4).dir(3), u"Oikea"},
        {"plain, unknown kind", rec(3).turn(-3).dir(2), u"Suoraan"},
        {"keep on the current road", rec(3).turn(5).dir(4), u"Jatka suoraan"},
        {"keep right", rec(3).turn(5).dir(3), u"Pysyttele oikealla"},
        {"keep left", rec(3).turn(5).dir(1), u"Pysyttele vasemmalla"},
        // A numbered junction turns types 3 and 12 into exits.
        {"turn at a junction", rec(3).turn(1).dir(3).exit(u"E").road(u"R"), u"Liittymässä E: R"},
        {"road entry at a junction, flags ignored", rec(12).flags(FLAG_FERRY).exit(u"E").ord(2),
         u"Toinen ulos liittymä"},
        // Exits.
        {"junction number shown once", rec(4).exit(u"E"), u"Liittymässä E"},
        {"junction number, then signpost", rec(4).exit(u"E").sign(u"T"), u"Liittymässä E: T"},
        {"junction number, then street", rec(5).exit(u"E").street(u"S"), u"Liittymässä E: S"},
        {"type 5 ordinal, no junction suffix", rec(5).ord(3).exit(u"E"), u"Kolmas ulos liittymä"},
        {"type 4 ordinal, junction suffix ends in a space", rec(4).ord(3).exit(u"E"),
         u"Kolmas ulos liittymä: Liittymässä E "},
        {"junction suffix, then signpost: two spaces", rec(4).ord(3).exit(u"E").sign(u"T"),
         u"Kolmas ulos liittymä: Liittymässä E  (T)"},
        {"first exit", rec(5).ord(1), u"Ensimmäinen ulos liittymä"},
        {"ninth exit", rec(4).ord(9), u"Yhdeksäs ulos liittymä"},
        {"ordinal 12 is the tenth", rec(4).ord(12), u"Kymmenes ulos liittymä"},
        {"ordinal -5 is the tenth", rec(5).ord(-5), u"Kymmenes ulos liittymä"},
        {"next exit", rec(4).ord(-1).exit(u"E"), u"Seuraava ulos liittymä: Liittymässä E "},
        {"leave right", rec(4).dir(3), u"Poistu oikealle"},
        {"leave, no side", rec(5).dir(4), u"Poistu suoraan"},
        // Arrivals and the destination text.
        {"destination number and name", rec(8).destNumber(12).destName(u"N"), u"Määränpää: 12 N"},
        {"destination, then signpost", rec(8).destNumber(12).destName(u"N").sign(u"T"), u"Määränpää: 12 N: T"},
        {"street suppresses the destination", rec(8).destNumber(12).destName(u"N").street(u"S").sign(u"T"),
         u"Määränpää: S (T)"},
        {"destination number without name", rec(9).destNumber(12), u"Määränpää"},
        {"phonetic destination", rec(10).destName(u"N").destPhonetic(u"P"), u"Määränpää: \x1b/+P\x1b/+"},
        {"no destination text off arrival", rec(0).destNumber(3).destName(u"N").sign(u"T"), u"Jatka: T"},
        // Road features.
        {"ferry before toll road", rec(12).flags(FLAG_FERRY | FLAG_TOLL_ROAD), u"Aja lautalle"},
        {"toll road before unpaved and tunnel", rec(12).flags(FLAG_UNPAVED_ROAD | FLAG_TUNNEL | FLAG_TOLL_ROAD),
         u"Siirry maksulliselle tielle"},
        {"unpaved before tunnel", rec(12).flags(FLAG_UNPAVED_ROAD | FLAG_TUNNEL), u"Siirry päällystämättömälle tielle"},
        {"tunnel before bridge and roundabout", rec(12).flags(FLAG_TUNNEL | FLAG_BRIDGE | FLAG_ROUNDABOUT),
         u"Siirry tunneliin"},
        {"bridge before private road", rec(12).flags(FLAG_BRIDGE | FLAG_PRIVATE_ROAD), u"Siirry sillalle"},
        {"private road before roundabout", rec(12).flags(FLAG_PRIVATE_ROAD | FLAG_ROUNDABOUT),
         u"Siirry yksityistielle"},
        {"roundabout", rec(12).flags(FLAG_ROUNDABOUT | FLAG_TRAFFIC_LIGHTS), u"Aja liikenneympyrään"},
        {"motorway has no text", rec(12).flags(FLAG_MOTORWAY).road(u"R"), u": R"},
        // Lanes.
        {"middle lane", rec(15).dir(2), u"Keskikaistalle"},
        {"right lane", rec(15).dir(3), u"Oikealle kaistalle"},
        {"left lane", rec(15).dir(1), u"Vasemmalle kaistalle"},
        {"no lane text", rec(15).dir(4).street(u"S"), u": S"},
        // Types without a maneuver text.
        {"names only begins with the colon", rec(2).road(u"R"), u": R"},
        {"type 13 with a junction", rec(13).exit(u"E"), u": Liittymässä E "},
        {"type above 15", rec(16).street(u"S"), u": S"},
        {"nothing at all", rec(2), u""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as UTF-8 so that a failure prints the Finnish letters instead of a row of
        // numbers.
        EXPECT_EQ(subhost::toUtf8(lineOf(c.record.instruction)), subhost::toUtf8(c.line));
    }
}

// Every exit ordinal word with its one space, and every compass heading as stored.
TEST_F(DisplayTest, OrdinalWordsAndHeadings) {
    // Indexed by ordinal minus one, so the order of the words is part of the check.
    const std::vector<std::u16string> ordinals = {
        u"Ensimmäinen ", u"Toinen ", u"Kolmas ", u"Neljäs ", u"Viides ",
        u"Kuudes ", u"Seitsemäs ", u"Kahdeksas ", u"Yhdeksäs ", u"Kymmenes ",
    };
    for (int16_t ordinal = 1; ordinal <= 10; ++ordinal) {
        SCOPED_TRACE(ordinal);
        EXPECT_EQ(subhost::toUtf8(lineOf(rec(5).ord(ordinal).instruction)),
                  subhost::toUtf8(ordinals[ordinal - 1] + u"ulos liittymä"));
    }
    // In the order of the direction constants from DIRECTION_NORTH on. The table of lines above
    // uses direction 7 for "Itään", which is index 2 here, and 12 for "Lounaaseen", which is index
    // 7.
    const std::vector<std::u16string> headings = {
        u"Pohjoiseen", u"Etelään", u"Itään", u"Länteen", u"Koilliseen", u"Luoteeseen", u"Kaakkoon", u"Lounaaseen",
    };
    for (int32_t direction = DIRECTION_NORTH; direction <= DIRECTION_SOUTH_WEST; ++direction) {
        SCOPED_TRACE(direction);
        const std::u16string& heading = headings[direction - DIRECTION_NORTH];
        EXPECT_EQ(subhost::toUtf8(lineOf(rec(1).dir(direction).instruction)), subhost::toUtf8(u"Matkaa " + heading));
        // The fixed field of 11 units holds the text and zeros after it.
        const LanglibChar* row = finnish::kCompassPoints[direction - DIRECTION_NORTH].shown;
        EXPECT_EQ(std::u16string(row), heading);
        // Starts at the terminator and covers the rest of the field: units 5 to 10 for "Itään",
        // and unit 10 alone for "Koilliseen", which with its terminator fills the field.
        for (size_t i = heading.size(); i < 11; ++i) EXPECT_EQ(row[i], 0) << "unit " << i;
    }
}

// However the record is filled, "Liittymässä" and the junction number stand at most once
// in the line: the maneuver text that names the junction takes the place of the suffix.
TEST_F(DisplayTest, JunctionNumberIsNeverShownTwice) {
    // Counts the lines that show the junction number at all. Rounds without it are skipped below,
    // so with no count the test would pass even if the number had vanished from every line.
    unsigned shown = 0;
    // Goes well past 15, the last type with a maneuver text in the rows above, because later types
    // still show the location suffix.
    for (uint32_t type = 0; type <= 27; ++type) {
        // Type 7 shows its fixed text alone and never a junction.
        if (type == INSTRUCTION_ANNOUNCEMENT) continue;
        // Covers an ordinal below -1, the next exit, no ordinal, the ten words and one past them,
        // since the ordinal decides whether the maneuver text or the suffix names the junction.
        for (int16_t ordinal = -2; ordinal <= 11; ++ordinal) {
            for (bool signpost : {false, true}) {
                // Bearing right gives a turn a text of its own, which the junction number then has
                // to replace. "E7" occurs in none of the module's words, so a find cannot hit
                // something else.
                Record r = rec(type).ord(ordinal).turn(TURN_BEAR).dir(DIRECTION_RIGHT).exit(u"E7");
                if (signpost) r.sign(u"T");
                const std::u16string line = lineOf(r.instruction);
                SCOPED_TRACE(subhost::toUtf8(line));
                const size_t first = line.find(u"E7");
                // Some combinations leave the number out, such as type 5 with an ordinal.
                if (first == std::u16string::npos) continue;
                ++shown;
                EXPECT_EQ(line.find(u"E7", first + 1), std::u16string::npos);
                const size_t junction = line.find(u"Liittymässä");
                // If the word is missing, `junction` is npos and adding one wraps to 0; the second
                // search then covers the whole line and again finds nothing, so the check still
                // holds.
                EXPECT_EQ(line.find(u"Liittymässä", junction + 1), std::u16string::npos);
            }
        }
    }
    EXPECT_GT(shown, 0u);
}

TEST_F(DisplayTest, ResultIsTheCapitalOrTheHostsAppendForType7) {
    // Starts at a value that none of the expectations below uses.
    int result = -1;
    lineOf(rec(3).turn(5).dir(4).instruction, &result);
    // The result is the upper-cased first character of the line: J of "Jatka suoraan" here, M of
    // "Määränpää" next, and 0 for a line with no text.
    EXPECT_EQ(result, u'J');
    lineOf(rec(8).instruction, &result);
    EXPECT_EQ(result, u'M');
    lineOf(rec(2).instruction, &result);
    EXPECT_EQ(result, 0);

    // Type 7 answers with whatever the single append answered: 0 when it was cut.
    LanglibChar text[8];
    const GuideInstruction check = rec(7).sub(1).instruction;
    // "tarkista suunta" has 15 units and the buffer takes 7 and a terminator, which leaves
    // "tarkist". The first letter stays small because this type is not capitalised.
    EXPECT_EQ(langlib_guideInstructionsAsText(&check, 1, text, 8), 0);
    EXPECT_EQ(subhost::toUtf8(text), "tarkist");
    LanglibChar wide[32];
    EXPECT_EQ(langlib_guideInstructionsAsText(&check, 1, wide, 32), 1);
}

// A host whose toUpper maps the terminator to a letter: an empty line stays terminated,
// at every capacity, and only a character that is there is upper-cased.
LanglibChar LANGLIB_CALL upperCaseZeroToo(LanglibChar c) { return c == 0 ? u'X' : subhost::upperCase(c); }

// If the module upper-cased the first unit without looking at it, this host would turn the
// terminator of an empty line into "X", and the line would run on into whatever the buffer held
// before.
TEST_F(DisplayTest, TheTerminatorIsNeverUpperCased) {
    // A copy of the ordinary interface with one function exchanged, so everything else behaves as
    // in the other tests.
    HostInterface host = subhost::hostInterface();
    host.toUpper = upperCaseZeroToo;
    ASSERT_EQ(langlib_init(&host), 1);
    struct Row {
        const char* what;
        Record record;
        unsigned capacity;
        std::u16string line;
        int result;
    };
    // The line is empty for different reasons: there is no text, there is room for the terminator
    // alone, or a merge has nothing to show. The last row makes sure that a real first letter
    // still goes through the host's function.
    const std::vector<Row> rows = {
        {"nothing at all", rec(2), 64, u"", 0},
        {"a line that does not fit", rec(3).turn(5).dir(4), 1, u"", 0},
        {"a merge has no text", rec(13).dir(3), 2, u"", 0},
        {"a line that fits is still capitalised", rec(3).turn(5).dir(4), 64, u"Jatka suoraan", u'J'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LanglibChar text[64];
        // Nonzero filling, so a terminator found below was written by the export.
        std::memset(text, 0x55, sizeof text);
        EXPECT_EQ(langlib_guideInstructionsAsText(&row.record.instruction, 1, text, row.capacity), row.result);
        // Fatal and placed before the conversion, which reads up to the terminator.
        ASSERT_EQ(text[row.line.size()], 0);
        EXPECT_EQ(subhost::toUtf8(text), subhost::toUtf8(row.line));
    }
    // Binds the ordinary interface again while `host` still exists, so the module is not left
    // bound to a local that goes out of scope.
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
}

TEST_F(DisplayTest, OnlyTheFirstRecordIsShownAndTheCallersRecordIsNotWritten) {
    // The second record is a U-turn, whose text would be easy to tell apart if it were used.
    GuideInstruction records[2] = {rec(3).turn(1).dir(3).exit(u"E").instruction, rec(6).instruction};
    GuideInstruction before[2];
    // Copied and later compared byte by byte, so a change in any field is noticed, including those
    // that the line does not show.
    std::memcpy(before, records, sizeof records);
    LanglibChar text[64];
    langlib_guideInstructionsAsText(records, 0, text, 64);  // the count is not read
    EXPECT_EQ(subhost::toUtf8(text), "Liittymässä E");
    EXPECT_EQ(std::memcmp(records, before, sizeof records), 0);
}

}  // namespace
