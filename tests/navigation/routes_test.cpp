// Annotated legs: what is said at each point, and what the banners show. Each leg's steps
// are read back as JSON, and every SSML text through an XML parser.
#include <gtest/gtest.h>

#include "support.h"

namespace {

using namespace navtest;

using Lines = std::vector<std::string>;

class Routes : public testsupport::ModuleTest {
  protected:
    // This override replaces the base set-up, so it has to call it itself, and does so before
    // choosing the voice.
    void SetUp() override {
        ModuleTest::SetUp();
        useTtsVoice();
    }
};

// The expected form of a banner component that is not a lane. JSON values compare with all their
// members, so a member too many or too few in the output fails the test as well.
Json::Value component(const char* type, const char* text) {
    Json::Value c;
    c["type"] = type;
    c["text"] = text;
    c["active"] = false;
    return c;
}

Json::Value components(std::initializer_list<Json::Value> list) {
    // Starting as an array makes an empty list compare equal to [] and not to null.
    Json::Value out(Json::arrayValue);
    for (const Json::Value& c : list) out.append(c);
    return out;
}

TEST_F(Routes, RoundaboutInEitherTraffic) {
    osrm::OwnedLeg leg;
    // A step's instructions announce the maneuver of the step after it, so the roundabout is
    // looked for in steps[0]. At 900 m in 65 s (13.8 m/s) the far point is 30 s or 415 m, said as
    // 400; the near one 10 s or 138 m, said as 150; the last 3 s or 42 m.
    leg.steps = {timed(step("depart").named("Kaivokatu").bearingAfter(270).distance(900), 65),
                 timed(step("roundabout", "right").named("Kaupintie").exit(2).distance(1200), 90),
                 timed(step("arrive", "left").named("Virkatie"), 0)};
    const auto steps = annotate(leg);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(voiceLines(steps[0]),
              (Lines{"900: matkaa länteen, Kaivokatu",
                     "400: neljänsadan metrin jälkeen, valitse toinen ulos liittymä oikealle liikenneympyrässä, Kaupintie",
                     "150: sadan viidenkymmenen metrin jälkeen, valitse toinen ulos liittymä oikealle liikenneympyrässä, Kaupintie",
                     "42: valitse toinen ulos liittymä oikealle liikenneympyrässä, Kaupintie"}));
    // The text puts the exit into words, while the components further down hold the road name
    // alone; the exit is left to type, modifier and degrees.
    const Json::Value& primary = steps[0]["bannerInstructions"][0]["primary"];
    EXPECT_EQ(steps[0]["bannerInstructions"][0]["distanceAlongGeometry"].asDouble(), 900.0);
    EXPECT_EQ(primary["text"], "Toinen ulos liittymä: Kaupintie");
    EXPECT_EQ(primary["type"], "roundabout");
    EXPECT_EQ(primary["modifier"], "right");
    // With traffic on the right, an exit to the right is a quarter of the way round, hence 90.
    EXPECT_EQ(primary["degrees"], 90);
    EXPECT_EQ(primary["driving_side"], "right");
    EXPECT_EQ(primary["components"], components({component("text", "Kaupintie")}));
    // The arrival's own step carries nothing.
    EXPECT_EQ(steps[2]["voiceInstructions"].size(), 0u);
    EXPECT_EQ(steps[2]["bannerInstructions"].size(), 0u);

    // Where traffic keeps left, a right exit is three quarters of the way round.
    for (osrm::OwnedStep& s : leg.steps) s.drivingSide = "left";
    // Copied, not bound to a reference: the steps annotate() returns here are gone at the end of
    // the statement.
    const Json::Value left = annotate(leg)[0]["bannerInstructions"][0]["primary"];
    EXPECT_EQ(left["degrees"], 270);
    EXPECT_EQ(left["driving_side"], "left");
}

TEST_F(Routes, NumberedExitWithLanes) {
    osrm::OwnedLeg leg;
    // 6000 m in 216 s is 27.8 m/s: 30 s gives 833 m, said as 800, and 10 s gives 278 m, said as
    // 300. Three seconds would be 83 m, but the last point is capped at 80. The departure has no
    // street name, so the road number is said instead, and a step of 2 km or more also says how
    // far it goes.
    leg.steps = {timed(step("depart").refs("E18").bearingAfter(90).distance(6000), 216),
                 timed(step("off ramp", "slight right").exitRefs("8").towards("101: Vantaa, Espoo").distance(700), 40,
                       "--++", {"straight", "straight", "straight;slight right", "slight right"}),
                 timed(step("arrive").named("Kehä I"), 0)};
    const auto steps = annotate(leg);
    EXPECT_EQ(voiceLines(steps[0]),
              (Lines{"6000: matkaa itään, tielle E kahdeksantoista, jatka kuusi kilometriä",
                     "800: kahdeksansadan metrin jälkeen, poistu oikealle kahdella oikealla kaistalla, 101, Vantaa, Espoo, "
                     "ulos liittymässä kahdeksan",
                     "300: kolmensadan metrin jälkeen, poistu oikealle kahdella oikealla kaistalla, 101, Vantaa, Espoo, "
                     "ulos liittymässä kahdeksan",
                     "80: poistu oikealle kahdella oikealla kaistalla, 101, Vantaa, Espoo, ulos liittymässä kahdeksan"}));
    // The exit from the start of the step, its lanes from 500 m before it.
    const Json::Value& banners = steps[0]["bannerInstructions"];
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0]["distanceAlongGeometry"].asDouble(), 6000.0);
    EXPECT_EQ(banners[1]["distanceAlongGeometry"].asDouble(), 500.0);
    EXPECT_FALSE(banners[0].isMember("sub"));
    // The later banner has to carry a complete primary line of its own beside the lanes.
    const Json::Value& primary = banners[1]["primary"];
    EXPECT_EQ(primary["text"], "Liittymässä 8: 101, Vantaa, Espoo");
    EXPECT_EQ(primary["type"], "off ramp");
    // The exit is split into a label and a number, with the label in its basic form, unlike the
    // inflected word in the text. The colon of the signpost "101: Vantaa, Espoo" becomes a comma
    // in both.
    EXPECT_EQ(primary["components"], components({component("exit", "Liittymä"), component("exit-number", "8"),
                                                 component("text", "101, Vantaa, Espoo")}));
    EXPECT_FALSE(banners[1].isMember("secondary"));  // the primary line holds the signpost
    const Json::Value& lanes = banners[1]["sub"]["components"];
    ASSERT_EQ(lanes.size(), 4u);
    // One flag for each mark of "--++", from left to right. The same two lanes are what the voice
    // calls the two right ones.
    const bool active[] = {false, false, true, true};
    const char* directions[] = {"[\"straight\"]", "[\"straight\"]", "[\"straight\",\"slight right\"]", "[\"slight right\"]"};
    // Written on one line, each list of directions can be compared as text. The indication
    // "straight;slight right" must come out as two directions of one lane.
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    for (Json::ArrayIndex i = 0; i < 4; ++i) {
        EXPECT_EQ(lanes[i]["type"], "lane");
        EXPECT_EQ(lanes[i]["active"].asBool(), active[i]) << i;
        EXPECT_EQ(Json::writeString(compact, lanes[i]["directions"]), directions[i]) << i;
    }
}

