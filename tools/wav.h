// Speaking the text-to-speech rendering into a WAV file with espeak-ng's Finnish voice.
#pragma once

#include <string>

namespace say {

// The full path of espeak-ng found on PATH, or an empty text.
std::string findSynthesiser();

// Writes text as speech to wavPath; throws ToolError when espeak-ng is missing or fails.
void synthesise(const std::string& synthesiser, const std::string& text, const std::string& wavPath);

// The message for a missing synthesiser.
std::string missingSynthesiserMessage();

}  // namespace say
