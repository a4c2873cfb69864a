// Landmark references: before, at or after a category of place.
#include <string>
#include <vector>

#include "guidance/landmarks.h"
#include "guidance/records.h"
#include "support/expect_items.h"

namespace {

using namespace testsupport;

class LandmarkTest : public ModuleTest {
  protected:
    void SetUp() override {
        ModuleTest::SetUp();
        useTtsVoice();
        record.flags = FLAG_LANDMARK;
        record.landmark.name = name.c_str();
    }
    // Speaks the record's landmark with the given fields; the flag starts at 0.
    void speak(uint32_t category, uint32_t position, const std::u16string& labelText = u"") {
        clear();
        label = labelText;
        record.landmark.category = category;
        record.landmark.position = position;
        record.landmark.label = label.c_str();
        finnish::Utterance u = guidancetest::utteranceOf(list, &record);
        finnish::addLandmarkPhrase(&u);
        spoken = u.landmarkSaid;
    }
    GuideInstruction record = blankInstruction();
    std::u16string name = u"Nordea Kamppi";
    std::u16string label;
    bool spoken = false;
};

struct CategoryRow {
    uint32_t category;
    int at, before, after;
};

// The table in its order: the genitive before " kohdalla", the partitive after " ennen",
// the genitive before " jälkeen".
const std::vector<CategoryRow>& categoryRows() {
    static const std::vector<CategoryRow> rows = {
        {13, 376, 357, 395},    // poliisiaseman, poliisiasemaa, poliisiaseman
        {84, 370, 351, 389},    // autokauppiaan, autokauppiasta, autokauppiaan
        {46, 377, 358, 396},    // rautatieaseman, rautatieasemaa, rautatieaseman
        {39, 379, 360, 398},    // koulun, koulua, koulun
        {2, 375, 356, 394},     // huoltoaseman, huoltoasemaa, huoltoaseman
        {59, 374, 355, 393},    // puiston, puistoa, puiston ja virkistysalueen
        {82, 384, 365, 403},    // kirkon, kirkkoa, kirkon
        {8, 382, 363, 401},     // museon, museota, museon
        {4140, 386, 367, 405},  // synagoogan, synagoogaa, synagoogan
        {85, 372, 353, 391},    // golfkentän, golfkenttää, golfkentän
        {18, 368, 349, 387},    // pankin, pankkia, pankin
        {5, 373, 354, 392},     // hotellin tai motellin, hotellia tai motellia, ...
        {58, 380, 361, 399},    // kaupan, kauppaa, kaupan
        {71, 369, 350, 388},    // kahvilan tai pubin, kahvilaa tai pubia, ...
        {16, 383, 364, 402},    // apteekin, apteekkia, apteekin
        {4, 381, 362, 400},     // pysäköintitalon, pysäköintitaloa, pysäköintitalon
        {52, 371, 352, 390},    // paloaseman, paloasemaa, paloaseman
        {4139, 385, 366, 404},  // moskeijan, moskeijaa, moskeijan
        {6, 378, 359, 397},     // ravintolan, ravintolaa, ravintolan
    };
    return rows;
}

TEST(LandmarkCategoryTable, NineteenRowsInTheirOrder) {
    ASSERT_EQ(categoryRows().size(), static_cast<size_t>(finnish::kLandmarkCategoryCount));
    for (size_t i = 0; i < categoryRows().size(); ++i) {
        const CategoryRow& want = categoryRows()[i];
        const finnish::LandmarkCategoryRow& row = finnish::landmarkCategoryTable[i];
        SCOPED_TRACE(testing::Message() << "row " << i << ", category " << want.category);
        EXPECT_EQ(row.category, want.category);
        EXPECT_EQ(row.atToken, static_cast<uint32_t>(want.at));
        EXPECT_EQ(row.beforeToken, static_cast<uint32_t>(want.before));
        EXPECT_EQ(row.afterToken, static_cast<uint32_t>(want.after));
    }
}

TEST_F(LandmarkTest, EveryCategorySpeaksItsThreeForms) {
    std::vector<CategoryRow> rows = categoryRows();
    rows.push_back({4138, 384, 365, 403});  // another code for the church
    for (const CategoryRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "category " << row.category);
        speak(row.category, LANDMARK_AFTER);
        EXPECT_ITEMS(list, ({tok(row.after), txt(u" jälkeen")}));
        EXPECT_TRUE(spoken);
        speak(row.category, LANDMARK_BEFORE);
        EXPECT_ITEMS(list, ({txt(u" ennen"), tok(row.before)}));
        EXPECT_TRUE(spoken);
        speak(row.category, LANDMARK_AT);
        EXPECT_ITEMS(list, ({tok(row.at), txt(u" kohdalla")}));
        EXPECT_TRUE(spoken);
    }
}

