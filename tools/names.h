// The names of the public header's code and flag constants, so that a request file can
// say "INSTRUCTION_TURN" or "TURN" instead of 3. Rows in header order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace say {

struct CodeName {
    const char* name;  // the full constant name, e.g. "INSTRUCTION_TURN"
    int64_t value;
};

struct CodeFamily {
    const char* prefix;  // "INSTRUCTION_": a name may be written with or without it
    std::vector<CodeName> names;
};

extern const CodeFamily kInstructionTypes;
extern const CodeFamily kTurnKinds;
extern const CodeFamily kDirections;
extern const CodeFamily kLaneSides;
extern const CodeFamily kLandmarkPositions;
extern const CodeFamily kFormats;
extern const CodeFamily kUnits;
extern const CodeFamily kFractions;
extern const CodeFamily kFlags;
extern const CodeFamily kChangeKinds;
extern const CodeFamily kPhraseTypes;

// The value of a full or short name; false when the family has no such name.
bool findCode(const CodeFamily& family, const std::string& name, int64_t* value);
// The full name of a value, or an empty text when it has none.
std::string codeName(const CodeFamily& family, int64_t value);
// "A, B, C": every full name of the family, for messages.
std::string listNames(const CodeFamily& family);

}  // namespace say
