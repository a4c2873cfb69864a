// The speech renderers over the substitute host's list, as std::string (the tool, the tests).
#pragma once

#include <cstdint>
#include <string>

#include "speech.h"
#include "substitute_host.h"

namespace subhost {

// The list's items as the speech renderers read them; valid while the list is.
speech::Items speechItems(const TokenList* list);

// The list as plain text for a speech engine.
std::string renderSpeakable(const TokenList* list, TokenTextFn tokenText);
// The list as SSML; the records it was made from give the written forms of phonetic names.
std::string renderSsml(const TokenList* list, TokenTextFn tokenText, const GuideInstruction* records = nullptr,
                       uint32_t recordCount = 0);

}  // namespace subhost
