// Road and exit numbers given as text (E18, #4, 12a, 3.1, E18/E75).
#pragma once

#include <cstddef>
#include <cstdint>

#include <finnish/langlib.h>

namespace finnish {

struct RoadNumber {
    int32_t number;           // first run of digits; -1: the text holds no digit
    int32_t subNumber;        // digits after a point or double quote right after number; -1: no mark
    LanglibChar prefixLetter; // the ASCII letter that opens the text, as written; 0: none
    LanglibChar suffixLetter; // the first ASCII letter after the number, as written; 0: none
};

// Fills every field from the text of a field of size units; reads neither past its
// terminator nor past the field's end, which ends the text as a terminator would. A digit
// run too long for 32 bits keeps its leading digits that fit (2147483648 gives 214748364).
void parseRoadNumber(RoadNumber* road, const LanglibChar* source, size_t size);
// What an empty or number-less text parses to.
constexpr RoadNumber kNoRoadNumber{-1, -1, 0, 0};
// A road number; a zero roadWordSpoken puts kRoadAllative "tielle" in front. Only for number >= 0.
void addRoadNumber(TokenList* list, const RoadNumber* road, int roadWordSpoken);
// An exit number, always as a cardinal. Only for number >= 0.
void addExitNumber(TokenList* list, const RoadNumber* road);

}  // namespace finnish
