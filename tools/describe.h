// A request in words, for the tool's listing.
#pragma once

#include <string>

#include "requests.h"

namespace say {

// The record fields that are set, on one line: "TURN, turnKind TURN, direction LEFT,
// distance 300 m, streetName "Hämeentie"".
std::string describe(const Request& request);

}  // namespace say
