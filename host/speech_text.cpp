/*
 * Renders a token list as a std::string, plain or SSML, by running the allocation-free renderers
 * over a view of the list and enlarging the buffer when the text does not fit.
 */
#include "speech_text.h"

#include "speech_list.h"

namespace subhost {
namespace {

// Renders into a string, growing it once when the first guess was short.
template <typename Render>
std::string rendered(Render render) {
    std::string out(256, '\0');
    uint32_t size = render(&out[0], static_cast<uint32_t>(out.size()));
    // The returned size leaves out the terminator, so a size equal to the capacity did not fit
    // either: 256 bytes need 257. The second pass renders the same items into exactly that room.
    if (size >= out.size()) {
        out.assign(size + 1, '\0');
        size = render(&out[0], static_cast<uint32_t>(out.size()));
    }
    out.resize(size);
    return out;
}

}  // namespace

speech::Items speechItems(const TokenList* list) { return speech::itemsOf(list); }

std::string renderSpeakable(const TokenList* list, TokenTextFn tokenText) {
    const speech::Items items = speechItems(list);
    return rendered([&](char* out, uint32_t capacity) { return speech::renderSpeakable(items, tokenText, out, capacity); });
}

std::string renderSsml(const TokenList* list, TokenTextFn tokenText, const GuideInstruction* records,
                       uint32_t recordCount) {
    // Up to three names a record (street, destination, signpost), so eight full records fit.
    constexpr uint32_t kMostNames = 3 * 8;
    speech::Name names[kMostNames];
    const uint32_t nameCount = records != nullptr ? speech::namesOf(records, recordCount, names, kMostNames) : 0;
    const speech::Items items = speechItems(list);
    return rendered([&](char* out, uint32_t capacity) {
        return speech::renderSsml(items, tokenText, names, nameCount, out, capacity);
    });
}

}  // namespace subhost