TEST_F(Routes, ChainedPairIsSaidOnce) {
    osrm::OwnedLeg leg;
    // The two turns are 60 m apart, close enough to be said together. 800 m in 60 s is 13.3 m/s,
    // which puts the points at 400, 133 (said as 150) and 40 m.
    leg.steps = {timed(step("depart").named("Kaivokatu").bearingAfter(0).distance(800), 60),
                 timed(step("turn", "right").named("Hämeentie").distance(60), 8),
                 timed(step("turn", "left").named("Sturenkatu").distance(500), 40),
                 timed(step("arrive", "right").named("Sturenkatu"), 0)};
    const auto steps = annotate(leg);
    EXPECT_EQ(voiceLines(steps[0]),
              (Lines{"800: matkaa pohjoiseen, Kaivokatu",
                     "400: neljänsadan metrin jälkeen, käänny oikealle, Hämeentie, sitten käänny vasemmalle, Sturenkatu",
                     "150: sadan viidenkymmenen metrin jälkeen, käänny oikealle, Hämeentie, sitten käänny vasemmalle, Sturenkatu",
                     "40: käänny oikealle, Hämeentie, sitten käänny vasemmalle, Sturenkatu"}));
    // The left turn was said with the right one: its step says nothing, but shows it.
    EXPECT_EQ(voiceLines(steps[1]), Lines{});
    EXPECT_EQ(steps[1]["bannerInstructions"][0]["primary"]["text"], "Vasen: Sturenkatu");
    EXPECT_EQ(steps[1]["bannerInstructions"][0]["distanceAlongGeometry"].asDouble(), 60.0);
    // 500 m in 40 s is 12.5 m/s: 375 m is rounded down to 300, 125 m goes to 150, and 37.5 m is
    // shown as 38. At 500 m the step is too short for a line at its start.
    EXPECT_EQ(voiceLines(steps[2]),
              (Lines{"300: lopullinen määränpää oikealla kolmensadan metrin päässä: Sturenkatu",
                     "150: lopullinen määränpää oikealla sadan viidenkymmenen metrin päässä: Sturenkatu",
                     "38: lopullinen määränpää oikealla: Sturenkatu"}));

    // Without chaining each maneuver is said on its own step.
    osrm::NavigationOptions single = osrm::kDefaultNavigation;
    // With 0 no following maneuver is taken in, so the left turn has to come back on its own step.
    single.adapter.chainedSteps = 0;
    const auto apart = annotate(leg, single);
    EXPECT_EQ(voiceLines(apart[0]).back(), "40: käänny oikealle, Hämeentie");
    // 60 m in 8 s is 7.5 m/s, and three seconds of that are 22.5 m, shown as 23. The whole list is
    // compared, so no earlier announcement may appear on this short step.
    EXPECT_EQ(voiceLines(apart[1]), Lines{"23: käänny vasemmalle, Sturenkatu"});
}

