// Road and exit numbers read from text, and their two spoken readings.
#include <climits>
#include <random>
#include <string>

#if defined(__unix__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "numbers/road_number.h"
#include "numbers/token_ids.h"

using namespace testsupport;
using numbertest::Ids;
using numbertest::idsOf;

namespace {

struct RoadRow {
    std::u16string text;
    finnish::RoadNumber parsed;  // number, subNumber, prefixLetter, suffixLetter
    Ids road;                    // addRoadNumber with roadWordSpoken 0
    Ids exit;                    // addExitNumber
};

// Readings of texts that do not parse to a number are never spoken and left empty.
const RoadRow kRoads[] = {
    {u"E18", {18, -1, u'E', 0}, {316 /* tielle */, 232 /* E */, 18 /* kahdeksantoista */}, {232, 18}},
    {u"#4", {4, -1, 0, 0}, {316, 153 /* valtatielle */, 4 /* neljä */}, {4}},
    {u"12a", {12, -1, 0, u'a'}, {316, 153, 12 /* kaksitoista */, 228 /* A */}, {12, 228}},
    {u"3.1", {3, 1, 0, 0}, {316, 153, 3, 83 /* piste */, 1}, {3, 83, 1}},
    {u"A", {-1, -1, u'A', 0}, {}, {}},
    {u"", {-1, -1, 0, 0}, {}, {}},
    {u"#", {-1, -1, 0, 0}, {}, {}},
    {u"E 18 b", {18, -1, u'E', u'b'}, {316, 232, 18, 229 /* B */}, {232, 18, 229}},
    {u"E18/E75", {18, -1, u'E', 0}, {316, 232, 18}, {232, 18}},
    {u"Vt 4", {4, -1, 0, 0}, {316, 153, 4}, {4}},
    {u" E18", {18, -1, 0, 0}, {316, 153, 18}, {18}},
    {u"3.", {3, 0, 0, 0}, {316, 153, 3}, {3}},
    {u"3 .1", {3, -1, 0, 0}, {316, 153, 3}, {3}},
    {u"12\"5", {12, 5, 0, 0}, {316, 153, 12, 83, 5}, {12, 83, 5}},
    {u"e4a", {4, -1, u'e', u'a'}, {316, 232, 4, 228}, {232, 4, 228}},
    {u"0", {0, -1, 0, 0}, {316, 153, 0 /* nolla */}, {}},
    {u"1000", {1000, -1, 0, 0}, {316, 153, 47 /* tuhat */}, {47}},
    {u"1234", {1234, -1, 0, 0}, {316, 153, 1, 2, 3, 4},
     {47 /* tuhat */, 39 /* kaksisataa */, 21 /* kolmekymmentä */, 4}},
    {u"E18.12", {18, 12, u'E', 0}, {316, 232, 18, 83, 1, 2}, {232, 18, 83, 12 /* kaksitoista */}},
    {u"99.23", {99, 23, 0, 0}, {316, 153, 27, 9, 83, 2, 3}, {27, 9, 83, 20 /* kaksikymmentä */, 3}},
    {u"12 3b", {12, -1, 0, u'b'}, {316, 153, 12, 229}, {12, 229}},
    // More of the same rules.
    {u"AB12", {12, -1, 0, 0}, {316, 153, 12}, {12}},
    {u"#e4", {4, -1, u'e', 0}, {316, 232, 4}, {232, 4}},
    {u"##4", {4, -1, 0, 0}, {316, 153, 4}, {4}},
    {u"3.0", {3, 0, 0, 0}, {316, 153, 3}, {3}},
    {u"E18\u0001b", {18, -1, u'E', 0}, {316, 232, 18}, {232, 18}},
    {u"4 Ä-tie", {4, -1, 0, u't'}, {316, 153, 4, 247 /* T */}, {4, 247}},
    {u"1500", {1500, -1, 0, 0}, {316, 153, 1, 5, 0, 0}, {47, 42 /* viisisataa */}},
    {u"2000", {2000, -1, 0, 0}, {316, 153, 2, 48 /* tuhatta */}, {2, 48}},
    {u"1.5", {1, 5, 0, 0}, {316, 153, 1, 83, 5}, {1, 83, 5}},
    {u"1.25", {1, 25, 0, 0}, {316, 153, 1, 83, 2, 5}, {1, 83, 20, 5}},
    {u"1.105", {1, 105, 0, 0}, {316, 153, 1, 83, 1, 0, 5}, {1, 83, 1, 0, 5}},
    // Multiples of a thousand and exits beyond 19 999 read as real numbers.
    {u"20000", {20000, -1, 0, 0}, {316, 153, 20, 48}, {20, 48}},
    {u"25001", {25001, -1, 0, 0}, {316, 153, 2, 5, 0, 0, 1}, {20, 5, 48, 1}},
    // Too long for 32 bits: the leading digits that fit; the rest of the run is passed over.
    {u"2147483647", {2147483647, -1, 0, 0}, {316, 153, 2, 1, 4, 7, 4, 8, 3, 6, 4, 7}, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}},
    {u"2147483648", {214748364, -1, 0, 0}, {316, 153, 2, 1, 4, 7, 4, 8, 3, 6, 4}, {2, 1, 4, 7, 4, 8, 3, 6, 4}},
    {u"99999999999999999999.77777777777777c", {999999999, 777777777, 0, u'c'},
     {316, 153, 9, 9, 9, 9, 9, 9, 9, 9, 9, 83, 7, 7, 7, 7, 7, 7, 7, 7, 7, 230 /* C */},
     {9, 9, 9, 9, 9, 9, 9, 9, 9, 83, 7, 7, 7, 7, 7, 7, 7, 7, 7, 230}},
};

