// Location phrases and country names for display.
#pragma once

#include <finnish/langlib.h>

namespace finnish {

// Appends prefix, the text whose address is stored at nameRef, and suffix.
void composePhraseText(const LanglibChar* prefix, const LanglibChar* suffix,
                       const LanglibChar* const* nameRef, LanglibChar* text, unsigned capacity);

struct CountryName {
    int code;  // ISO 3166-1 numeric
    const LanglibChar* name;
};
constexpr unsigned kCountryCount = 77;
extern const CountryName countryNames[kCountryCount];

}  // namespace finnish
