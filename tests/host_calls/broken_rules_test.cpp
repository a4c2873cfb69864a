// Hosts and records that break the header's rules: the module still writes only inside the
// caller's buffer and reads no text field past its own size. One row per broken rule.
#include <functional>
#include <string>
#include <vector>

#include "support/expect_items.h"

using namespace testsupport;

namespace {

// A strLength that counts bytes instead of code units, a plausible host bug.
unsigned LANGLIB_CALL strLengthInBytes(const LanglibChar* text) {
    return 2 * subhost::hostInterface().strLength(text);
}

// A strLength that answers the truth first and far too much after.
int g_lengthCalls = 0;
unsigned LANGLIB_CALL strLengthGrowing(const LanglibChar* text) {
    return g_lengthCalls++ == 0 ? subhost::hostInterface().strLength(text) : 1000;
}

// The caller's buffer of capacity units followed by guard units, each a capital that
// toLower would change.
struct GuardedBuffer {
    explicit GuardedBuffer(unsigned capacity, const std::u16string& start)
        : units(capacity + kGuard, u'Q'), capacity(capacity) {
        for (size_t i = 0; i < start.size(); ++i) units[i] = start[i];
        units[start.size()] = 0;
    }
    bool guardIntact() const {
        for (unsigned i = capacity; i < capacity + kGuard; ++i) {
            if (units[i] != u'Q') return false;
        }
        return true;
    }
    static constexpr unsigned kGuard = 1200;
    std::vector<LanglibChar> units;
    unsigned capacity;
};

::testing::AssertionResult tokenTextStaysInside(unsigned (LANGLIB_CALL *strLength)(const LanglibChar*),
                                                unsigned capacity, const std::u16string& start) {
    HostInterface host = subhost::hostInterface();
    host.strLength = strLength;
    langlib_init(&host);
    g_lengthCalls = 0;
    GuardedBuffer buffer(capacity, start);
    langlib_tokenAsText(buffer.units.data(), 229 /* B */, capacity);
    langlib_init(&subhost::hostInterface());
    if (!buffer.guardIntact()) return ::testing::AssertionFailure() << "wrote past the capacity";
    return ::testing::AssertionSuccess();
}

template <size_t N>
void fillWithoutTerminator(LanglibChar (&field)[N], LanglibChar unit) {
    for (LanglibChar& u : field) u = unit;
}

// What a guidance record speaks on a recorded voice, as readable text.
std::string spoken(TokenList* list, const GuideInstruction& record) {
    subhost::clearList(list);
    langlib_guideInstructionsAsTokens(list, &record, 1);
    return rendered(list);
}

// A number field filled to its last unit without a terminator, digits in the field after
// it: the module reads the field as if it ended there, as one letter terminated would.
::testing::AssertionResult numberFieldEndsAtItsSize(TokenList* list, bool exitField) {
    GuideInstruction unterminated = blankInstruction();
    unterminated.instructionType = exitField ? INSTRUCTION_CONTINUE : INSTRUCTION_TURN;
    unterminated.direction = DIRECTION_RIGHT;
    unterminated.turnKind = TURN_TURN;
    GuideInstruction terminated = unterminated;
    if (exitField) {
        fillWithoutTerminator(unterminated.exitNumber, u'x');
        setText(terminated.exitNumber, u"x");
        setText(unterminated.streetName, u"12");
        setText(terminated.streetName, u"12");
    } else {
        fillWithoutTerminator(unterminated.roadNumber, u'x');
        setText(terminated.roadNumber, u"x");
        setText(unterminated.roadDirection, u"18");
        setText(terminated.roadDirection, u"18");
    }
    const std::string expected = spoken(list, terminated);
    const std::string actual = spoken(list, unterminated);
    if (actual != expected) return ::testing::AssertionFailure() << "\"" << actual << "\", not \"" << expected << "\"";
    return ::testing::AssertionSuccess();
}

class BrokenRules : public ModuleTest {};

TEST_F(BrokenRules, NoWritePastTheBufferAndNoReadPastAField) {
    struct Row {
        const char* rule;
        std::function<::testing::AssertionResult(TokenList*)> holds;
    };
    const Row rows[] = {
        // strLength counts bytes: "xx" measures 4, " B" fits a capacity of 7 by that count,
        // and "xx b" then measures 8.
        {"token text, strLength in bytes",
         [](TokenList*) { return tokenTextStaysInside(strLengthInBytes, 7, u"xx"); }},
        {"token text, strLength in bytes, a longer text",
         [](TokenList*) { return tokenTextStaysInside(strLengthInBytes, 99, std::u16string(48, u'x')); }},
        {"token text, strLength answers 1000 after the append",
         [](TokenList*) { return tokenTextStaysInside(strLengthGrowing, 8, u"x"); }},
        {"road number filled to its size, digits in the road direction",
         [](TokenList* list) { return numberFieldEndsAtItsSize(list, false); }},
        {"exit number filled to its size, digits in the street name",
         [](TokenList* list) { return numberFieldEndsAtItsSize(list, true); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        clear();
        EXPECT_TRUE(row.holds(list));
    }
}

}  // namespace
