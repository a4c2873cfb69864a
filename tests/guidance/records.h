// Small builders of guidance records shared by the guidance tests.
#pragma once

#include "guidance/utterance.h"
#include "support/expect_items.h"
#include "vocabulary/vocabulary.h"

namespace guidancetest {

inline GuideInstruction record(uint32_t type, int direction = 0, uint32_t flags = 0) {
    GuideInstruction r = testsupport::blankInstruction();
    r.instructionType = type;
    r.direction = direction;
    r.flags = flags;
    return r;
}

// The record's part of an utterance on list, begun as the driver begins it: its numbers
// parsed, nothing said yet.
inline finnish::Utterance utteranceOf(TokenList* list, const GuideInstruction* r) {
    finnish::Utterance u;
    finnish::beginRecord(&u, list, r);
    return u;
}

inline void setMetres(GuideInstruction* r, uint32_t metres) {
    r->distance = Distance{FORMAT_WHOLE, UNIT_METRE, metres, 0, 0};
}

// A bank that the landmark reference speaks on a synthetic voice: 368 "pankin" and
// " kohdalla" (at it), no label.
inline void setBankLandmark(GuideInstruction* r, uint32_t position = LANDMARK_AT) {
    static const LanglibChar kName[] = u"Pankki";
    static const LanglibChar kNoLabel[] = u"";
    r->flags |= FLAG_LANDMARK;
    r->landmark.position = position;
    r->landmark.name = kName;
    r->landmark.category = 18;
    r->landmark.label = kNoLabel;
}

}  // namespace guidancetest
