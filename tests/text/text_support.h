// Guidance records for display tests, built field by field: rec(3).turn(1).dir(3).street(u"S").
#pragma once

#include <string>

#include "support/expect_items.h"

namespace texttest {

// Each setter writes one field and returns the same record, so calls chain in any order and a
// later call on the same field wins. Fields that are not set keep what blankInstruction gave them.
struct Record {
    GuideInstruction instruction = testsupport::blankInstruction();

    // The setters return a reference to the record they were called on. After rec() that is a
    // temporary which ends with the full expression, so copy the result into a Record or use it in
    // that same expression; a reference kept to it would dangle.
    Record& sub(uint32_t v) { instruction.subType = v; return *this; }
    Record& turn(int32_t v) { instruction.turnKind = v; return *this; }
    Record& ord(int16_t v) { instruction.ordinal = v; return *this; }
    Record& dir(int32_t v) { instruction.direction = v; return *this; }
    Record& flags(uint32_t v) { instruction.flags = v; return *this; }
    Record& destNumber(uint32_t v) { instruction.destinationNumber = v; return *this; }
    Record& road(const std::u16string& t) { testsupport::setText(instruction.roadNumber, t); return *this; }
    Record& roadDir(const std::u16string& t) { testsupport::setText(instruction.roadDirection, t); return *this; }
    Record& exit(const std::u16string& t) { testsupport::setText(instruction.exitNumber, t); return *this; }
    Record& street(const std::u16string& t) { testsupport::setText(instruction.streetName, t); return *this; }
    Record& destName(const std::u16string& t) { testsupport::setText(instruction.destinationName, t); return *this; }
    Record& destPhonetic(const std::u16string& t) {
        testsupport::setText(instruction.destinationNamePhonetic, t);
        return *this;
    }
    Record& sign(const std::u16string& t) { testsupport::setText(instruction.signpostText, t); return *this; }
};

// Starts a chain with only the instruction type set.
inline Record rec(uint32_t instructionType) {
    Record r;
    r.instruction.instructionType = instructionType;
    return r;
}

}  // namespace texttest