class RoadNumbers : public ModuleTest {};

TEST_F(RoadNumbers, TextsParsedAndSpokenBothWays) {
    for (const RoadRow& row : kRoads) {
        SCOPED_TRACE(subhost::toUtf8(row.text));
        finnish::RoadNumber road;
        finnish::parseRoadNumber(&road, row.text.c_str(), row.text.size() + 1);
        EXPECT_EQ(road.number, row.parsed.number);
        EXPECT_EQ(road.subNumber, row.parsed.subNumber);
        EXPECT_EQ(road.prefixLetter, row.parsed.prefixLetter);
        EXPECT_EQ(road.suffixLetter, row.parsed.suffixLetter);
        if (road.number < 0) continue;

        clear();
        finnish::addRoadNumber(list, &road, 0);
        EXPECT_IDS(list, row.road);
        // A road word already spoken only drops the leading "tielle".
        clear();
        finnish::addRoadNumber(list, &road, 1);
        EXPECT_IDS(list, Ids(row.road.begin() + 1, row.road.end()));
        clear();
        finnish::addExitNumber(list, &road);
        EXPECT_IDS(list, row.exit);
    }
}

// Garbage after the terminator must never change a reading.
TEST_F(RoadNumbers, NothingPastTheTerminatorIsRead) {
    const std::u16string texts[] = {
        std::u16string(u"E\0" u"18", 4), std::u16string(u"#\0" u"5", 3), std::u16string(u"12\0a", 4),
        std::u16string(u"3.\0" u"7", 4), std::u16string(u"\0" u"E18", 4),
    };
    for (const std::u16string& text : texts) {
        finnish::RoadNumber road;
        finnish::parseRoadNumber(&road, text.c_str(), text.size() + 1);
        finnish::RoadNumber alone;
        const std::u16string head(text.c_str());
        finnish::parseRoadNumber(&alone, head.c_str(), head.size() + 1);
        EXPECT_EQ(road.number, alone.number) << subhost::toUtf8(head);
        EXPECT_EQ(road.subNumber, alone.subNumber) << subhost::toUtf8(head);
        EXPECT_EQ(road.prefixLetter, alone.prefixLetter) << subhost::toUtf8(head);
        EXPECT_EQ(road.suffixLetter, alone.suffixLetter) << subhost::toUtf8(head);
    }
}

// A field filled to its end without a terminator reads as its units up to that end.
TEST_F(RoadNumbers, NothingPastTheFieldsEndIsRead) {
    const std::u16string texts[] = {u"E18", u"#5", u"12a", u"3.7", u"E18/E75", u"Vt 4", u"1.25b"};
    for (const std::u16string& text : texts) {
        for (size_t size = 1; size <= text.size(); ++size) {
            const std::u16string head = text.substr(0, size);
            SCOPED_TRACE(subhost::toUtf8(head));
            finnish::RoadNumber road;
            finnish::parseRoadNumber(&road, text.c_str(), size);
            finnish::RoadNumber alone;
            finnish::parseRoadNumber(&alone, head.c_str(), head.size() + 1);
            EXPECT_EQ(road.number, alone.number);
            EXPECT_EQ(road.subNumber, alone.subNumber);
            EXPECT_EQ(road.prefixLetter, alone.prefixLetter);
            EXPECT_EQ(road.suffixLetter, alone.suffixLetter);
        }
    }
}

