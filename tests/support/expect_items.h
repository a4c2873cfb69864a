// Comparing whole token lists: kind, id or text, pause length. Rows read like the tables
// they check: {tok(30), tok(87), tok(182), pauseItem(), tok(298)}.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/host_table.h"
#include "sample_records.h"
#include "substitute_host.h"

namespace testsupport {

struct ExpectedItem {
    subhost::ItemKind kind;
    int value;  // token id or pause length
    std::u16string text;
};

inline ExpectedItem tok(int id) { return {subhost::ItemKind::Token, id, {}}; }
inline ExpectedItem txt(std::u16string text) { return {subhost::ItemKind::Text, -1, std::move(text)}; }
inline ExpectedItem pauseItem(int length = 12) { return {subhost::ItemKind::Pause, length, {}}; }

using Items = std::vector<ExpectedItem>;

// The whole list against the expected items; on failure both sides are printed readably.
::testing::AssertionResult itemsEqual(const TokenList* list, const Items& expected);
std::string describeExpected(const Items& expected);
// The list as Finnish text, through the module's own token texts.
std::string rendered(const TokenList* list);
// Appends the items as a host puts its own in the list, through the substitute host.
void appendItems(TokenList* list, const Items& items);

// A bound module and a fresh list for every test; the host's switches at their defaults
// (recorded voice, no distance negligible).
class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void useTtsVoice(bool tts = true) { subhost::settings().ttsVoice = tts; }
    void negligible(bool always) {
        subhost::settings().negligible = always ? subhost::Negligible::Always : subhost::Negligible::Never;
    }
    void clear() { subhost::clearList(list); }
    TokenList* list = nullptr;

  private:
    std::unique_ptr<TokenList> owned_;
};

// A zero-filled guidance record.
GuideInstruction blankInstruction();
// Copies UTF-16 text into a fixed field, terminated.
template <size_t N>
void setText(LanglibChar (&field)[N], const std::u16string& text) {
    subhost::copyText(field, text);
}

}  // namespace testsupport

#define EXPECT_ITEMS(list, ...) EXPECT_TRUE(::testsupport::itemsEqual((list), ::testsupport::Items __VA_ARGS__))
