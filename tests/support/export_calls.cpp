/*
 * Builds a table of calls to the module's exports, one entry for each sample record plus a few
 * fixed ones, all behind the same signature. A caller sets the voice an entry asks for, hands it a
 * list and a text buffer, and gets the export's int result; the entry uses whichever of the two it
 * needs. Entries hold pointers into the sample collections, so those must outlive the returned
 * vector.
 */
#include "support/export_calls.h"

#include "sample_records.h"

namespace testsupport {

std::vector<ExportCall> everyExportCall() {
    std::vector<ExportCall> calls;
    for (const subhost::GuideSample& s : subhost::guideSamples()) {
        // The lambdas below copy this pointer and the count, not the records themselves.
        const GuideInstruction* records = s.records.data();
        const unsigned count = static_cast<unsigned>(s.records.size());
        calls.push_back({std::string("spoken ") + s.name, s.ttsVoice, [=](TokenList* list, LanglibChar*) {
                             return langlib_guideInstructionsAsTokens(list, records, count);
                         }});
        // The display export takes its count as int where the token export takes unsigned, hence
        // the cast.
        calls.push_back({std::string("display ") + s.name, s.ttsVoice, [=](TokenList*, LanglibChar* text) {
                             return langlib_guideInstructionsAsText(records, static_cast<int>(count), text,
                                                                    kExportCallCapacity);
                         }});
    }
    for (const subhost::TrafficSample& s : subhost::trafficSamples()) {
        const TrafficInstruction* record = &s.record;
        calls.push_back({std::string("traffic ") + s.name, false, [=](TokenList* list, LanglibChar*) {
                             return langlib_trafficInstructionAsTokens(list, record);
                         }});
    }
    for (const subhost::SafetySample& s : subhost::safetySamples()) {
        const SafetyAlert* record = &s.record;
        calls.push_back({std::string("safety ") + s.name, true, [=](TokenList* list, LanglibChar*) {
                             return langlib_safetyAlertAsTokens(list, record);
                         }});
    }
    for (const subhost::PhraseSample& s : subhost::phraseSamples()) {
        const subhost::PhraseSample* sample = &s;
        calls.push_back({std::string("phrase ") + s.name, false, [=](TokenList*, LanglibChar* text) {
                             // Phrase wants the address of a text pointer. The local is made
                             // inside the lambda so that the address is valid for the whole call;
                             // one taken outside would dangle by the time the entry runs.
                             const LanglibChar* place = sample->place;
                             const Phrase phrase{sample->phraseType, 0, &place};
                             return langlib_phraseAsText(&phrase, text, kExportCallCapacity);
                         }});
    }
    for (int code : subhost::countrySamples()) {
        calls.push_back({"country " + std::to_string(code), false, [=](TokenList*, LanglibChar* text) {
                             return langlib_countryNameAsText(code, text, kExportCallCapacity);
                         }});
    }
    calls.push_back({"token text", false, [](TokenList*, LanglibChar* text) {
                         return langlib_tokenAsText(text, 112, kExportCallCapacity);
                     }});
    calls.push_back({"character", false, [](TokenList* list, LanglibChar*) {
                         return langlib_characterAsTokens(list, u'Ä');
                     }});
    calls.push_back({"character E", false, [](TokenList* list, LanglibChar*) {
                         return langlib_characterAsTokens(list, u'E');
                     }});
    calls.push_back({"grammar info", false, [](TokenList*, LanglibChar*) {
                         GrammarInfo info;
                         // Folds two checks into one int: the speech file id when the export
                         // returns the caller's own struct, and -1 when it returns anything else.
                         return langlib_getGrammarInfo(&info) == &info ? static_cast<int>(info.speechFileId) : -1;
                     }});
    calls.push_back({"speech file check", false, [](TokenList*, LanglibChar*) {
                         return langlib_isSpeechFileCompatible(LANGLIB_SPEECH_FILE_ID, LANGLIB_GRAMMAR_ID);
                     }});
    return calls;
}

std::u16string lineIn(const LanglibChar* text) {
    // The bound is tested before the unit is read, so a full buffer without a terminator is not
    // read past its end.
    size_t n = 0;
    while (n < kExportCallCapacity && text[n] != 0) ++n;
    return std::u16string(text, n);
}

}  // namespace testsupport