TEST_F(LandmarkTest, LabelIsSpokenBeforeTheCategoryWord) {
    speak(18, LANDMARK_AFTER, u"Nordea");
    EXPECT_ITEMS(list, ({txt(u" Nordea"), tok(387) /* pankin */, txt(u" jälkeen")}));
    speak(18, LANDMARK_BEFORE, u"Nordea");
    EXPECT_ITEMS(list, ({txt(u" ennen Nordea"), tok(349) /* pankkia */}));
    speak(18, LANDMARK_AT, u"Nordea");
    EXPECT_ITEMS(list, ({txt(u" Nordea"), tok(368) /* pankin */, txt(u" kohdalla")}));
    // Any position other than before or after is "at".
    speak(18, 7, u"Nordea");
    EXPECT_ITEMS(list, ({txt(u" Nordea"), tok(368), txt(u" kohdalla")}));
    EXPECT_TRUE(spoken);
}

TEST_F(LandmarkTest, CategoryWithoutWordsCountsAsDealtWith) {
    for (uint32_t category : {1u, 3u, 4141u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(category);
        speak(category, LANDMARK_AT, u"Nordea");
        EXPECT_ITEMS(list, {});
        EXPECT_TRUE(spoken);
    }
}

TEST_F(LandmarkTest, NothingSaidLeavesTheFlagAlone) {
    speak(0, LANDMARK_AT, u"Nordea");
    EXPECT_ITEMS(list, {});
    EXPECT_FALSE(spoken);

    name = u"";
    record.landmark.name = name.c_str();
    speak(18, LANDMARK_AT, u"Nordea");
    EXPECT_ITEMS(list, {});
    EXPECT_FALSE(spoken);

    name = u"Nordea Kamppi";
    record.landmark.name = name.c_str();
    useTtsVoice(false);
    speak(18, LANDMARK_AT, u"Nordea");
    EXPECT_ITEMS(list, {});
    EXPECT_FALSE(spoken);
}

TEST_F(LandmarkTest, LongLabelIsCutToTheWorkBuffer) {
    const std::u16string longLabel(600, u'L');
    speak(18, LANDMARK_AT, longLabel);
    EXPECT_ITEMS(list, ({txt((u" " + longLabel).substr(0, 239)), tok(368), txt(u" kohdalla")}));
    speak(18, LANDMARK_BEFORE, longLabel);
    EXPECT_ITEMS(list, ({txt((u" ennen " + longLabel).substr(0, 239)), tok(349)}));
}

TEST(LandmarkCategory, ChurchHasTwoCodes) {
    Landmark landmark{};
    for (uint32_t code : {4138u, 82u}) {
        landmark.category = code;
        EXPECT_EQ(finnish::landmarkCategory(&landmark), 82u);
    }
    landmark.category = 4139;
    EXPECT_EQ(finnish::landmarkCategory(&landmark), 4139u);
    landmark.category = 0;
    EXPECT_EQ(finnish::landmarkCategory(&landmark), 0u);
}

}  // namespace
