/*
 * Names each request kind through two tables read in step: entry k of one belongs to entry k of
 * the other, so change both together.
 */
#include "requests.h"

#include <iterator>

namespace say {

const char* const kKindFields[kKindCount] = {"guidance", "traffic", "alert", "phrase", "country", "token", "characters"};
const Kind kKinds[kKindCount] = {Kind::Guidance, Kind::Traffic, Kind::Alert, Kind::Phrase,
                                 Kind::Country,  Kind::Token,   Kind::Characters};

const char* kindName(Kind kind) {
    for (size_t k = 0; k < std::size(kKinds); ++k) {
        if (kKinds[k] == kind) return kKindFields[k];
    }
    return "?";
}

}  // namespace say
