// The host core on its own: what each callback does with calls a correct module never makes
// (kept as the fault, nothing written outside the list or the buffer), the string callbacks,
// the negligible rules, the readable renderer, and the vocabulary texts it keeps for the
// WebAssembly build. The substitute host's checking layer over it fails loudly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <finnish/langlib.h>

#include "host_core.h"
#include "substitute_host.h"

namespace {

namespace slots = hostcore::slots;
using hostcore::Fault;

// The core keeps its settings and its fault in one global state, so the fixture wipes that state
// as well as the list. A fault left by an earlier test would otherwise hide the next one, since
// the first fault is kept.
class HostCore : public ::testing::Test {
protected:
    // Tests also call this by hand between cases. It replaces the list with a new one, so a
    // pointer taken from list.get() earlier dangles afterwards.
    void SetUp() override {
        hostcore::state() = hostcore::State{};
        list = std::make_unique<TokenList>();
        hostcore::clearList(list.get());
    }
    Fault fault() const { return hostcore::state().fault; }
    std::unique_ptr<TokenList> list;
};

TEST_F(HostCore, CallsACorrectModuleNeverMakesAreKeptAsTheFaultAndChangeNothing) {
    struct Row {
        const char* call;
        void (*make)(TokenList* list);
        Fault fault;
        int64_t value;
    };
    // The last column is the argument that broke the rule, not always the same parameter:
    // setToken(1, 5) reports the index 1, while setToken(0, 406) has a good index and reports the
    // token 406.
    const Row rows[] = {
        {"addToken 406", [](TokenList* l) { slots::addToken(l, 406); }, Fault::TokenOutsideVocabulary, 406},
        {"addToken -1", [](TokenList* l) { slots::addToken(l, -1); }, Fault::TokenOutsideVocabulary, -1},
        {"addPause 0", [](TokenList* l) { slots::addPause(l, 0); }, Fault::PauseOfNoLength, 0},
        {"getToken 1 of 1", [](TokenList* l) { slots::getToken(l, 1); }, Fault::GetTokenOutsideList, 1},
        {"getToken -1", [](TokenList* l) { slots::getToken(l, -1); }, Fault::GetTokenOutsideList, -1},
        {"setToken 1 of 1", [](TokenList* l) { slots::setToken(l, 1, 5); }, Fault::SetTokenOutsideList, 1},
        {"setToken 0 to 406", [](TokenList* l) { slots::setToken(l, 0, 406); }, Fault::TokenOutsideVocabulary, 406},
        {"setTokenCount 2 of 1", [](TokenList* l) { slots::setTokenCount(l, 2); }, Fault::CountOutsideList, 2},
        {"reserved", [](TokenList*) { slots::reserved(); }, Fault::ReservedCalled, 16},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        SetUp();
        // One token at index 0 makes index 1 the first one outside the list and a count of 2 the
        // first too large. It also gives the checks below something that a wrongly accepted call
        // would alter.
        slots::addToken(list.get(), 30);
        row.make(list.get());
        EXPECT_EQ(fault(), row.fault);
        EXPECT_EQ(hostcore::state().faultValue, row.value);
        ASSERT_EQ(list->count, 1);
        EXPECT_EQ(list->items[0].kind, hostcore::ItemKind::Token);
        EXPECT_EQ(list->items[0].value, 30);
    }
}

TEST_F(HostCore, AFullListOrTextPoolTakesNothingMoreAndTheFirstFaultIsKept) {
    // Filling to exactly kMaxItems must raise no fault; the next item is the first one refused.
    for (int i = 0; i < hostcore::kMaxItems; ++i) slots::addToken(list.get(), 1);
    EXPECT_EQ(fault(), Fault::None);
    slots::addToken(list.get(), 2);
    slots::addPause(list.get(), 12);
    EXPECT_EQ(fault(), Fault::ListFull);
    EXPECT_EQ(list->count, hostcore::kMaxItems);
    // On its own this call would give TokenOutsideVocabulary, as the table in the test above
    // shows.
    slots::addToken(list.get(), 406);
    EXPECT_EQ(fault(), Fault::ListFull) << "the first fault is kept";

    SetUp();
    // This leaves room for 3 units. "bcde" needs 4 and is refused whole, with neither the count
    // nor textUsed moving; "bcd" then brings textUsed to exactly kTextPoolUnits, so textUsed
    // counts no terminators.
    std::u16string text(hostcore::kTextPoolUnits - 3, u'a');
    slots::addText(list.get(), text.c_str());
    slots::addText(list.get(), u"bcde");
    EXPECT_EQ(fault(), Fault::TextPoolFull);
    ASSERT_EQ(list->count, 1);
    EXPECT_EQ(list->textUsed, hostcore::kTextPoolUnits - 3);
    slots::addText(list.get(), u"bcd");
    EXPECT_EQ(list->count, 2) << "what fits is still taken";
    EXPECT_EQ(list->textUsed, hostcore::kTextPoolUnits);

    // A list whose count the host's own code broke takes nothing.
    SetUp();
    // A negative count is below kMaxItems, so a check of the upper bound alone would let it
    // through and write in front of the items.
    list->count = -5;
    slots::addToken(list.get(), 1);
    EXPECT_EQ(fault(), Fault::ListFull);
    EXPECT_EQ(list->count, -5);
}

TEST_F(HostCore, BoundedAppendKeepsWhatFitsAndSaysWhetherAllDid) {
    struct Row {
        const char16_t* before;
        const char16_t* source;
        unsigned capacity;
        int result;
        const char16_t* after;
    };
    // Capacity counts the terminator: "abcdef" is 6 units and needs 7, and a capacity of 5 leaves
    // 4 units of text. The result is 1 only when the whole source went in, so an empty source
    // gives 1 even in a full buffer.
    const Row rows[] = {
        {u"ab", u"cdef", 7, 1, u"abcdef"},  // exactly fits with its terminator
        {u"ab", u"cdef", 5, 0, u"abcd"},    // cut
        {u"ab", u"cdef", 3, 0, u"ab"},      // no room at all
        {u"ab", u"", 3, 1, u"ab"},
        {u"ab", u"cd", 0, 0, u"ab"},        // capacity 0: untouched
        {u"abcd", u"e", 2, 0, u"abcd"},     // not terminated within capacity: untouched
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.capacity));
        char16_t buffer[16];
        for (char16_t& c : buffer) c = u'#';
        std::u16string before(row.before);
        // std::u16string::copy writes no terminator, hence the explicit zero on the next line.
        before.copy(buffer, before.size());
        buffer[before.size()] = 0;
        EXPECT_EQ(slots::strCatBounded(buffer, row.source, row.capacity), row.result);
        EXPECT_EQ(std::u16string(buffer), std::u16string(row.after));
        EXPECT_EQ(buffer[15], u'#') << "nothing written past the text";
    }
}

