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
    in.host.voiceAnswers = {static_cast<uint8_t>(ttsVoice ? 1 : 0)};
    in.host.negligibleAnswers = std::move(answers);
    return in;
}

// The guidance records of a call, and the storage of their landmark texts.
void setRecords(Input& in, const std::vector<GuideInstruction>& records) {
    in.records = records;
    in.recordCount = static_cast<uint32_t>(records.size());
    in.landmarkTexts.resize(records.size());
}

// The same call through a host that misbehaves in every way it can, with items of its own
// in the list: the fuzzer starts from both hosts.
Input hostile(Input in) {
    in.host.mode = 1;
    in.host.voiceAnswers = {1, 0, 2, 3};
    in.host.negligibleAnswers = {2, 3, 4, 0};
    in.host.tokenAnswers = {0, 0, 1, 0x0A, 0};
    in.host.room = 6;
    in.host.countLies = {fuzzinput::kMinimum, fuzzinput::kMaximum, fuzzinput::kOneLess};
    in.host.caseAnswers = {0xFFFF, u'X', 0, 0xD800};
    in.host.boundedAnswers = {0x00, 0x13, 0x2F, 0x51};
    fuzzinput::HostItem token;
    token.kind = fuzzinput::kHostToken;
    token.value = 112;  // käänny oikealle
    fuzzinput::HostItem pause;
    pause.kind = fuzzinput::kHostPause;
    pause.value = 12;
    in.host.items = {token, pause, token};
    return in;
}

void writeBoth(const Input& in) {
    write(in);
    write(hostile(in));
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
                setRecords(in, s.records);
                writeBoth(in);
            }
        }
        for (unsigned capacity : {128u, 24u, 1u, 0u}) {
            Input in = base(fuzzinput::kGuideAsText, s.ttsVoice);
            setRecords(in, s.records);
            in.capacity = capacity;
            writeBoth(in);
        }
    }
    for (const subhost::TrafficSample& s : subhost::trafficSamples()) {
        for (uint8_t negligible : {0, 1}) {
            Input in = base(fuzzinput::kTrafficAsTokens, false, {negligible});
            in.traffic = s.record;
            writeBoth(in);
        }
    }
    for (const subhost::SafetySample& s : subhost::safetySamples()) {
        for (uint8_t negligible : {0, 1}) {
            Input in = base(fuzzinput::kSafetyAsTokens, true, {negligible});
            in.safety = s.record;
            writeBoth(in);
        }
    }
    for (const subhost::PhraseSample& s : subhost::phraseSamples()) {
        Input in = base(fuzzinput::kPhraseAsText, false);
        in.phraseType = s.phraseType;
        in.place = s.place;
        in.capacity = 64;
        writeBoth(in);
    }
    for (int code : subhost::countrySamples()) {
        Input in = base(fuzzinput::kCountryNameAsText, false);
        in.countryCode = code;
        in.capacity = 32;
        writeBoth(in);
    }
    for (uint32_t id : {0u, 30u, 112u, 229u, 405u}) {
        Input in = base(fuzzinput::kTokenAsText, false);
        in.tokenId = id;
        in.capacity = 64;
        writeBoth(in);
    }
    for (uint32_t c : {u'0', u'a', u'Z', u'\u00c4'}) {
        Input in = base(fuzzinput::kCharacterAsTokens, false);
        in.character = c;
        writeBoth(in);
    }
    // Every sample record chained in one call, up to the longest chain.
    {
        Input in = base(fuzzinput::kGuideAsTokens, false, {0, 1});
        std::vector<GuideInstruction> chain;
        for (const subhost::GuideSample& s : subhost::guideSamples()) {
            for (const GuideInstruction& r : s.records) {
                if (chain.size() < fuzzinput::kMaxRecords) chain.push_back(r);
            }
        }
        while (chain.size() < fuzzinput::kMaxRecords) chain.push_back(chain[chain.size() % 4]);
        setRecords(in, chain);
        writeBoth(in);
    }
    // Road and exit numbers with sub-numbers, which the fuzzer seldom writes by itself.
    for (const char16_t* number : {u"3.1", u"12.34", u"7\"2", u"E18.105"}) {
        for (fuzzinput::Export exportId : {fuzzinput::kGuideAsTokens, fuzzinput::kGuideAsText}) {
            Input in = base(exportId, false);
            setRecords(in, subhost::guideSamples()[0].records);
            subhost::copyText(in.records[0].roadNumber, number);
            subhost::copyText(in.records[0].exitNumber, number);
            in.capacity = 128;
            write(in);
        }
    }
    // Capacities beyond 16 bits, and the largest of all.
    for (unsigned capacity : {70000u, 0xFFFFFFFFu}) {
        Input in = base(fuzzinput::kTokenAsText, false);
        in.tokenId = 229;
        in.capacity = capacity;
        write(in);
        Input line = base(fuzzinput::kGuideAsText, false);
        setRecords(line, subhost::guideSamples()[2].records);
        line.capacity = capacity;
        write(line);
    }
    // Every binding before a call, and every table bound by the export itself.
    for (uint8_t binding : {fuzzinput::kReboundToB, fuzzinput::kUnbound, fuzzinput::kNullAfterA,
                            fuzzinput::kNullUnbound}) {
        Input in = base(fuzzinput::kGuideAsTokens, false);
        in.binding = binding;
        setRecords(in, subhost::guideSamples()[0].records);
        write(in);
        for (uint8_t table : {fuzzinput::kInitA, fuzzinput::kInitB, fuzzinput::kInitNull}) {
            Input init = base(fuzzinput::kInit, false);
            init.binding = binding;
            init.initTable = table;
            write(init);
        }
    }
    {
        write(base(fuzzinput::kGrammarInfo, false));
        Input check = base(fuzzinput::kSpeechFileCompatible, false);
        check.speechFileId = LANGLIB_SPEECH_FILE_ID;
        check.grammarId = LANGLIB_GRAMMAR_ID;
        write(check);
    }
    std::printf("%d seeds in %s\n", g_written, g_directory.c_str());
    return 0;
}
