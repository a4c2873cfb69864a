/*
 * Gives the navigation code a voice and collects its JSON for a whole leg. A NativeVoice hands out
 * a Voice made of its own address and two static functions, which cast that address back. speak
 * puts the tokens of all parts on one list and renders it twice, as speakable text and as SSML;
 * the list is reused, so one NativeVoice can serve only one speak at a time. annotateLeg passes
 * the voice to annotateStep, step after step.
 */
#include "navigation_native.h"

#include <stdexcept>

#include "speech_text.h"

namespace osrm {
namespace {

constexpr int kPartPause = 12;  // the module's own pause between the parts of an utterance
constexpr unsigned kDisplayUnits = 512;
constexpr uint32_t kMostNames = 3 * kMaxRecords * 2;

// size gets the full length even when the text does not fit, so the caller can see how much room
// was missing. The terminator needs a place too: 10 bytes want a capacity of 11.
bool copyOut(const std::string& text, TextBuffer* out) {
    out->size = static_cast<uint32_t>(text.size());
    if (text.size() >= out->capacity) return false;
    text.copy(out->data, text.size());
    out->data[text.size()] = 0;
    return true;
}

Text textOf(const std::string& s) { return Text{s.data(), static_cast<uint32_t>(s.size())}; }

}  // namespace

NativeVoice::NativeVoice(const subhost::ModuleExports& module, bool ttsVoice)
    : module_(module), ttsVoice_(ttsVoice), list_(subhost::newList().release()), voice_{this, speak, display} {}

NativeVoice::~NativeVoice() { delete list_; }

bool NativeVoice::speak(void* host, const Utterance* parts, uint32_t count, TextBuffer* speakable, TextBuffer* ssml) {
    NativeVoice* self = static_cast<NativeVoice*>(host);
    subhost::Settings& settings = subhost::settings();
    const subhost::Settings saved = settings;
    settings.ttsVoice = self->ttsVoice_;
    settings.negligible = subhost::Negligible::Never;
    subhost::clearList(self->list_);
    speech::Name names[kMostNames];
    uint32_t nameCount = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const Utterance& part = parts[i];
        if (part.count == 0) continue;
        // Asks the list, not i, so that empty parts at the front do not put a pause before the
        // first word.
        if (self->list_->count > 0) subhost::hostInterface().addPause(self->list_, kPartPause);
        // Points into the caller's records and is set anew for each part that has records;
        // restoring the settings below also drops this pointer.
        settings.missingDistance = part.distanceGiven ? nullptr : &part.records[0].distance;
        self->module_.guideInstructionsAsTokens(self->list_, part.records, part.count);
        nameCount += speech::namesOf(part.records, part.count, names + nameCount, kMostNames - nameCount);
    }
    settings = saved;
    const speech::Items items = subhost::speechItems(self->list_);
    speakable->size = speech::renderSpeakable(items, self->module_.tokenAsText, speakable->data, speakable->capacity);
    ssml->size = speech::renderSsml(items, self->module_.tokenAsText, names, nameCount, ssml->data, ssml->capacity);
    return speakable->size < speakable->capacity && ssml->size < ssml->capacity;
}

bool NativeVoice::display(void* host, const GuideInstruction* records, uint32_t count, TextBuffer* line) {
    NativeVoice* self = static_cast<NativeVoice*>(host);
    LanglibChar text[kDisplayUnits] = {0};
    self->module_.guideInstructionsAsText(records, static_cast<int>(count), text, kDisplayUnits);
    size_t n = 0;
    while (n < kDisplayUnits && text[n] != 0) ++n;
    return copyOut(subhost::toUtf8(std::u16string(text, n)), line);
}

std::vector<std::string> annotateLeg(const OwnedLeg& leg, const NavigationOptions& options, const Voice& voice) {
    const std::vector<Step> steps = views(leg.steps);
    const Leg view{steps.data(), static_cast<uint32_t>(steps.size()), leg.finalLeg, textOf(leg.waypointName)};
    std::vector<std::string> out;
    std::string json(4096, '\0');
    ChainCursor cursor{};
    for (uint32_t i = 0; i < view.count; ++i) {
        AnnotateResult r = annotateStep(view, i, options, voice, &json[0], static_cast<uint32_t>(json.size()), &cursor);
        if (r.status == AnnotateStatus::NoRoom) {
            // size leaves out the terminator, hence the 1: a text of 5000 needs 5001. The larger
            // buffer stays for later steps, and a second NoRoom ends in the throw below.
            json.assign(r.size + 1, '\0');
            r = annotateStep(view, i, options, voice, &json[0], static_cast<uint32_t>(json.size()), &cursor);
        }
        if (r.status != AnnotateStatus::Ok) {
            throw std::runtime_error("the host could not speak step " + std::to_string(i + 1) + " of the leg");
        }
        out.emplace_back(json.data(), r.size);
    }
    return out;
}

}  // namespace osrm
