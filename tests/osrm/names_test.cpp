// Names, road numbers, pronunciations, signposts and their texts: what of the step reaches
// the record's fields and how it is spoken.
#include "osrm_steps.h"

namespace {

using namespace osrmtest;

// Supplies the distance to the step under test. It has no street name, so a name found in a result
// can only come from the step being checked.
StepData before(double metres) { return step("turn", "left").distance(metres); }

// Two ways of checking are used here: whole sentences through speak(), and the fields of a single
// record through recordOf(), for cuts and characters that a sentence would not show clearly.
class Names : public testsupport::ModuleTest {
  protected:
    // The override replaces the base version, so that one has to be called explicitly, and first:
    // the voice is chosen on the module it has prepared. A test can still choose another voice
    // later, as the one for arrivals does.
    void SetUp() override {
        ModuleTest::SetUp();
        useTtsVoice();
    }
    // The first record of the last step of the leg.
    static GuideInstruction recordOf(const Leg& leg, uint32_t* gaps = nullptr) {
        // The leg must not be empty, since the index is its size minus one.
        const osrm::Announcement a = speak(leg, leg.size() - 1).announcement;
        // Overwrites the caller's value instead of adding to it, so one variable can serve several
        // calls in a row.
        if (gaps != nullptr) *gaps = a.gaps;
        return a.records[0];
    }
};

TEST_F(Names, NamesRefsAndSignposts) {
    // A ref counts as a road number only if it has a digit: "E18" is spoken as one, while "Kehä I"
    // becomes the name if there is none. Of a signpost, the refs before the colon come first, then
    // the places, and whatever has already been said is dropped regardless of case: "E18, e18:
    // Turku, Espoo, turku" leaves E18, Turku, Espoo. A name equal to the ref goes as well, with
    // its pronunciation, but stays at "end of road", where the number is not spoken and the name
    // is all that is left.
    const struct {
        const char* what;
        StepData maneuver;
        const char* spoken;
    } rows[] = {
        {"the first of several refs", step("turn", "right").refs("E18;51").named("Länsiväylä"),
         "kolmensadan metrin jälkeen | käänny oikealle , , tielle E kahdeksantoista, Länsiväylä"},
        {"an empty first ref", step("turn", "right").refs(" ;51"),
         "kolmensadan metrin jälkeen | käänny oikealle , , tielle valtatielle viisikymmentä yksi"},
        {"a ref without a number", step("turn", "right").refs("Kehä").named("Kehä I"),
         "kolmensadan metrin jälkeen | käänny oikealle, Kehä I"},
        {"pronunciation of the name", step("turn", "left").named("Runeberginkatu").pronounced("ruuneberjinkatu"),
         "kolmensadan metrin jälkeen | käänny vasemmalle, /+ruuneberjinkatu/+"},
        {"pronunciation without a name is not spoken", step("turn", "left").pronounced("ruuneberjinkatu"),
         "kolmensadan metrin jälkeen | käänny vasemmalle"},
        {"destinations: refs before the places", step("fork", "slight right").towards("E75, 4: Lahti, Vantaa"),
         "kolmensadan metrin jälkeen | pysyttele oikealla, E75, 4, Lahti, Vantaa"},
        {"destinations: the road's own ref left out", step("fork", "slight right").refs("E75").towards("E75, 4: Lahti"),
         "kolmensadan metrin jälkeen | pysyttele oikealla , , tielle E seitsemänkymmentä viisi, 4, Lahti"},
        {"destinations: places only", step("fork", "slight left").towards("Turku,  , Espoo"),
         "kolmensadan metrin jälkeen | pysyttele vasemmalla, Turku, Espoo"},
        {"destinations: refs only", step("fork", "slight left").towards("E18:"),
         "kolmensadan metrin jälkeen | pysyttele vasemmalla, E18"},
        {"a ref without a digit is the name when there is none", step("turn", "right").refs("Kehä I"),
         "kolmensadan metrin jälkeen | käänny oikealle, Kehä I"},
        {"a ref without a digit is left to the display when there is a name", step("turn", "right").refs("Ring III").named("Hämeentie"),
         "kolmensadan metrin jälkeen | käänny oikealle, Hämeentie"},
        {"a signpost that repeats the ref", step("off ramp", "left").refs("A6").towards(" a6 "),
         "kolmensadan metrin jälkeen | poistu vasemmalle , , tielle A kuusi"},
        {"a signpost that repeats the name", step("turn", "right").named("Pendleton Roundabout").towards("PENDLETON ROUNDABOUT, Salford"),
         "kolmensadan metrin jälkeen | käänny oikealle, Pendleton Roundabout, Salford"},
        {"a signpost that repeats the name, folded beyond ASCII", step("turn", "right").named("Hämeentie").towards("HÄMEENTIE: Kallio"),
         "kolmensadan metrin jälkeen | käänny oikealle, Hämeentie, Kallio"},
        {"a signpost that repeats the ref taken as the name", step("turn", "right").refs("Kehä I").towards("Kehä I, Espoo"),
         "kolmensadan metrin jälkeen | käänny oikealle, Kehä I, Espoo"},
        {"a name that repeats the ref", step("turn", "right").refs("A6").named("a6").pronounced("aa kuusi"),
         "kolmensadan metrin jälkeen | käänny oikealle , , tielle A kuusi"},
        {"a name that repeats the ref, where no road number is spoken", step("end of road", "right").refs("A6").named("A6"),
         "kolmensadan metrin jälkeen | käänny oikealle tien päässä, A6"},
        {"a signpost item twice", step("fork", "slight left").towards("E18, e18: Turku, Espoo, turku"),
         "kolmensadan metrin jälkeen | pysyttele vasemmalla, E18, Turku, Espoo"},
        {"name, ref and signpost together", step("on ramp", "slight right").refs("101").named("Kehä I").towards("Espoo"),
         "kolmensadan metrin jälkeen | kaarra oikealle , , tielle valtatielle sata yksi, Kehä I, Espoo"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(speak({before(300), row.maneuver}, 1).finnish, row.spoken);
    }
}

// Texts longer than their fields are cut and the cut is reported; a signpost keeps only
// the destinations that fit whole.
TEST_F(Names, LongTextsAreCutAndReported) {
    const std::string longName(100, 'a');
    uint32_t gaps = 0;
    GuideInstruction r = recordOf({before(300), step("turn", "right").named(longName)}, &gaps);
    // One unit of the capacity goes to the terminating zero, so the field holds one character
    // less.
    EXPECT_EQ(std::u16string(r.streetName), std::u16string(LANGLIB_STREET_NAME_CAPACITY - 1, u'a'));
    EXPECT_EQ(gaps, osrm::kGapTextCut);

    // Helsinki and the 50 b's take 8 + 2 + 50 = 60 characters. The 20 c's with their separator
    // would make 82, too many, while ", Turku" makes 67 and fits. So a destination that is too
    // long is passed over and a shorter one after it still gets in.
    const std::string places = "Helsinki, " + std::string(50, 'b') + ", " + std::string(20, 'c') + ", Turku";
    r = recordOf({before(300), step("fork", "slight left").towards(places)}, &gaps);
    EXPECT_EQ(std::u16string(r.signpostText), u"Helsinki, " + std::u16string(50, u'b') + u", Turku");
    EXPECT_EQ(gaps, osrm::kGapTextCut);

    // A name that fits exactly is not cut.
    r = recordOf({before(300), step("turn", "right").named(std::string(71, 'x'))}, &gaps);
    // 71 characters is the longest name that fits; together with the cut above it pins the limit
    // from both sides.
    EXPECT_EQ(std::u16string(r.streetName).size(), 71u);
    // The variable still held kGapTextCut from the call before, so 0 shows that the new call
    // reported nothing.
    EXPECT_EQ(gaps, 0u);
}

// UTF-8 as UTF-16: two-byte and four-byte characters, ill-formed bytes, control characters
// (the phonetic marker among them) as spaces, and a cut that never splits a pair.
TEST_F(Names, TextsAsUtf16) {
    // The name is raw bytes, the field UTF-16 units. The literal "A\xFF" "B\xC3" is split because
    // B is a hex digit and would be read as part of the escape. In the last row 70 letters and a
    // character of two units make 72, one more than fits; the character goes as a whole and the
    // field ends at 70, not 71.
    const struct {
        std::string name;
        std::u16string field;
    } rows[] = {
        {"Hämeentie", u"Hämeentie"},
        {"Šostakovitšinkatu", u"Šostakovitšinkatu"},
        {"Tie \xF0\x9F\x9A\x97", u"Tie \U0001F697"},
        {"A\xFF" "B\xC3", u"A\uFFFDB\uFFFD"},
        {"\xE2\x82", u"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},
        {"Kallio\x1B/+x\x1B/+\t", u"Kallio /+x /+ "},
        {std::string(70, 'a') + "\xF0\x9F\x9A\x97", std::u16string(70, u'a')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const GuideInstruction r = recordOf({before(300), step("turn", "right").named(row.name)});
        EXPECT_EQ(std::u16string(r.streetName), row.field);
    }
}

// Arrivals: the last leg's is final, an earlier one's intermediate; the destination's name
// is the waypoint's when the caller gives one.
TEST_F(Names, ArrivalsOnEachLeg) {
    const Leg leg = {before(120), step("arrive", "right").named("Kauppatori")};
    // Must outlive the calls that use waypointLeg: the context gets a pointer and a length, not
    // the string.
    const std::string waypoint = "Pasilan asema";
    const osrm::Context waypointLeg{false, {waypoint.data(), static_cast<uint32_t>(waypoint.size())}, -1.0};
    // Differs from waypointLeg only in having no name, so the arrival falls back to the step's
    // own, Kauppatori. The false shared by both is what turns "lopullinen" into "väliaikainen".
    const osrm::Context earlierLeg{false, {nullptr, 0}, -1.0};
    EXPECT_EQ(speak(leg, 1).finnish, "lopullinen määränpää oikealla sadan kahden kymmenen metrin päässä: Kauppatori");
    EXPECT_EQ(speak(leg, 1, earlierLeg).finnish,
              "väliaikainen määränpää oikealla sadan kahden kymmenen metrin päässä: Kauppatori");
    EXPECT_EQ(speak(leg, 1, waypointLeg).finnish,
              "väliaikainen määränpää oikealla sadan kahden kymmenen metrin päässä: Pasilan asema");
    // Replaces the voice chosen in SetUp for the last check. At 30 m the sentence has no distance,
    // unlike at 120 m, and with no name given it ends after the side.
    useTtsVoice(false);
    EXPECT_EQ(speak({before(30), step("arrive", "left")}, 1).finnish, "lopullinen määränpää vasemmalla");
}

// Left-hand traffic changes only the sides that the modifier leaves open.
TEST_F(Names, LeftHandTrafficKeepsTheModifiersSides) {
    const Leg right = {before(200), step("roundabout", "left").exit(3).named("Oxford Street")};
    Leg left = right;
    // The driving side is the only difference between the two legs, so equal sentences prove that
    // it changed nothing: the modifier "left" already names the side.
    left[1].drivingSide = "left";
    EXPECT_EQ(speak(left, 1).finnish, speak(right, 1).finnish);
    // The two valid lanes of "-++" lie on the right, and left-hand traffic does not mirror them.
    EXPECT_EQ(speak({before(200), step("fork", "slight right").lanes("-++").leftHand()}, 1).finnish,
              "kahdensadan metrin jälkeen | pysyttele kahdella oikealla kaistalla");
}

}  // namespace
