// Writes the fuzz harness's seed corpus: the sample records of a drive (host/sample_records)
// for every export, in the harness's input layout, one file per call.
//   make_seeds DIRECTORY
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "sample_records.h"

namespace {

using fuzzinput::Input;

int g_written = 0;
std::string g_directory;

void write(const Input& in) {
    Input copy = in;
    fuzzinput::Writer writer;
    fuzzinput::input(writer, copy);
    // Read back as the harness reads it, the seed must write the very same bytes again.
    Input decoded;
    fuzzinput::Reader reader{writer.bytes.data(), writer.bytes.size()};
    fuzzinput::input(reader, decoded);
    fuzzinput::Writer again;
    fuzzinput::input(again, decoded);
    if (again.bytes != writer.bytes || reader.position != writer.bytes.size()) {
        std::fprintf(stderr, "seed %d does not read back as written\n", g_written);
        std::exit(1);
    }
    char name[32];
    std::snprintf(name, sizeof name, "/seed-%03d", g_written++);
    const std::string path = g_directory + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fwrite(writer.bytes.data(), 1, writer.bytes.size(), file);
    std::fclose(file);
}

Input base(fuzzinput::Export exportId, bool ttsVoice, std::vector<uint8_t> answers = {0}) {
    Input in;
    in.exportId = exportId;
    in.ttsVoice = ttsVoice;
    in.negligibleAnswers = std::move(answers);
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIRECTORY\n");
        return 2;
    }
    g_directory = argv[1];

    for (const subhost::GuideSample& s : subhost::guideSamples()) {
        for (bool tts : {s.ttsVoice, !s.ttsVoice}) {
            for (uint8_t negligible : {0, 1}) {
                Input in = base(fuzzinput::kGuideAsTokens, tts, {negligible});
                in.recordCount = static_cast<uint32_t>(s.records.size());
                in.records = s.records;
                in.landmarkTexts.resize(s.records.size());
                write(in);
            }
        }
        for (unsigned capacity : {128u, 24u, 1u, 0u}) {
            Input in = base(fuzzinput::kGuideAsText, s.ttsVoice);
            in.recordCount = static_cast<uint32_t>(s.records.size());
            in.records = s.records;
            in.landmarkTexts.resize(s.records.size());
            in.capacity = capacity;
            write(in);
        }
    }
    for (const subhost::TrafficSample& s : subhost::trafficSamples()) {
        for (uint8_t negligible : {0, 1}) {
            Input in = base(fuzzinput::kTrafficAsTokens, false, {negligible});
            in.traffic = s.record;
            write(in);
        }
    }
    for (const subhost::SafetySample& s : subhost::safetySamples()) {
        for (uint8_t negligible : {0, 1}) {
            Input in = base(fuzzinput::kSafetyAsTokens, true, {negligible});
            in.safety = s.record;
            write(in);
        }
    }
    for (const subhost::PhraseSample& s : subhost::phraseSamples()) {
        Input in = base(fuzzinput::kPhraseAsText, false);
        in.phraseType = s.phraseType;
        in.place = s.place;
        in.capacity = 64;
        write(in);
    }
    for (int code : subhost::countrySamples()) {
        Input in = base(fuzzinput::kCountryNameAsText, false);
        in.countryCode = code;
        in.capacity = 32;
        write(in);
    }
    for (uint32_t id : {0u, 30u, 112u, 229u, 405u}) {
        Input in = base(fuzzinput::kTokenAsText, false);
        in.tokenId = id;
        in.capacity = 64;
        write(in);
    }
    for (uint32_t c : {u'0', u'a', u'Z', u'\u00c4'}) {
        Input in = base(fuzzinput::kCharacterAsTokens, false);
        in.character = c;
        write(in);
    }
    {
        Input in = base(fuzzinput::kInit, false);
        in.initNull = 1;
        write(in);
        write(base(fuzzinput::kGrammarInfo, false));
        Input check = base(fuzzinput::kSpeechFileCompatible, false);
        check.speechFileId = LANGLIB_SPEECH_FILE_ID;
        check.grammarId = LANGLIB_GRAMMAR_ID;
        write(check);
    }
    std::printf("%d seeds in %s\n", g_written, g_directory.c_str());
    return 0;
}
