// Junction and road-feature qualifiers.
#include "guidance/junction.h"

#include "guidance/records.h"

namespace {

using namespace testsupport;
using guidancetest::record;
using guidancetest::utteranceOf;

class Junction : public ModuleTest {};

// One call of addJunctionPhrase. roundaboutBefore is put into the utterance's roundaboutSaid ahead
// of the call, and roundaboutAfter is what that flag must be once it returns.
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

// When several features are flagged, one is spoken: a roundabout not yet said comes before the end
// of the road, which comes before traffic lights. A roundabout already said is passed over, so
// with the parking flag also set the phrase becomes token 167. Types 12, 16, 17 and 19 give only
// the side, whatever features, ordinal or exit number the record carries, and leave roundaboutSaid
// as it was.
TEST_F(Junction, QualifierByFlagsAndOrdinal) {
    // The ordinal word goes directly before the feature: 2 with lights gives 187, 168. Ordinals 0,
    // -1, 11, 12 and 300 add no word, and the end of the road drops even a valid one. An exit
    // number comes ahead of the feature, after a pause for a turn but without one for type 0.
    // Tokens are in their plain form here, 141 and not the closing 306, because the phrase builder
    // is called directly.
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
        // The rows share one list, so the items of the previous row have to go before the next
        // comparison.
        clear();
        GuideInstruction r = record(row.type, row.direction, row.flags);
        r.featureOrdinal = static_cast<int16_t>(row.featureOrdinal);
        setText(r.exitNumber, row.exitNumber);
        finnish::Utterance u = utteranceOf(list, &r);
        // Has to follow utteranceOf, which builds the utterance, and precede the call that reads
        // the flag.
        u.roundaboutSaid = row.roundaboutBefore;
        EXPECT_EQ(finnish::addJunctionPhrase(&u), row.result);
        EXPECT_ITEMS(list, (row.expected));
        EXPECT_EQ(u.roundaboutSaid, row.roundaboutAfter);
    }
}

// The same utterance serves all three calls, because the memory of a spoken landmark lives in its
// landmarkSaid flag.
TEST_F(Junction, LandmarkIsDealtWithOnce) {
    GuideInstruction r = record(3, 3);
    guidancetest::setBankLandmark(&r);
    finnish::Utterance u = utteranceOf(list, &r);

    // A recorded voice cannot speak it: nothing, and it stays pending.
    EXPECT_EQ(finnish::addJunctionPhrase(&u), 0);
    EXPECT_ITEMS(list, ({}));
    EXPECT_FALSE(u.landmarkSaid);

    // The voice is changed after the utterance was built and the next call already follows it, so
    // the voice is looked up at each call and not fixed beforehand.
    useTtsVoice();
    EXPECT_EQ(finnish::addJunctionPhrase(&u), 1);
    EXPECT_ITEMS(list, ({tok(368 /* pankin */), txt(u" kohdalla")}));
    EXPECT_TRUE(u.landmarkSaid);

    // Emptying the list does not make the landmark pending again; the flag in the utterance still
    // holds it back, and the result is 0.
    clear();
    EXPECT_EQ(finnish::addJunctionPhrase(&u), 0);
    EXPECT_ITEMS(list, ({}));
}

TEST_F(Junction, ResultCountsItemsAlreadyInTheList) {
    // The result compares with the count on entry, not with an empty list.
    finnish::addToken(list, 112 /* käänny oikealle */);
    // No flags, exit number or landmark, so nothing is added: the list holds one item before and
    // after the call, which gives 0 although it is not empty.
    GuideInstruction r = record(3, 3);
    finnish::Utterance u = utteranceOf(list, &r);
    EXPECT_EQ(finnish::addJunctionPhrase(&u), 0);
    EXPECT_ITEMS(list, ({tok(112)}));
}

}  // namespace
