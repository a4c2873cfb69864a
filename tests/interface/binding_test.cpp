// Binding the host's table, grammar information, the speech-file check, and what the
// module does before it is bound.
#include <cstring>

#include "support/expect_items.h"

using namespace testsupport;

namespace {

// Put in a table's addToken slot to detect calls through it. ADD_FAILURE records a failure without
// ending the test, so the run goes on with the 0 returned here.
int LANGLIB_CALL refusingAddToken(TokenList*, int) {
    ADD_FAILURE() << "the host's own table was called after binding";
    return 0;
}

}  // namespace

// Binds first, because a refusal can be seen to keep the earlier table only if there is one. The
// character call then has to reach that table and add exactly one item.
TEST(Binding, NullTableIsRefusedAndChangesNothing) {
    subhost::resetHost();
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
    EXPECT_EQ(langlib_init(nullptr), 0);
    auto list = subhost::newList();
    EXPECT_EQ(langlib_characterAsTokens(list.get(), u'7'), 1);  // still bound to the earlier table
    EXPECT_ITEMS(list.get(), ({tok(7)}));
}

// A table without addToken could never speak: refused, so that 1 always means bound.
TEST(Binding, ATableWithoutAddTokenIsRefusedAndChangesNothing) {
    subhost::resetHost();
    // Works on a copy, so that clearing addToken leaves the shared host table whole for the
    // bindings below.
    HostInterface noAddToken = subhost::hostInterface();
    noAddToken.addToken = nullptr;
    auto list = subhost::newList();

    // An earlier test in the same process may have left the module bound, and the 7 would then be
    // spoken despite the refusal.
    finnish::unbindHost();
    EXPECT_EQ(langlib_init(&noAddToken), 0);
    EXPECT_EQ(langlib_characterAsTokens(list.get(), u'7'), 0);  // still unbound

    // Second case, a refusal while bound. The list is still the one used above, so the single
    // tok(7) expected at the end also shows that the unbound call added nothing.
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
    EXPECT_EQ(langlib_init(&noAddToken), 0);
    EXPECT_EQ(langlib_characterAsTokens(list.get(), u'7'), 1);  // still bound to the earlier table
    EXPECT_ITEMS(list.get(), ({tok(7)}));
}

// Binds a local table and then alters it. Had the module kept a pointer to the table, the
// character call would land in refusingAddToken.
TEST(Binding, TheTableIsCopiedAtBinding) {
    subhost::resetHost();
    HostInterface table = subhost::hostInterface();
    ASSERT_EQ(langlib_init(&table), 1);
    table.addToken = refusingAddToken;  // the host changes its own table afterwards
    auto list = subhost::newList();
    EXPECT_EQ(langlib_characterAsTokens(list.get(), u'e'), 1);
    EXPECT_ITEMS(list.get(), ({tok(232)}));
}

// Overwrites addToken inside the module's own stored table, yet the token still arrives, so
// speaking uses a separately kept pointer. The binding is global state, so the last line binds
// again to replace the altered table.
TEST(Binding, TokensGoThroughTheCopyOfAddTokenTakenAtBinding) {
    subhost::resetHost();
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
    finnish::g_binding.table.addToken = refusingAddToken;
    auto list = subhost::newList();
    EXPECT_EQ(langlib_characterAsTokens(list.get(), u'Z'), 1);
    EXPECT_ITEMS(list.get(), ({tok(253)}));
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
}

// Comparing raw bytes pins offsets and byte order as well as values. Starting from zeroes would
// hide a zero byte that is never written, hence the second pass over 0xAB.
TEST(GrammarInfo, WritesItsTwelveBytesAndReturnsItsArgument) {
    GrammarInfo info;
    std::memset(&info, 0, sizeof info);
    EXPECT_EQ(langlib_getGrammarInfo(&info), &info);
    const unsigned char expected[12] = {0x09, 0, 0, 0, 0x6A, 0, 0x31, 0x3E, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&info, expected, sizeof expected), 0);
    std::memset(&info, 0xAB, sizeof info);  // every byte is written, reserved too
    langlib_getGrammarInfo(&info);
    EXPECT_EQ(std::memcmp(&info, expected, sizeof expected), 0);
}

TEST(SpeechFile, OnlyTheModulesOwnFileAndGrammarFit) {
    struct Row { int fileId, grammarId, fits; };
    // Both ids must match: besides the right pair, the rows try them swapped, one off on either
    // side of 15921, negated and zero.
    const Row rows[] = {
        {15921, 9, 1}, {9, 15921, 0}, {15921, 8, 0}, {15920, 9, 0}, {15922, 9, 0}, {-15921, 9, 0}, {0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(langlib_isSpeechFileCompatible(r.fileId, r.grammarId), r.fits) << r.fileId << ", " << r.grammarId;
    }
}

// Before binding, every export that needs the host answers 0 and touches nothing.
TEST(Unbound, ExportsNeedingTheHostDoNothing) {
    finnish::unbindHost();
    // Ownership passes to the test, which deletes the list at the end. The 0x5A fill makes any
    // write to the record show up in the memcmp.
    TokenList* list = subhost::newList().release();
    std::memset(list, 0x5A, sizeof(TokenList));
    const TokenList before = *list;

    // The instruction, alert and phrase carry content, so that a 0 is not simply the answer to
    // empty input.
    GuideInstruction instruction = blankInstruction();
    instruction.instructionType = INSTRUCTION_TURN;
    TrafficInstruction traffic{};
    SafetyAlert alert{};
    alert.alertText[0] = u'A';
    const LanglibChar* name = u"Kotka";
    Phrase phrase{PHRASE_NEAR, 0, &name};
    LanglibChar text[32];
    for (LanglibChar& c : text) c = u'#';

    EXPECT_EQ(langlib_tokenAsText(text, 5, 32), 0);
    EXPECT_EQ(langlib_characterAsTokens(list, u'5'), 0);
    EXPECT_EQ(langlib_guideInstructionsAsTokens(list, &instruction, 1), 0);
    EXPECT_EQ(langlib_trafficInstructionAsTokens(list, &traffic), 0);
    EXPECT_EQ(langlib_safetyAlertAsTokens(list, &alert), 0);
    EXPECT_EQ(langlib_guideInstructionsAsText(&instruction, 1, text, 32), 0);
    EXPECT_EQ(langlib_phraseAsText(&phrase, text, 32), 0);
    EXPECT_EQ(langlib_countryNameAsText(246, text, 32), 0);

    // Not even a terminator may be written: text[0] must still be '#'.
    for (LanglibChar c : text) EXPECT_EQ(c, u'#');
    EXPECT_EQ(std::memcmp(list, &before, sizeof(TokenList)), 0);
    delete list;

    // The three exports that need no host still work.
    GrammarInfo info;
    EXPECT_EQ(langlib_getGrammarInfo(&info)->speechFileId, 15921);
    EXPECT_EQ(langlib_isSpeechFileCompatible(15921, 9), 1);
    // Comes last because a successful bind ends the unbound state.
    EXPECT_EQ(langlib_init(&subhost::hostInterface()), 1);
}
