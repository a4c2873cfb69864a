// A distance as a request file writes it: "300 m", "1,5 km", "12 km", "2 1/2 mi", "3/4 mi",
// "200 yd", "500 ft". Read by a scanner that looks at each character once; a text longer
// than any distance can be is refused before it is looked at.
#pragma once

#include <string>

#include <finnish/langlib.h>

namespace say {

// The longest distance text read, in bytes: ten digits, a decimal, a unit and some spaces.
constexpr size_t kLongestDistanceText = 32;

// The Distance record of text; false with the reason in *why (quoting at most a few dozen
// characters of text) when it is not a distance.
bool parseDistanceText(const std::string& text, Distance* out, std::string* why);

}  // namespace say
