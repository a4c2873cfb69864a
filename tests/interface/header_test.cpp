#include <gtest/gtest.h>

#include <finnish/langlib.h>

extern "C" int langlibHeaderIsC(void);

TEST(Header, CompilesAsCWithTheSameRecords) { EXPECT_EQ(langlibHeaderIsC(), LANGLIB_ROAD_NUMBER_CAPACITY); }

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
