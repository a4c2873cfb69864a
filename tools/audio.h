// The utterances as sound, in the two ways a host plays them:
// - a text-to-speech voice speaks the utterance's text (espeak-ng's Finnish voice);
// - a recorded voice plays one clip of its speech file per token id, with pauses as silence
//   and free text spoken in place. The speech file here is synthetic: the 406 token texts
//   spoken once by espeak-ng (end-of-utterance forms with a falling close) and kept in a
//   cache folder.
// The programs espeak-ng, sox and opusenc (Debian packages espeak-ng, sox and opus-tools) do
// the work, many at a time; WAV files are written for .wav paths and Ogg Opus for .opus paths.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "module.h"
#include "requests.h"
#include "speak.h"

namespace say {

// Milliseconds of silence per unit of a pause item's length.
constexpr int kPauseUnitMilliseconds = 10;

// What a voice says for a request: the items a recorded voice plays, and the speakable text
// a text-to-speech voice speaks (the spoken utterance, or for a token request the token
// itself); empty when the request has nothing to say.
struct Voiced {
    std::vector<SpokenItem> items;
    std::string speech;

    bool empty() const { return items.empty(); }
};
Voiced voiced(const Request& request, const Outcome& outcome);

// Why sound cannot be made here (a program missing), or an empty text when it can.
std::string audioUnavailable();

class AudioMaker {
  public:
    // Throws ToolError when espeak-ng or sox is missing (opusenc is looked for when a .opus
    // file is asked for). speechCache holds the speech file.
    AudioMaker(const Module& module, std::string speechCache);
    ~AudioMaker();
    AudioMaker(const AudioMaker&) = delete;
    AudioMaker& operator=(const AudioMaker&) = delete;

    // path (.wav or .opus) will hold the utterance as the voice says it.
    void add(const Voiced& utterance, bool ttsVoice, const std::string& path);
    // path (.wav) will hold every utterance spoken by the text-to-speech voice, one after another.
    void addSentences(const std::vector<std::string>& speeches, const std::string& path);
    size_t queued() const;

    // A name for the sound of items in a voice, the same for the same sound: a page keeps its
    // clips under such names and makes again only the ones it lacks.
    std::string clipName(const Voiced& utterance, bool ttsVoice) const;

    // Makes every file queued, as many at a time as there are processors. Throws ToolError
    // naming the first that failed.
    void run();

    // Seconds spent in run(), and how many programs it started.
    double seconds() const;
    size_t programs() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace say
