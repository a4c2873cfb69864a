// Texts compared as a reader would: trimmed and with case folded, in the scripts of road signs.
#include <cstring>

#include <gtest/gtest.h>

#include "utf8_text.h"

namespace {

osrm::Text t(const char* s) { return {s, static_cast<uint32_t>(std::strlen(s))}; }

TEST(Utf8Text, SameFolded) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } rows[] = {
        {"A6", " a6\t", true},
        {"HÄMEENTIE", "hämeentie", true},
        {"ÅLANDSVÄGEN", "ålandsvägen", true},
        {"ŠIAULIAI", "šiauliai", true},           // Latin Extended-A, capital first
        {"ŁÓDŹ", "łódź", true},                   // ... and the pairs with the small letter first
        {"МОСКВА", "москва", true},
        {"ЁЛКИ", "ёлки", true},
        {"ΑΘΗΝΑ", "αθηνα", true},
        {"Ÿ", "ÿ", true},
        {"×", "÷", false},                        // signs, not a capital and its small letter
        {"E18", "E 18", false},
        {"Turku", "Turkua", false},
        {"Turku", "", false},
        {"", "  ", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        EXPECT_EQ(osrm::sameFolded(t(row.a), t(row.b)), row.same);
        EXPECT_EQ(osrm::sameFolded(t(row.b), t(row.a)), row.same);
    }
}

}  // namespace
