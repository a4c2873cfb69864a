#include "distance_text.h"

#include <cstring>

#include "fields.h"
#include "json_text.h"

namespace say {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Reads digits at *at onwards; how many there were.
size_t digits(const std::string& t, size_t* at) {
    const size_t start = *at;
    while (*at < t.size() && isDigit(t[*at])) ++*at;
    return *at - start;
}

void skipSpaces(const std::string& t, size_t* at) {
    while (*at < t.size() && isSpace(t[*at])) ++*at;
}

const char kForms[] = "write a distance as \"300 m\", \"1,5 km\", \"2 1/2 mi\", \"200 yd\" or \"500 ft\"";

bool refuse(const std::string& t, std::string* why) {
    *why = "\"" + shownText(t) + "\" is not a distance; " + kForms;
    return false;
}

// The whole number of t's digits [start, start + count); false when a record cannot hold it.
bool wholeOf(const std::string& t, size_t start, size_t count, uint32_t* out, std::string* why) {
    uint64_t value = 0;
    for (size_t i = 0; i < count && value <= 0xFFFFFFFFull; ++i) value = value * 10 + static_cast<uint64_t>(t[start + i] - '0');
    if (value > 0xFFFFFFFFull) {
        *why = "the count in \"" + shownText(t) + "\" is out of range: whole holds 0 to 4294967295";
        return false;
    }
    *out = static_cast<uint32_t>(value);
    return true;
}

// digits [.,digits] spaces unit: "300 m", "1,5 km".
bool readCount(const std::string& t, Distance* d, std::string* why, bool* matched) {
    size_t at = 0;
    const size_t wholeDigits = digits(t, &at);
    if (wholeDigits == 0) return false;
    bool decimal = false;
    size_t decimalStart = 0;
    size_t decimalDigits = 0;
    if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
        decimal = true;
        decimalStart = ++at;
        decimalDigits = digits(t, &at);
    }
    skipSpaces(t, &at);
    const std::string unit = t.substr(at);
    uint32_t code = UNIT_FOOT + 1;
    for (uint32_t u = 0; u <= UNIT_FOOT; ++u) {
        if (unit == kUnitTexts[u]) code = u;
    }
    if (code > UNIT_FOOT) return false;
    *matched = true;
    if (!wholeOf(t, 0, wholeDigits, &d->whole, why)) return false;
    if (decimal) {
        if (decimalDigits != 1) {
            *why = "\"" + shownText(t) + "\" needs exactly one decimal digit; the record holds one";
            return false;
        }
        d->format = FORMAT_DECIMAL;
        d->decimal = static_cast<uint32_t>(t[decimalStart] - '0');
    }
    d->unit = code;
    return true;
}

// [digits spaces] N/D spaces "mi": "3/4 mi", "2 1/2 mi".
bool readMiles(const std::string& t, Distance* d, std::string* why, bool* matched) {
    size_t at = 0;
    size_t wholeDigits = 0;
    // A fraction stands first, or after a whole number and at least one space.
    const bool fractionFirst = t.size() >= 2 && t[1] == '/';
    if (!fractionFirst) {
        wholeDigits = digits(t, &at);
        const size_t beforeSpaces = at;
        skipSpaces(t, &at);
        if (wholeDigits == 0 || at == beforeSpaces) return false;
    }
    if (at + 3 > t.size() || t[at] < '1' || t[at] > '3' || t[at + 1] != '/' || std::strchr("2348", t[at + 2]) == nullptr) {
        return false;
    }
    const std::string fraction = t.substr(at, 3);
    at += 3;
    skipSpaces(t, &at);
    if (t.compare(at, std::string::npos, "mi") != 0) return false;
    *matched = true;
    std::string fractions;
    for (uint32_t code = FRACTION_EIGHTH; code <= FRACTION_THREE_QUARTERS; ++code) {
        fractions += (fractions.empty() ? "" : ", ") + std::string(kFractionTexts[code]);
        if (fraction != kFractionTexts[code]) continue;
        d->format = FORMAT_MILE_FRACTION;
        d->unit = UNIT_MILE;
        if (!wholeOf(t, 0, wholeDigits, &d->whole, why)) return false;
        d->fraction = code;
        return true;
    }
    *why = "\"" + fraction + "\" is not a mile fraction (" + fractions + ")";
    return false;
}

}  // namespace

bool parseDistanceText(const std::string& text, Distance* out, std::string* why) {
    *out = Distance{};
    why->clear();
    if (text.size() > kLongestDistanceText) return refuse(text, why);
    // Each form answers whether it read the text, and whether the text had its shape (so
    // that a fault of a count is said as such).
    bool matched = false;
    if (readCount(text, out, why, &matched)) return true;
    if (matched) return false;
    if (readMiles(text, out, why, &matched)) return true;
    if (matched) return false;
    return refuse(text, why);
}

}  // namespace say