TEST_F(HostCore, NumbersAndCaseMaps) {
    // Ten digits for the largest 32-bit value, and the terminator.
    char16_t buffer[11];
    slots::numberToText(0, buffer);
    EXPECT_EQ(std::u16string(buffer), u"0");
    slots::numberToText(4294967295u, buffer);
    EXPECT_EQ(std::u16string(buffer), u"4294967295");
    // Two units break the usual distance of 0x20 between the cases: 0xFF maps to 0x178, and the
    // division sign lies among the small letters but has no capital.
    EXPECT_EQ(std::u16string({slots::toUpper(u'a'), slots::toUpper(u'ä'), slots::toUpper(0xFF), slots::toUpper(u'š'),
                              slots::toUpper(u'÷'), slots::toUpper(u'1')}),
              std::u16string({u'A', u'Ä', 0x178, u'Š', u'÷', u'1'}));
    EXPECT_EQ(std::u16string({slots::toLower(u'A'), slots::toLower(u'Ö'), slots::toLower(0x178), slots::toLower(u'Ž'),
                              slots::toLower(u'×')}),
              std::u16string({u'a', u'ö', 0xFF, u'ž', u'×'}));
}

TEST_F(HostCore, NegligibleRules) {
    hostcore::Settings& s = hostcore::state().settings;
    s.negligible = hostcore::Negligible::Threshold;
    s.thresholdMetres = 50;
    const Distance metres49{FORMAT_WHOLE, UNIT_METRE, 49, 0, 0};
    const Distance feet200{FORMAT_WHOLE, UNIT_FOOT, 200, 0, 0};   // 60.96 m
    const Distance mile{FORMAT_MILE_FRACTION, UNIT_MILE, 0, 0, FRACTION_EIGHTH};  // 201 m
    const Distance decimal{FORMAT_DECIMAL, UNIT_KILOMETRE, 0, 4, 0};  // 400 m
    EXPECT_EQ(slots::isDistanceNegligible(&metres49), 1);
    EXPECT_EQ(slots::isDistanceNegligible(&feet200), 0);
    // An eighth of a mile is 201.168 m, just under this threshold, while 0.4 km stays above it.
    s.thresholdMetres = 202;
    EXPECT_EQ(slots::isDistanceNegligible(&mile), 1);
    EXPECT_EQ(slots::isDistanceNegligible(&decimal), 0);
    // At 400 m the threshold rule would still answer 0, so the 1 comes from missingDistance alone.
    s.missingDistance = &decimal;
    EXPECT_EQ(slots::isDistanceNegligible(&decimal), 1) << "a distance the host was not given";

    s.negligible = hostcore::Negligible::Script;
    s.script = "011";
    std::string answers;
    // Seven questions to a script of three answers show that it starts over at its end: 011, 011,
    // 0.
    for (int i = 0; i < 7; ++i) answers += static_cast<char>('0' + slots::isDistanceNegligible(&metres49));
    EXPECT_EQ(answers, "0110110");

    std::string tooMany(hostcore::AnswerScript::kCapacity + 1, '1');
    s.script = tooMany;
    EXPECT_EQ(s.script.size(), hostcore::AnswerScript::kCapacity);
    slots::isDistanceNegligible(&metres49);
    EXPECT_EQ(fault(), Fault::ScriptCut);

    s.negligible = hostcore::Negligible::Custom;
    // The custom rule reverses the first threshold's answers: 200 feet is now negligible and 49
    // metres is not, so the threshold plays no part.
    s.custom = [](const Distance* d) { return d->unit == UNIT_FOOT ? 1 : 0; };
    EXPECT_EQ(slots::isDistanceNegligible(&feet200), 1);
    EXPECT_EQ(slots::isDistanceNegligible(&metres49), 0);
}

