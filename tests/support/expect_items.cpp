/*
 * Fills token lists from expected items and compares lists with them, printing both sides when
 * they differ. Items are added through the host interface's own functions, so a prepared list is
 * built the way the module builds one. The fixture resets the host, then binds the module, then
 * takes a new list; tests rely on that order, and the reset afterwards keeps changed settings from
 * reaching the next test.
 */
#include "support/expect_items.h"


namespace testsupport {

namespace {

std::string describeOne(const ExpectedItem& item) {
    switch (item.kind) {
        case subhost::ItemKind::Token: {
            // Zeroed first, so an id for which nothing is written prints as the bare number.
            LanglibChar buffer[128] = {0};
            langlib_tokenAsText(buffer, static_cast<unsigned>(item.value), 128);
            return "[" + std::to_string(item.value) + subhost::toUtf8(buffer) + "]";
        }
        case subhost::ItemKind::Text: {
            std::string shown;
            // The escape character is printed as \e, which makes phonetic markers visible in a
            // failure message.
            for (char16_t c : item.text) shown += c == 0x1B ? std::string("\\e") : subhost::toUtf8(std::u16string(1, c));
            return "[text \"" + shown + "\"]";
        }
        case subhost::ItemKind::Pause: return "[pause " + std::to_string(item.value) + "]";
    }
    return "?";
}

bool sameItem(const TokenList* list, int index, const ExpectedItem& e) {
    const subhost::Item& item = list->items[index];
    if (item.kind != e.kind) return false;
    // Text items are compared by content alone, because txt() puts a mere -1 in value.
    if (item.kind == subhost::ItemKind::Text) return subhost::itemText(list, index) == e.text;
    return item.value == e.value;
}

}  // namespace

std::string describeExpected(const Items& expected) {
    std::string out;
    for (const ExpectedItem& item : expected) {
        if (!out.empty()) out += ' ';
        out += describeOne(item);
    }
    return out;
}

std::string rendered(const TokenList* list) { return subhost::renderFinnish(list, langlib_tokenAsText); }

void appendItems(TokenList* list, const Items& items) {
    const HostInterface& host = subhost::hostInterface();
    for (const ExpectedItem& item : items) {
        switch (item.kind) {
            case subhost::ItemKind::Token: host.addToken(list, item.value); break;
            case subhost::ItemKind::Text: host.addText(list, item.text.c_str()); break;
            case subhost::ItemKind::Pause: host.addPause(list, item.value); break;
        }
    }
}

::testing::AssertionResult itemsEqual(const TokenList* list, const Items& expected) {
    bool same = list->count == static_cast<int>(expected.size());
    // Unequal counts leave `same` false from the start, so the loop never indexes past the shorter
    // side.
    for (int i = 0; same && i < list->count; ++i) same = sameItem(list, i, expected[static_cast<size_t>(i)]);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\n  expected: " << describeExpected(expected)
           << "\n  actual:   " << subhost::describeItems(list, langlib_tokenAsText)
           << "\n  reads:    " << rendered(list);
}

void ModuleTest::SetUp() {
    subhost::resetHost();
    // A failure here is fatal and gtest then skips the test body, which would otherwise use a null
    // list.
    ASSERT_EQ(langlib_init(&subhost::hostInterface()), 1);
    owned_ = subhost::newList();
    list = owned_.get();
}

void ModuleTest::TearDown() { subhost::resetHost(); }

GuideInstruction blankInstruction() { return subhost::emptyGuideInstruction(); }

}  // namespace testsupport
