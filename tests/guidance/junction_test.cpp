// Junction and road-feature qualifiers, and the road type of entry and follow-the-signs records.
#include "guidance/junction.h"

#include "guidance/records.h"

namespace {

using namespace testsupport;
using guidancetest::record;
using finnish::TokenId;

class Junction : public ModuleTest {};

struct JunctionRow {
    const char* what;
    uint32_t type;
    int direction;
    int featureOrdinal;
    uint32_t flags;
    const char16_t* exitNumber;
    bool roundaboutBefore;
    Items expected;
    int result;
    bool roundaboutAfter;
};

TEST_F(Junction, QualifierByFlagsAndOrdinal) {
    const JunctionRow rows[] = {
        {"lights, second", 3, 3, 2, FLAG_TRAFFIC_LIGHTS, u"", false,
         {tok(187 /* toisella */), tok(168 /* liikennevaloissa */)}, 1, false},
        {"lights, no ordinal", 3, 3, 0, FLAG_TRAFFIC_LIGHTS, u"", false, {tok(168)}, 1, false},
        {"roundabout", 3, 3, 0, FLAG_ROUNDABOUT, u"", false, {tok(141 /* liikenneympyrässä */)}, 1, true},
        {"first roundabout", 3, 3, 1, FLAG_ROUNDABOUT, u"", false, {tok(321 /* ensimmäisessa */), tok(141)}, 1, true},
        {"seventh roundabout", 3, 3, 7, FLAG_ROUNDABOUT, u"", false, {tok(322 /* seitsemännessä */), tok(141)}, 1, true},
        {"third roundabout", 3, 3, 3, FLAG_ROUNDABOUT, u"", false, {tok(188 /* kolmannella */), tok(141)}, 1, true},
        {"roundabout, ordinal -1", 3, 3, -1, FLAG_ROUNDABOUT, u"", false, {tok(141)}, 1, true},
        {"roundabout said, parking", 3, 3, 0, FLAG_ROUNDABOUT | FLAG_PARKING, u"", true,
         {tok(167 /* parkkipaikalla */)}, 1, true},
        {"roundabout said, second parking", 3, 3, 2, FLAG_ROUNDABOUT | FLAG_PARKING, u"", true,
         {tok(187), tok(167)}, 1, true},
        {"roundabout before end of road", 3, 3, 0, FLAG_ROUNDABOUT | FLAG_END_OF_ROAD, u"", false, {tok(141)}, 1, true},
        {"roundabout said, end of road", 3, 3, 0, FLAG_ROUNDABOUT | FLAG_END_OF_ROAD, u"", true,
         {tok(198 /* tien päässä */)}, 1, true},
        {"end of road before lights", 3, 3, 2, FLAG_END_OF_ROAD | FLAG_TRAFFIC_LIGHTS, u"", false, {tok(198)}, 1, false},
        {"bridge before landmark", 3, 3, 0, FLAG_BRIDGE | FLAG_LANDMARK, u"", false, {tok(165 /* sillalla */)}, 1, false},
        {"toll station", 3, 1, 0, FLAG_TOLL_STATION, u"", false, {tok(331 /* tietulliasemalla */)}, 1, false},
        {"motorway entrance", 4, 1, 0, FLAG_MOTORWAY_ENTRANCE, u"", false,
         {tok(169 /* moottoritien tuloliittymässä */)}, 1, false},
        {"continue to exit 12", 0, 0, 0, 0, u"12", false,
         {tok(257 /* ulos */), tok(125 /* liittymään */), tok(12 /* kaksitoista */)}, 1, false},
        {"turn at exit 12", 3, 3, 0, 0, u"12", false,
         {pauseItem(), tok(257), tok(197 /* liittymässä */), tok(12)}, 1, false},
        {"exit 7 and the second lights", 3, 3, 2, FLAG_TRAFFIC_LIGHTS, u"7", false,
         {pauseItem(), tok(257), tok(197), tok(7 /* seitsemän */), tok(187), tok(168)}, 1, false},
        {"entry: only the side", 12, 1, 2, FLAG_TRAFFIC_LIGHTS, u"12", false, {tok(219 /* vasemmalle */)}, 1, false},
        {"entry straight on: nothing", 12, 2, 0, FLAG_TRAFFIC_LIGHTS, u"12", false, {}, 0, false},
        {"follow the signs, right", 16, 3, 0, FLAG_ROUNDABOUT, u"", false, {tok(139 /* oikealle */)}, 1, false},
        {"approaching, right", 17, 3, 0, 0, u"", false, {tok(139)}, 1, false},
        {"route joins, left", 19, 1, 0, 0, u"", false, {tok(219)}, 1, false},
        {"nothing at all", 3, 3, 0, 0, u"", false, {}, 0, false},
        // Ordinals beyond the vocabulary's series are read as none given.
        {"lights, ordinal 11", 3, 3, 11, FLAG_TRAFFIC_LIGHTS, u"", false, {tok(168)}, 1, false},
        {"lights, ordinal 300", 3, 3, 300, FLAG_TRAFFIC_LIGHTS, u"", false, {tok(168)}, 1, false},
        {"roundabout, ordinal 12, end of road", 3, 3, 12, FLAG_ROUNDABOUT | FLAG_END_OF_ROAD, u"", false,
         {tok(141)}, 1, true},
    };
    for (const JunctionRow& row : rows) {
        SCOPED_TRACE(row.what);
        clear();
        GuideInstruction r = record(row.type, row.direction, row.flags);
        r.featureOrdinal = static_cast<int16_t>(row.featureOrdinal);
        setText(r.exitNumber, row.exitNumber);
        bool roundaboutSpoken = row.roundaboutBefore;
        bool landmarkSpoken = false;
        EXPECT_EQ(finnish::addJunctionPhrase(list, &r, &roundaboutSpoken, &landmarkSpoken), row.result);
        EXPECT_ITEMS(list, (row.expected));
        EXPECT_EQ(roundaboutSpoken, row.roundaboutAfter);
    }
}

TEST_F(Junction, LandmarkIsDealtWithOnce) {
    GuideInstruction r = record(3, 3);
    guidancetest::setBankLandmark(&r);
    bool roundaboutSpoken = false;
    bool landmarkSpoken = false;

    // A recorded voice cannot speak it: nothing, and it stays pending.
    EXPECT_EQ(finnish::addJunctionPhrase(list, &r, &roundaboutSpoken, &landmarkSpoken), 0);
    EXPECT_ITEMS(list, ({}));
    EXPECT_FALSE(landmarkSpoken);

    useTtsVoice();
    EXPECT_EQ(finnish::addJunctionPhrase(list, &r, &roundaboutSpoken, &landmarkSpoken), 1);
    EXPECT_ITEMS(list, ({tok(368 /* pankin */), txt(u" kohdalla")}));
    EXPECT_TRUE(landmarkSpoken);

    clear();
    EXPECT_EQ(finnish::addJunctionPhrase(list, &r, &roundaboutSpoken, &landmarkSpoken), 0);
    EXPECT_ITEMS(list, ({}));
}

TEST_F(Junction, ResultCountsItemsAlreadyInTheList) {
    // The result compares with the count on entry, not with an empty list.
    finnish::addToken(list, 112 /* käänny oikealle */);
    GuideInstruction r = record(3, 3);
    bool roundaboutSpoken = false;
    bool landmarkSpoken = false;
    EXPECT_EQ(finnish::addJunctionPhrase(list, &r, &roundaboutSpoken, &landmarkSpoken), 0);
    EXPECT_ITEMS(list, ({tok(112)}));
}

struct RoadTypeRow {
    const char* what;
    uint32_t flags;
    bool roundaboutBefore;
    TokenId approaching;  // type 17
    TokenId heading;      // types 16 and 19
    bool roundaboutAfter;
};

TEST_F(Junction, RoadTypeWordWithoutNames) {
    const RoadTypeRow rows[] = {
        {"motorway", FLAG_MOTORWAY | FLAG_TRAFFIC_LIGHTS, false, 151 /* moottoritielle */, 151, false},
        {"lights", FLAG_TRAFFIC_LIGHTS | FLAG_ROUNDABOUT, false, 327 /* liikennevaloja */, 168 /* liikennevaloissa */, false},
        {"roundabout", FLAG_ROUNDABOUT | FLAG_PARKING, false, 324 /* liikenneympyrää */, 163 /* liikenneympyrään */, true},
        {"roundabout said, parking", FLAG_ROUNDABOUT | FLAG_PARKING, true, 326 /* parkkipaikaa */, 161 /* parkkipaikalle */, true},
        {"roundabout said, nothing else", FLAG_ROUNDABOUT, true, 151, 151, true},
        {"toll station", FLAG_TOLL_STATION, false, 174 /* tietulliasemaa */, 171 /* tietulliasemalle */, false},
        {"petrol station", FLAG_PETROL_STATION, false, 325 /* huoltoasemaa */, 162 /* huoltoasemalle */, false},
        {"city centre", FLAG_CITY_CENTRE, false, 176 /* kaupungin keskustaa */, 172 /* kaupungin keskustaan */, false},
        {"airport", FLAG_AIRPORT, false, 173 /* lentokenttää */, 159 /* lentokentälle */, false},
        {"motorway entrance", FLAG_MOTORWAY_ENTRANCE, false, 175 /* moottoritien tuloliittymää */,
         323 /* moottoritien tuloliittymään */, false},
        {"no flags", 0, false, 151, 151, false},
        {"bridge, end of road, landmark", FLAG_BRIDGE | FLAG_END_OF_ROAD | FLAG_LANDMARK, false, 151, 151, false},
    };
    for (const RoadTypeRow& row : rows) {
        for (int approaching : {1, 0}) {
            SCOPED_TRACE(std::string(row.what) + (approaching ? ", approaching" : ", heading"));
            clear();
            GuideInstruction r = record(approaching ? 17 : 16, 0, row.flags);
            bool namesPending = true;
            bool roundaboutSpoken = row.roundaboutBefore;
            finnish::addRoadTypePhrase(list, &r, approaching, &namesPending, &roundaboutSpoken);
            EXPECT_ITEMS(list, ({tok(approaching ? row.approaching : row.heading)}));
            EXPECT_TRUE(namesPending);
            EXPECT_EQ(roundaboutSpoken, row.roundaboutAfter);
        }
    }
}

TEST_F(Junction, RoadTypeNamesReplaceTheWord) {
    GuideInstruction r = record(17, 0, FLAG_AIRPORT);
    setText(r.roadNumber, u"E18");
    bool namesPending = true;
    bool roundaboutSpoken = false;
    finnish::addRoadTypePhrase(list, &r, 1, &namesPending, &roundaboutSpoken);
    EXPECT_ITEMS(list, ({tok(232 /* E */), tok(18 /* kahdeksantoista */)}));
    EXPECT_FALSE(namesPending);

    // Heading for a road: "tielle" first; a street name follows with its separator.
    clear();
    r = record(16, 0, FLAG_AIRPORT);
    setText(r.roadNumber, u"4");
    setText(r.streetName, u"Hämeentie");
    namesPending = true;
    finnish::addRoadTypePhrase(list, &r, 0, &namesPending, &roundaboutSpoken);
    EXPECT_ITEMS(list, ({tok(316 /* tielle */), tok(153 /* valtatielle */), tok(4 /* neljä */), txt(u", Hämeentie")}));
    EXPECT_FALSE(namesPending);

    // A signpost alone is a name too.
    clear();
    r = record(19, 0, FLAG_AIRPORT);
    setText(r.signpostText, u"Lahti");
    namesPending = true;
    finnish::addRoadTypePhrase(list, &r, 0, &namesPending, &roundaboutSpoken);
    EXPECT_ITEMS(list, ({txt(u", Lahti")}));
    EXPECT_FALSE(namesPending);
}

}  // namespace
