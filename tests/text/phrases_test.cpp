// Location phrases and country names.
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/expect_items.h"

namespace {

using namespace testsupport;

// Each test turns one phrase into text through the module's export and checks the return value
// together with what the buffer then holds. The buffer is read back as UTF-8, so expected texts
// can be written as plain string literals.
class PhraseTest : public ModuleTest {
  protected:
    int phraseText(uint32_t type, const LanglibChar* const* nameRef, std::string& shown) {
        LanglibChar text[128];
        // Filling each byte with 0x55 leaves no zero unit in the buffer. A call that writes
        // nothing, or forgets its terminator, then shows up as stale units instead of passing for
        // an empty text.
        std::memset(text, 0x55, sizeof text);
        // The second field gets a conspicuous value that no expected text depends on. The name is
        // reached through a pointer to a pointer, so the caller's name variable has to live until
        // the call returns.
        const Phrase phrase{type, 0xDEADBEEF, nameRef};
        // The capacity counts units, not bytes, and matches the size of the array above.
        const int result = langlib_phraseAsText(&phrase, text, 128);
        shown = subhost::toUtf8(text);
        return result;
    }
};

// The words before the name change with the phrase type, while the name itself stays "Kotka" in
// all cases: it is appended unchanged, never inflected.
TEST_F(PhraseTest, PrefixThenTheNameAsStored) {
    const LanglibChar* name = u"Kotka";
    const std::vector<std::pair<uint32_t, std::string>> cases = {
        {PHRASE_AT, "Kohteessa Kotka"},
        {PHRASE_THROUGH, "läpi kohteen Kotka"},
        {PHRASE_NEAR, "lähellä kohdetta Kotka"},
        {PHRASE_NEAR_OR_AT, "lähellä tai kohteessa Kotka"},
        {PHRASE_NEAR_OR_THROUGH, "lähellä tai läpi kohteen Kotka"},
        {PHRASE_THROUGH_OR_NEAR, "läpi tai lähellä kohdetta Kotka"},
        {PHRASE_NEAR_THROUGH_OR_AT, "lähellä, läpi tai kohteessa Kotka"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        std::string shown;
        EXPECT_EQ(phraseText(c.first, &name, shown), 1);
        EXPECT_EQ(shown, c.second);
    }
}

// The space belongs to the prefix and is not added on account of the name, so an empty name leaves
// it at the end. That still counts as a success, with result 1.
TEST_F(PhraseTest, EmptyNameLeavesThePrefixWithItsSpace) {
    const LanglibChar* name = u"";
    std::string shown;
    EXPECT_EQ(phraseText(PHRASE_AT, &name, shown), 1);
    EXPECT_EQ(shown, "Kohteessa ");
}

// The name reference is null here, so these types have to be answered before the name is looked
// at.
TEST_F(PhraseTest, SeparatorReadsNoNameAndUnknownTypesWriteNothing) {
    std::string shown;
    EXPECT_EQ(phraseText(PHRASE_SEPARATOR, nullptr, shown), 1);
    EXPECT_EQ(shown, ",");
    // The two large values have their top bit set and would be negative as a signed int, so a
    // check of the upper bound alone on a signed type would let them through.
    for (uint32_t type : {8u, 0x80000000u, UINT32_MAX}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(phraseText(type, nullptr, shown), 0);
        // An empty text is expected even though the buffer started full of stale units, so a
        // refusal with result 0 still has to write a terminator at the start.
        EXPECT_EQ(shown, "");
    }
}

// The code goes into the call and the name is what must come out, compared as UTF-8. The
// two-letter code is never passed to the module and only labels a failing row.
struct CountryRow {
    int code;
    const char* alpha2;  // ISO 3166-1 alpha-2, for the reader to check the numeric code against
    const char* name;
};

// ISO 3166-1 numeric codes and the Finnish names shown for them.
const CountryRow kCountries[] = {
    {8, "AL", "Albania"}, {20, "AD", "Andorra"}, {32, "AR", "Argentiina"}, {36, "AU", "Australia"},
    {40, "AT", "Itävalta"}, {56, "BE", "Belgia"}, {70, "BA", "Bosnia ja Hertsegovina"},
    {72, "BW", "Botswana"}, {76, "BR", "Brasilia"}, {96, "BN", "Brunei"}, {100, "BG", "Bulgaria"},
    {112, "BY", "Valko-Venäjä"}, {124, "CA", "Kanada"}, {152, "CL", "Chile"}, {156, "CN", "Kiina"},
    {158, "TW", "Taiwan"}, {170, "CO", "Kolumbia"}, {191, "HR", "Kroatia"},
    {203, "CZ", "Tšekin tasavalta"}, {208, "DK", "Tanska"}, {233, "EE", "Viro"}, {246, "FI", "Suomi"},
    {250, "FR", "Ranska"}, {276, "DE", "Saksa"}, {292, "GI", "Gibraltar"}, {300, "GR", "Kreikka"},
    {316, "GU", "Guam"}, {336, "VA", "Vatikaanivaltio"}, {348, "HU", "Unkari"},
    {360, "ID", "Indonesia"}, {372, "IE", "Irlanti"}, {380, "IT", "Italia"}, {404, "KE", "Kenia"},
    {426, "LS", "Lesotho"}, {428, "LV", "Latvia"}, {438, "LI", "Liechtenstein"},
    {440, "LT", "Liettua"}, {442, "LU", "Luxemburg"}, {454, "MW", "Malawi"}, {458, "MY", "Malesia"},
    {470, "MT", "Malta"}, {484, "MX", "Meksiko"}, {492, "MC", "Monaco"}, {498, "MD", "Moldova"},
    {499, "ME", "Montenegro"}, {504, "MA", "Marokko"}, {508, "MZ", "Mosambik"},
    {516, "NA", "Namibia"}, {528, "NL", "Alankomaat"}, {554, "NZ", "Uusi-Seelanti"},
    {578, "NO", "Norja"}, {616, "PL", "Puola"}, {620, "PT", "Portugali"}, {630, "PR", "Puerto Rico"},
    {638, "RE", "Réunion"}, {642, "RO", "Romania"}, {643, "RU", "Venäjä"}, {674, "SM", "San Marino"},
    {688, "RS", "Serbia"}, {702, "SG", "Singapore"}, {703, "SK", "Slovakia"},
    {705, "SI", "Slovenia"}, {710, "ZA", "Etelä-Afrikka"}, {716, "ZW", "Zimbabwe"},
    {724, "ES", "Espanja"}, {748, "SZ", "Swazimaa"}, {752, "SE", "Ruotsi"}, {756, "CH", "Sveitsi"},
    {764, "TH", "Thaimaa"}, {792, "TR", "Turkki"}, {800, "UG", "Uganda"}, {804, "UA", "Ukraina"},
    {807, "MK", "FYROM"}, {826, "GB", "Iso-Britannia"}, {834, "TZ", "Tansania"},
    {840, "US", "Yhdysvallat"}, {894, "ZM", "Sambia"},
};

// This works like the phrase fixture: the buffer is filled with stale units first, so a refusal
// shows as an empty text only if the call writes the terminator.
class CountryTest : public ModuleTest {
  protected:
    int countryText(int code, std::string& shown) {
        LanglibChar text[64];
        std::memset(text, 0x55, sizeof text);
        const int result = langlib_countryNameAsText(code, text, 64);
        shown = subhost::toUtf8(text);
        return result;
    }
};

TEST_F(CountryTest, EveryCodeGivesItsName) {
    for (const CountryRow& row : kCountries) {
        SCOPED_TRACE(row.alpha2);
        std::string shown;
        EXPECT_EQ(countryText(row.code, shown), 1);
        EXPECT_EQ(shown, row.name);
    }
}

// Codes next to listed ones, valid codes of unlisted countries and negative codes alike.
TEST_F(CountryTest, EveryOtherCodeGivesNothing) {
    // The set is built from the table above, so a country added there drops out of this test
    // without a second edit.
    std::set<int> listed;
    for (const CountryRow& row : kCountries) listed.insert(row.code);
    // The last value is 65782, whose low 16 bits are 246, so a code cut to 16 bits would wrongly
    // give "Suomi". In the same way -246 shows up a lost sign.
    std::vector<int> codes = {INT_MIN, -246, INT_MAX, 246 + 65536};
    // This range takes in the three-digit numeric codes, along with zero, two negative values and
    // 1000.
    for (int code = -2; code <= 1000; ++code) codes.push_back(code);
    for (int code : codes) {
        if (listed.count(code) != 0) continue;
        SCOPED_TRACE(code);
        std::string shown;
        EXPECT_EQ(countryText(code, shown), 0);
        EXPECT_EQ(shown, "");
    }
}

}  // namespace
