#include <gtest/gtest.h>

#include <finnish/langlib.h>

#include <type_traits>

extern "C" int langlibHeaderIsC(void);
extern "C" int langlibTypedefsMatchInC(void);

TEST(Header, CompilesAsCWithTheSameRecords) {
    EXPECT_EQ(langlibHeaderIsC(), LANGLIB_ROAD_NUMBER_CAPACITY);
    EXPECT_EQ(langlibTypedefsMatchInC(), 1);
}

// A host that resolves the exports by name stores them in these typedefs, casting nothing.
static_assert(std::is_same<LanglibInitFn, decltype(&langlib_init)>::value, "init");
static_assert(std::is_same<LanglibGetGrammarInfoFn, decltype(&langlib_getGrammarInfo)>::value, "grammar");
static_assert(std::is_same<LanglibIsSpeechFileCompatibleFn, decltype(&langlib_isSpeechFileCompatible)>::value,
              "speech file");
static_assert(std::is_same<LanglibTokenAsTextFn, decltype(&langlib_tokenAsText)>::value, "token text");
static_assert(std::is_same<LanglibCharacterAsTokensFn, decltype(&langlib_characterAsTokens)>::value, "character");
static_assert(std::is_same<LanglibGuideInstructionsAsTokensFn, decltype(&langlib_guideInstructionsAsTokens)>::value,
              "guidance");
static_assert(std::is_same<LanglibTrafficInstructionAsTokensFn, decltype(&langlib_trafficInstructionAsTokens)>::value,
              "traffic");
static_assert(std::is_same<LanglibSafetyAlertAsTokensFn, decltype(&langlib_safetyAlertAsTokens)>::value, "safety");
static_assert(std::is_same<LanglibGuideInstructionsAsTextFn, decltype(&langlib_guideInstructionsAsText)>::value,
              "display");
static_assert(std::is_same<LanglibPhraseAsTextFn, decltype(&langlib_phraseAsText)>::value, "phrase");
static_assert(std::is_same<LanglibCountryNameAsTextFn, decltype(&langlib_countryNameAsText)>::value, "country");

// Records of an array lie sizeof apart; on the 32-bit target that is 3620 bytes.
TEST(Header, RecordSizesOnThisTarget) {
    if (sizeof(void*) == 4) {
        EXPECT_EQ(sizeof(GuideInstruction), 3620u);
        EXPECT_EQ(sizeof(HostInterface), 68u);
    } else {
        EXPECT_EQ(sizeof(GuideInstruction), 3632u);
    }
    EXPECT_EQ(sizeof(TrafficInstruction), 32u);
    EXPECT_EQ(sizeof(Distance), 20u);
}
