// Writing what the module answered: readable lines, or JSON for programs.
#pragma once

#include <string>
#include <vector>

#include "module.h"
#include "requests.h"
#include "speak.h"

namespace say {

struct RunSettings {
    std::string voice;       // "tts" or "recorded"
    std::string negligible;  // how distances are judged, as a short text
    bool ids = false;
};

std::string textReport(const Module& module, const RunSettings& settings, const RequestFile& file,
                       const std::vector<Outcome>& outcomes);
std::string jsonReport(const Module& module, const RunSettings& settings, const RequestFile& file,
                       const std::vector<Outcome>& outcomes);

}  // namespace say
