// Finnish names of countries by their ISO 3166-1 numeric code.
#include "interface/host_table.h"
#include "text/phrases.h"

namespace finnish {

const CountryName countryNames[kCountryCount] = {};

}  // namespace finnish

using namespace finnish;

LANGLIB_API int LANGLIB_CALL langlib_countryNameAsText(int, LanglibChar*, unsigned) { return 0; }