#if defined(__unix__)
// Arbitrary texts, each ending right at an unreadable page so that any read past the
// terminator faults: the parse stays sound and both readings stay inside the vocabulary.
class GuardedText {
  public:
    GuardedText() {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* p = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
        if (base_ != nullptr) mprotect(base_ + page_, page_, PROT_NONE);
    }
    ~GuardedText() {
        if (base_ != nullptr) munmap(base_, 2 * page_);
    }
    bool ok() const { return base_ != nullptr; }
    size_t capacity() const { return page_ / sizeof(LanglibChar) - 1; }
    // The text with its terminator as the last unit before the guard page.
    const LanglibChar* place(const std::u16string& text) {
        LanglibChar* end = reinterpret_cast<LanglibChar*>(base_ + page_) - 1;
        LanglibChar* start = end - text.size();
        for (size_t i = 0; i < text.size(); ++i) start[i] = text[i];
        *end = 0;
        return start;
    }

  private:
    size_t page_ = 0;
    char* base_ = nullptr;
};

bool isAsciiLetter(LanglibChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

TEST_F(RoadNumbers, ArbitraryTextsStayInsideTheirTerminatorAndTheVocabulary) {
    GuardedText guarded;
    ASSERT_TRUE(guarded.ok());
    const char16_t alphabet[] = {u'0', u'1', u'5', u'9', u'#', u'.', u'"', u'/', 0x0001, u' ', u'E', u'e', u'z',
                                 u'Z', u'@', u'[', u'`', u'{', u'Ä', 0x00E4, 0xD800, 0xFFFF, u'-', 0x001B};
    // Texts that end right where a reader is tempted to look one further.
    const std::u16string edges[] = {
        u"", u"#", u"##", u"#E", u"E", u"3.", u"3\"", u"3.1", u"12 ", u"12/", u"12\u0001", u"12/E75",
        u"12\u0001b", u"E18.", u"E18.12a", std::u16string(300, u'9'), u"1." + std::u16string(300, u'8'),
        std::u16string(300, u'9') + u"." + std::u16string(300, u'9') + u"x",
        std::u16string(guarded.capacity(), u'7'),  // fills the page
    };
    const size_t edgeCount = sizeof edges / sizeof edges[0];
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet / sizeof alphabet[0] - 1);
    std::uniform_int_distribution<unsigned> anyUnit(1, 0xFFFF);
    std::uniform_int_distribution<size_t> length(0, 24);
    for (size_t round = 0; round < edgeCount + 20000; ++round) {
        std::u16string text;
        if (round < edgeCount) {
            text = edges[round];
        } else {
            const size_t n = length(random);
            for (size_t i = 0; i < n; ++i) {
                text += i % 4 == 3 ? static_cast<char16_t>(anyUnit(random)) : alphabet[pick(random)];
            }
            if (round % 10 == 0) text += std::u16string(length(random) * 3, u'9');  // long digit runs
        }

        finnish::RoadNumber road;
        finnish::parseRoadNumber(&road, guarded.place(text), text.size() + 1);
        ASSERT_GE(road.number, -1);
        ASSERT_GE(road.subNumber, -1);
        ASSERT_TRUE(road.prefixLetter == 0 || isAsciiLetter(road.prefixLetter));
        ASSERT_TRUE(road.suffixLetter == 0 || isAsciiLetter(road.suffixLetter));
        if (road.number < 0) {
            ASSERT_EQ(road.subNumber, -1);
            continue;
        }
        for (int which = 0; which < 3; ++which) {
            clear();
            if (which < 2) finnish::addRoadNumber(list, &road, which);
            else finnish::addExitNumber(list, &road);
            for (int id : idsOf(list)) ASSERT_TRUE(id >= 0 && id < LANGLIB_TOKEN_COUNT) << id << " for " << subhost::toUtf8(text);
        }
    }
}
#endif

}  // namespace
