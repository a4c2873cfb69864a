// Finnish names of countries by their ISO 3166-1 numeric code, in the nominative.
#include <cstdint>

#include "interface/host_table.h"
#include "text/phrases.h"

namespace finnish {

// Sized by the declaration: a row too many or too few does not compile.
constexpr CountryName countryNames[kCountryCount] = {
    {8, u"Albania"},
    {20, u"Andorra"},
    {32, u"Argentiina"},
    {36, u"Australia"},
    {40, u"Itävalta"},
    {56, u"Belgia"},
    {70, u"Bosnia ja Hertsegovina"},
    {72, u"Botswana"},
    {76, u"Brasilia"},
    {96, u"Brunei"},
    {100, u"Bulgaria"},
    {112, u"Valko-Venäjä"},
    {124, u"Kanada"},
    {152, u"Chile"},
    {156, u"Kiina"},
    {158, u"Taiwan"},
    {170, u"Kolumbia"},
    {191, u"Kroatia"},
    {203, u"Tšekin tasavalta"},
    {208, u"Tanska"},
    {233, u"Viro"},
    {246, u"Suomi"},
    {250, u"Ranska"},
    {276, u"Saksa"},
    {292, u"Gibraltar"},
    {300, u"Kreikka"},
    {316, u"Guam"},
    {336, u"Vatikaanivaltio"},
    {348, u"Unkari"},
    {360, u"Indonesia"},
    {372, u"Irlanti"},
    {380, u"Italia"},
    {404, u"Kenia"},
    {426, u"Lesotho"},
    {428, u"Latvia"},
    {438, u"Liechtenstein"},
    {440, u"Liettua"},
    {442, u"Luxemburg"},
    {454, u"Malawi"},
    {458, u"Malesia"},
    {470, u"Malta"},
    {484, u"Meksiko"},
    {492, u"Monaco"},
    {498, u"Moldova"},
    {499, u"Montenegro"},
    {504, u"Marokko"},
    {508, u"Mosambik"},
    {516, u"Namibia"},
    {528, u"Alankomaat"},
    {554, u"Uusi-Seelanti"},
    {578, u"Norja"},
    {616, u"Puola"},
    {620, u"Portugali"},
    {630, u"Puerto Rico"},
    {638, u"Réunion"},
    {642, u"Romania"},
    {643, u"Venäjä"},
    {674, u"San Marino"},
    {688, u"Serbia"},
    {702, u"Singapore"},
    {703, u"Slovakia"},
    {705, u"Slovenia"},
    {710, u"Etelä-Afrikka"},
    {716, u"Zimbabwe"},
    {724, u"Espanja"},
    {748, u"Swazimaa"},
    {752, u"Ruotsi"},
    {756, u"Sveitsi"},
    {764, u"Thaimaa"},
    {792, u"Turkki"},
    {800, u"Uganda"},
    {804, u"Ukraina"},
    {807, u"FYROM"},
    {826, u"Iso-Britannia"},
    {834, u"Tansania"},
    {840, u"Yhdysvallat"},
    {894, u"Sambia"},
};

namespace {

// Scans every row instead of taking the last one, so the bound holds in whatever order the rows
// stand; with the present rows it is 894.
constexpr int highestCode() {
    int highest = 0;
    for (const CountryName& row : countryNames) highest = row.code > highest ? row.code : highest;
    return highest;
}
constexpr int kHighestCode = highestCode();

// The row of every code, made from the table when compiling: a code is found in one step.
struct RowsByCode {
    // The extra slot makes the highest code itself a valid index.
    uint8_t rowPlusOne[kHighestCode + 1];  // 0: no row
};
constexpr RowsByCode rowsByCode() {
    // The braces zero every slot, so a code that the loop never writes reads as having no row.
    RowsByCode index{};
    for (unsigned i = 0; i < kCountryCount; ++i) {
        // Storing i + 1 keeps 0 free for "no row": Albania, row 0 with code 8, puts 1 in slot 8.
        // If two rows shared a code, the later one would take the slot.
        index.rowPlusOne[countryNames[i].code] = static_cast<uint8_t>(i + 1);
    }
    return index;
}
// The largest value stored is the row count itself, now 77. At 256 rows the cast would wrap to 0
// and the last row would read as missing.
static_assert(kCountryCount < 255, "a row number fits a byte");
constexpr RowsByCode kRowsByCode = rowsByCode();

// Gives a pointer into the static table, which the caller does not own, or null when the code has
// no row. For example, 246 reads 22 and gives row 21, "Suomi"; 247 reads 0 and gives null.
const CountryName* findCountry(int code) {
    // Must come before the lookup, since the code arrives unchecked from the caller and is used as
    // an index.
    if (code < 0 || code > kHighestCode) return nullptr;
    const unsigned rowPlusOne = kRowsByCode.rowPlusOne[code];
    return rowPlusOne == 0 ? nullptr : &countryNames[rowPlusOne - 1];
}

}  // namespace

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_countryNameAsText(int countryCode, LanglibChar* text, unsigned capacity) {
    if (!isBound()) return 0;
    if (capacity == 0) return 0;  // not even room for the terminator
    // The name is appended, so the text has to start empty. Clearing it before the lookup also
    // leaves an empty text for an unknown code.
    text[0] = 0;
    const CountryName* row = findCountry(countryCode);
    if (row == nullptr) return 0;
    strCatBounded(text, row->name, capacity);
    // Tells that the code has a row; the result of the append is not looked at.
    return 1;
}
