// The navigation instructions of a route for native callers (the tool, the tests): the
// voice of the substitute host over a module's exports, and the JSON of a leg's steps as
// std::string.
#pragma once

#include <string>
#include <vector>

#include "module_loader.h"
#include "navigation.h"
#include "owned_step.h"

namespace osrm {

// The host of the navigation instructions: a list of the substitute host, the module's
// exports (bound to the substitute host's table), the voice kind of the host.
class NativeVoice {
  public:
    NativeVoice(const subhost::ModuleExports& module, bool ttsVoice);
    ~NativeVoice();
    NativeVoice(const NativeVoice&) = delete;
    NativeVoice& operator=(const NativeVoice&) = delete;

    const Voice& voice() const { return voice_; }

  private:
    static bool speak(void* host, const Utterance* parts, uint32_t count, TextBuffer* speakable, TextBuffer* ssml);
    static bool display(void* host, const GuideInstruction* records, uint32_t count, TextBuffer* line);

    subhost::ModuleExports module_;
    bool ttsVoice_;
    TokenList* list_;
    Voice voice_;
};

// A leg of owned steps and where it stands in the route.
struct OwnedLeg {
    std::vector<OwnedStep> steps;
    bool finalLeg = true;
    std::string waypointName;
};

// The JSON object {"voiceInstructions":[...],"bannerInstructions":[...]} of each step of the
// leg. Throws std::runtime_error when the host could not speak a step.
std::vector<std::string> annotateLeg(const OwnedLeg& leg, const NavigationOptions& options, const Voice& voice);

}  // namespace osrm
