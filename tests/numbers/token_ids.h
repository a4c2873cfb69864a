// Token lists as plain id vectors, for tables of cases whose rows hold ids only.
#pragma once

#include <vector>

#include "support/expect_items.h"

namespace numbertest {

using Ids = std::vector<int>;

inline testsupport::Items asItems(const Ids& ids) {
    testsupport::Items items;
    for (int id : ids) items.push_back(testsupport::tok(id));
    return items;
}

// The ids of the list's items; a non-token item shows as -1.
inline Ids idsOf(const TokenList* list) {
    Ids ids;
    for (int i = 0; i < list->count; ++i) {
        const subhost::Item& item = list->items[i];
        ids.push_back(item.kind == subhost::ItemKind::Token ? item.value : -1);
    }
    return ids;
}

}  // namespace numbertest

#define EXPECT_IDS(list, ...) EXPECT_TRUE(::testsupport::itemsEqual((list), ::numbertest::asItems(__VA_ARGS__)))