TEST_F(Routes, FerryWithQuotedName) {
    osrm::OwnedLeg leg;
    // The ferry mode is set on the second step: boarding is the maneuver at the end of steps[0],
    // and the ride itself is steps[1]. The quotes, & and < in the name must survive both JSON and
    // SSML.
    leg.steps = {timed(step("depart").named("Laivasillankatu").bearingAfter(180).distance(1000), 90),
                 timed(step("turn", "right").named("Lautta \"Tor & <Ro>\"").travel("ferry").distance(3000), 900),
                 timed(step("turn", "left").named("Suomenlinna").distance(400), 60),
                 timed(step("arrive", "right").named("Suomenlinna"), 0)};
    const auto steps = annotate(leg);
    EXPECT_EQ(voiceLines(steps[0]),
              (Lines{"1000: matkaa etelään, Laivasillankatu",
                     "300: kolmensadan metrin jälkeen, aja lautalle, Lautta \"Tor & <Ro>\"",
                     "100: sadan metrin jälkeen, aja lautalle, Lautta \"Tor & <Ro>\"",
                     "33: aja lautalle, Lautta \"Tor & <Ro>\""}));
    // Entry 3 is the last announcement, the one at the maneuver. Only the SSML form escapes the
    // name; the plain lines above keep it as written.
    EXPECT_EQ(steps[0]["voiceInstructions"][3]["ssmlAnnouncement"],
              "<speak xml:lang=\"fi-FI\">aja lautalle, Lautta &quot;Tor &amp; &lt;Ro&gt;&quot;</speak>");
    // On board only the maneuver on leaving is said, as it comes.
    EXPECT_EQ(voiceLines(steps[1]), Lines{"15: käänny vasemmalle, Suomenlinna"});
}

TEST_F(Routes, WaypointByName) {
    osrm::OwnedLeg leg;
    // An arrival that does not end the route is called an intermediate destination, and the
    // waypoint's name is said and shown in place of the street of the arrive step.
    leg.finalLeg = false;
    leg.waypointName = "Café \"Kulma\" & <Baari>";
    leg.steps = {timed(step("depart").named("Hämeenkatu").bearingAfter(90).distance(1000), 90),
                 timed(step("arrive", "left").named("Hämeenkatu"), 0)};
    const auto steps = annotate(leg);
    EXPECT_EQ(voiceLines(steps[0]),
              (Lines{"1000: matkaa itään, Hämeenkatu",
                     "300: väliaikainen määränpää vasemmalla kolmensadan metrin päässä: Café \"Kulma\" & <Baari>",
                     "100: väliaikainen määränpää vasemmalla sadan metrin päässä: Café \"Kulma\" & <Baari>",
                     "33: väliaikainen määränpää vasemmalla: Café \"Kulma\" & <Baari>"}));
    EXPECT_EQ(steps[0]["bannerInstructions"][0]["primary"]["text"], "Määränpää: Café \"Kulma\" & <Baari>");
    // The component holds the bare name, without the "Määränpää:" that leads the text.
    EXPECT_EQ(steps[0]["bannerInstructions"][0]["primary"]["components"],
              components({component("text", "Café \"Kulma\" & <Baari>")}));
}

