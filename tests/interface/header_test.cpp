#include <gtest/gtest.h>

#include <finnish/langlib.h>

#include <type_traits>

extern "C" int langlibHeaderIsC(void);
extern "C" int langlibTypedefsMatchInC(void);

TEST(Header, CompilesAsCWithTheSameRecords) {
    EXPECT_EQ(langlibHeaderIsC(), LANGLIB_ROAD_NUMBER_CAPACITY);
    EXPECT_EQ(langlibTypedefsMatchInC(), 1);
}

// A host that resolves the exports by name stores them in these typedefs, casting nothing:
// each row of the list names a declared export whose address has the row's typedef.
#define EXPECT_TYPEDEF_OF_EXPORT(name, type, result, parameters) \
    static_assert(std::is_same<type, decltype(&langlib_##name)>::value, #type);
LANGLIB_FOR_EACH_EXPORT(EXPECT_TYPEDEF_OF_EXPORT)
#undef EXPECT_TYPEDEF_OF_EXPORT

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