// Token texts of a small made-up vocabulary: id 1 " yksi", id 2 " kaksi", none for 3.
int LANGLIB_CALL fakeTokenText(LanglibChar* text, unsigned id, unsigned capacity) {
    const char16_t* words[] = {u" nolla", u" yksi", u" kaksi"};
    // The text is left untouched here, and the 0 is also what strCatBounded returns for a cut
    // text.
    if (id > 2) return 0;
    return slots::strCatBounded(text, words[id], capacity);
}

TEST_F(HostCore, ReadableTextJoinsItemsAsTheToolShowsThem) {
    slots::addText(list.get(), u"  Alku");
    slots::addToken(list.get(), 1);
    slots::addText(list.get(), u", ");
    slots::addText(list.get(), u"\x1b/+Helsinki\x1b/+");
    slots::addPause(list.get(), 12);
    slots::addToken(list.get(), 3);
    slots::addToken(list.get(), 228 + 1);  // B, shown as a capital
    slots::addText(list.get(), u"\x1b");   // only a marker: nothing
    slots::addText(list.get(), u".");
    // Leading spaces are dropped, the escape unit vanishes but the "/+" after it stays, the pause
    // becomes a bar, and token 3, which has no text, shows as its id. The B cannot come from
    // fakeTokenText, which knows only ids 0 to 2.
    const std::u16string expected = u"Alku yksi, /+Helsinki/+ | <3> B.";

    // Both ways of finding a token's text must render the same line.
    for (bool table : {false, true}) {
        SCOPED_TRACE(table ? "from the table" : "asked per token");
        hostcore::TokenTexts texts;
        hostcore::loadTokenTexts(&texts, fakeTokenText);
        const hostcore::TokenSource source{table ? &texts : nullptr, fakeTokenText};
        char16_t units[64];
        hostcore::Output out{units, 64, 0, false};
        hostcore::renderReadable(list.get(), source, &out);
        EXPECT_EQ(std::u16string(units, out.length), expected);
        EXPECT_FALSE(out.cut);

        // Cut at the buffer's end, and said so.
        char16_t small[11];
        // The renderer is told of 10 units, so the eleventh is a guard.
        small[10] = u'#';
        hostcore::Output cut{small, 10, 0, false};
        hostcore::renderReadable(list.get(), source, &cut);
        EXPECT_TRUE(cut.cut);
        EXPECT_EQ(std::u16string(small, cut.length), expected.substr(0, cut.length));
        EXPECT_EQ(small[10], u'#');
    }
}

TEST_F(HostCore, KeptVocabularyTextsAnswerAsTheModuleDoes) {
    // langlib_tokenAsText works through the host's string callbacks, so the module must be bound
    // before its texts are loaded.
    ASSERT_EQ(langlib_init(&hostcore::hostInterface()), 1);
    hostcore::TokenTexts texts;
    hostcore::loadModuleTokenTexts(&texts, langlib_tokenAsText);
    // The bound is inclusive, so the id equal to the token count is compared too.
    for (unsigned id = 0; id <= LANGLIB_TOKEN_COUNT; ++id) {
        // With "ab" in the buffer, capacities 0 and 1 end before its terminator, so both sides
        // must also agree on a buffer that is not terminated within its capacity.
        for (unsigned capacity : {0u, 1u, 6u, 12u, 200u}) {
            for (const char16_t* before : {u"", u"ab"}) {
                char16_t fromModule[200] = {0};
                char16_t kept[200] = {0};
                // Copies at most 2 units; the zeroed array supplies the terminator.
                std::u16string(before).copy(fromModule, 2);
                std::u16string(before).copy(kept, 2);
                const int expected = langlib_tokenAsText(fromModule, id, capacity);
                EXPECT_EQ(hostcore::appendTokenText(texts, kept, id, capacity), expected) << id << " in " << capacity;
                EXPECT_EQ(std::u16string(kept), std::u16string(fromModule)) << id << " in " << capacity;
            }
        }
    }
}

// EXPECT_DEATH runs its statement in a child process, so the first fault does not carry over into
// the second check.
TEST(SubstituteHost, FailsLoudlyOnAFaultOfTheCore) {
    subhost::resetHost();
    auto list = subhost::newList();
    EXPECT_DEATH(subhost::hostInterface().addToken(list.get(), 406), "token id outside the vocabulary \\(406\\)");
    EXPECT_DEATH(subhost::hostInterface().reserved(), "the reserved slot was called");
}

}  // namespace