TEST_F(Routes, ImperialUnits) {
    osrm::NavigationOptions imperial = osrm::kDefaultNavigation;
    imperial.adapter.units = osrm::Units::Imperial;
    osrm::OwnedLeg leg;
    // 27.8 m/s puts the far point at 833 m, rounded down to half a mile (805 m), and the near one
    // at 278 m, or 300 yards (274 m). The keys in front of the lines stay in metres whatever the
    // units.
    leg.steps = {timed(step("depart").refs("E12").bearingAfter(0).distance(5000), 180),
                 timed(step("turn", "right").named("Hervannan valtaväylä").distance(1200), 90),
                 timed(step("arrive", "right").named("Insinöörinkatu"), 0)};
    const auto steps = annotate(leg, imperial);
    EXPECT_EQ(voiceLines(steps[0]),
              (Lines{"5000: matkaa pohjoiseen, tielle E kaksitoista, jatka kolme mailia",
                     "805: puolen mailin jälkeen, käänny oikealle, Hervannan valtaväylä",
                     "274: kolmensadan jaardin jälkeen, käänny oikealle, Hervannan valtaväylä",
                     "80: käänny oikealle, Hervannan valtaväylä"}));
    // At 13.3 m/s the far point is 400 m, just short of a quarter mile (402 m), so it is said in
    // yards: 400 yards are 366 m. The near one, 133 m, becomes 150 yards, or 137 m.
    EXPECT_EQ(voiceLines(steps[1]),
              (Lines{"366: lopullinen määränpää oikealla neljänsadan jaardin päässä: Insinöörinkatu",
                     "137: lopullinen määränpää oikealla sadan viidenkymmenen jaardin päässä: Insinöörinkatu",
                     "40: lopullinen määränpää oikealla: Insinöörinkatu"}));
}

// A long step after a maneuver says how far it goes; a pronunciation is the SSML's alias of
// the written name; the banner shows the name and the signpost the display line holds.
TEST_F(Routes, ContinueSecondaryLineAndPronunciation) {
    osrm::OwnedLeg leg;
    // The middle step is the one under test: 5200 m in 200 s is 26 m/s, so its points are 780 m
    // rounded down to 700, 260 m said as 250, and 78 m, which stays under the cap of 80.
    leg.steps = {timed(step("depart").named("Kaivokatu").bearingAfter(270).distance(500), 40),
                 timed(step("turn", "right").refs("E12").named("Hämeenlinnanväylä").distance(5200), 200),
                 timed(step("turn", "left").named("Smith & Co").pronounced("smit änd koo").towards("Tapiola").distance(300),
                       30),
                 timed(step("arrive", "right").named("Tapiolantie"), 0)};
    const auto steps = annotate(leg);
    // The first line is about the road just entered, the other three about the turn at its end.
    // The plain text holds the pronunciation in place of the written name.
    EXPECT_EQ(voiceLines(steps[1]),
              (Lines{"5200: jatka tielle E kaksitoista, Hämeenlinnanväylä, viisi pilkku kaksi kilometriä",
                     "700: seitsemänsadan metrin jälkeen, käänny vasemmalle, smit änd koo, Tapiola",
                     "250: kahdensadan viidenkymmenen metrin jälkeen, käänny vasemmalle, smit änd koo, Tapiola",
                     "78: käänny vasemmalle, smit änd koo, Tapiola"}));
    EXPECT_EQ(steps[1]["voiceInstructions"][3]["ssmlAnnouncement"],
              "<speak xml:lang=\"fi-FI\">käänny vasemmalle, <sub alias=\"smit änd koo\">Smith &amp; Co</sub>, Tapiola</speak>");
    const Json::Value& banner = steps[1]["bannerInstructions"][0];
    EXPECT_EQ(banner["primary"]["text"], "Vasen: Smith & Co (Tapiola)");
    // The text puts the signpost in brackets; the components keep name and signpost apart with a
    // delimiter instead.
    EXPECT_EQ(banner["primary"]["components"],
              components({component("text", "Smith & Co"), component("delimiter", "/"), component("text", "Tapiola")}));
    // The signpost already stands in the primary line, so there is no second line to repeat it.
    EXPECT_FALSE(banner.isMember("secondary"));
}

// A road that only changes its name is not announced ahead: its own step says how far it goes.
TEST_F(Routes, NewNameIsSaidOnItsOwnStep) {
    osrm::OwnedLeg leg;
    leg.steps = {timed(step("depart").named("Mannerheimintie").bearingAfter(0).distance(900), 60),
                 timed(step("new name", "straight").refs("E12").named("Hämeenlinnanväylä").distance(4000), 150),
                 timed(step("arrive", "right").named("Tuusula"), 0)};
    const auto steps = annotate(leg);
    // The whole list is compared: the departure is said, and nothing about the new name follows
    // it, though 900 m would leave room for a far and a near point.
    EXPECT_EQ(voiceLines(steps[0]), Lines{"900: matkaa pohjoiseen, Mannerheimintie"});
    // Only the first line is checked here; the ones after it concern the arrival.
    EXPECT_EQ(voiceLines(steps[1]).front(), "4000: jatka tielle E kaksitoista, Hämeenlinnanväylä, neljä kilometriä");
    // The banner does show the change ahead of time, by the road number alone, while the voice
    // says both number and name.
    EXPECT_EQ(steps[0]["bannerInstructions"][0]["primary"]["text"], "Jatka: E12");
}

}  // namespace
