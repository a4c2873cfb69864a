// The byte layout of one fuzz input: which export, the host's switches and the records
// with all their fields. One description, read by the harness (Reader) and written by
// the seed generator (Writer), so the seeds always mean what they were written to mean.
//
// Layout: export (1 byte), voice (1 byte, bit 0 set: synthetic voice), the answers of
// isDistanceNegligible (1 byte count, then one byte each, bit 0 set: negligible, used in
// turn and cycled), then what the export takes. Integers are little-endian; a text is a
// 16-bit length, that many UTF-16 units and a 16-bit unit that fills its field after the
// terminator; a length beyond the end of the input reads what is left. Past the end of
// the input every read gives zeros.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <finnish/langlib.h>

namespace fuzzinput {

enum Export : uint8_t {
    kInit,
    kGrammarInfo,
    kSpeechFileCompatible,
    kTokenAsText,
    kCharacterAsTokens,
    kGuideAsTokens,
    kTrafficAsTokens,
    kSafetyAsTokens,
    kGuideAsText,
    kPhraseAsText,
    kCountryNameAsText,
    kExportCount
};

// Display buffers of the harness: capacities 0 to this.
constexpr unsigned kMaxCapacity = 600;
// Records per guidance call: 0 to this (the module reads the first one whatever the count).
constexpr unsigned kMaxRecords = 4;

struct Reader {
    static constexpr bool kReading = true;
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    template <typename T>
    void integer(T& value) {
        uint64_t bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i) {
            const uint64_t byte = position < size ? data[position] : 0;
            ++position;
            bits |= byte << (8 * i);
        }
        std::memcpy(&value, &bits, sizeof(T));  // little-endian hosts only
    }
    // A text length no longer than the units left in the input.
    uint16_t textUnits(uint16_t length) const {
        const size_t left = position < size ? (size - position) / 2 : 0;
        return static_cast<uint16_t>(length < left ? length : left);
    }
};

struct Writer {
    static constexpr bool kReading = false;
    std::vector<uint8_t> bytes;
    uint16_t textUnits(uint16_t length) const { return length; }

    template <typename T>
    void integer(T& value) {
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T); ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
};

template <typename IO>
void raw(IO& io, uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) io.integer(bytes[i]);
}

inline size_t textLength(const LanglibChar* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

// A text in a field of `capacity` units (at least 1): terminated within it, the rest
// filled with one unit.
template <typename IO>
void fieldText(IO& io, LanglibChar* field, size_t capacity) {
    uint16_t length = 0;
    uint16_t fill = 0;
    if (IO::kReading) {
        io.integer(length);
        length = io.textUnits(length);
        const size_t n = length < capacity - 1 ? length : capacity - 1;
        size_t i = 0;
        for (; i < length; ++i) {
            uint16_t unit;
            io.integer(unit);
            if (i < n) field[i] = unit;
        }
        io.integer(fill);
        for (i = n; i < capacity; ++i) field[i] = fill;
        field[n] = 0;
    } else {
        length = static_cast<uint16_t>(textLength(field, capacity - 1));
        io.integer(length);
        for (size_t i = 0; i < length; ++i) {
            uint16_t unit = field[i];
            io.integer(unit);
        }
        io.integer(fill);
    }
}

// A text the record points to: reading gives it storage of exactly its own length.
template <typename IO>
void pointedText(IO& io, std::vector<LanglibChar>& storage, const LanglibChar*& pointer) {
    uint16_t length = 0;
    if (IO::kReading) {
        io.integer(length);
        length = io.textUnits(length);
        storage.assign(static_cast<size_t>(length) + 1, 0);
        for (size_t i = 0; i < length; ++i) {
            uint16_t unit;
            io.integer(unit);
            storage[i] = unit;
        }
        storage[length] = 0;  // an earlier zero unit ends the text sooner
        pointer = storage.data();
    } else {
        length = static_cast<uint16_t>(textLength(pointer, 0xFFFF));
        io.integer(length);
        for (size_t i = 0; i < length; ++i) {
            uint16_t unit = pointer[i];
            io.integer(unit);
        }
    }
}

template <typename IO>
void distance(IO& io, Distance& d) {
    io.integer(d.format);
    io.integer(d.unit);
    io.integer(d.whole);
    io.integer(d.decimal);
    io.integer(d.fraction);
}

// The landmark's two texts, kept apart from the record.
struct LandmarkTexts {
    std::vector<LanglibChar> name;
    std::vector<LanglibChar> label;
};

template <typename IO>
void guideInstruction(IO& io, GuideInstruction& r, LandmarkTexts& texts) {
    io.integer(r.instructionType);
    io.integer(r.subType);
    io.integer(r.turnKind);
    raw(io, r.reserved0, sizeof r.reserved0);
    io.integer(r.ordinal);
    raw(io, r.reserved1, sizeof r.reserved1);
    io.integer(r.direction);
    distance(io, r.distance);
    io.integer(r.featureOrdinal);
    raw(io, r.reserved2, sizeof r.reserved2);
    io.integer(r.flags);
    io.integer(r.landmark.reserved);
    io.integer(r.landmark.position);
    io.integer(r.landmark.category);
    pointedText(io, texts.name, r.landmark.name);
    pointedText(io, texts.label, r.landmark.label);
    raw(io, r.reserved3, sizeof r.reserved3);
    io.integer(r.laneSide);
    io.integer(r.laneNumber);
    io.integer(r.laneCount);
    io.integer(r.destinationNumber);
    fieldText(io, r.roadNumber, LANGLIB_ROAD_NUMBER_CAPACITY);
    fieldText(io, r.roadDirection, LANGLIB_ROAD_DIRECTION_CAPACITY);
    fieldText(io, r.exitNumber, LANGLIB_EXIT_NUMBER_CAPACITY);
    fieldText(io, r.streetName, LANGLIB_STREET_NAME_CAPACITY);
    fieldText(io, r.streetNamePhonetic, LANGLIB_STREET_NAME_PHONETIC_CAPACITY);
    fieldText(io, r.destinationName, LANGLIB_DESTINATION_NAME_CAPACITY);
    fieldText(io, r.destinationNamePhonetic, LANGLIB_DESTINATION_NAME_PHONETIC_CAPACITY);
    fieldText(io, r.signpostText, LANGLIB_SIGNPOST_TEXT_CAPACITY);
    fieldText(io, r.signpostTextPhonetic, LANGLIB_SIGNPOST_TEXT_PHONETIC_CAPACITY);
}

template <typename IO>
void trafficInstruction(IO& io, TrafficInstruction& r) {
    io.integer(r.trafficType);
    io.integer(r.changeKind);
    io.integer(r.reserved0);
    io.integer(r.onRoute);
    raw(io, r.reserved1, sizeof r.reserved1);
    distance(io, r.distance);
}

template <typename IO>
void safetyAlert(IO& io, SafetyAlert& r) {
    raw(io, r.reserved, sizeof r.reserved);
    distance(io, r.distance);
    fieldText(io, r.alertText, LANGLIB_ALERT_TEXT_CAPACITY);
}

// A display capacity, 0 to kMaxCapacity.
template <typename IO>
void capacity(IO& io, unsigned& value) {
    uint16_t encoded = static_cast<uint16_t>(value);
    io.integer(encoded);
    if (IO::kReading) value = encoded % (kMaxCapacity + 1);
}

// What one input asks for, with storage for everything the records point to.
struct Input {
    uint8_t exportId = 0;
    bool ttsVoice = false;
    std::vector<uint8_t> negligibleAnswers;

    // kInit: bit 0 set binds a null table first.
    uint8_t initNull = 0;
    // kSpeechFileCompatible
    int32_t speechFileId = 0;
    int32_t grammarId = 0;
    // kTokenAsText, kCharacterAsTokens
    uint32_t tokenId = 0;
    uint32_t character = 0;
    // Guidance exports: the count passed, and at least one record.
    uint32_t recordCount = 0;
    std::vector<GuideInstruction> records;
    std::vector<LandmarkTexts> landmarkTexts;
    TrafficInstruction traffic{};
    SafetyAlert safety{};
    // kPhraseAsText
    uint32_t phraseType = 0;
    uint32_t phraseParam = 0;
    std::vector<LanglibChar> placeStorage;
    const LanglibChar* place = nullptr;
    // kCountryNameAsText
    int32_t countryCode = 0;
    // Display exports: the buffer's capacity and the text it holds before the call.
    unsigned capacity = 0;
    LanglibChar initialText[kMaxCapacity + 1] = {0};
};

template <typename IO>
void input(IO& io, Input& in) {
    io.integer(in.exportId);
    if (IO::kReading) in.exportId = static_cast<uint8_t>(in.exportId % kExportCount);
    uint8_t voice = in.ttsVoice ? 1 : 0;
    io.integer(voice);
    in.ttsVoice = (voice & 1) != 0;
    uint8_t answers = static_cast<uint8_t>(in.negligibleAnswers.size());
    io.integer(answers);
    in.negligibleAnswers.resize(answers);
    for (uint8_t& a : in.negligibleAnswers) io.integer(a);

    switch (in.exportId) {
        case kInit: io.integer(in.initNull); break;
        case kGrammarInfo: break;
        case kSpeechFileCompatible:
            io.integer(in.speechFileId);
            io.integer(in.grammarId);
            break;
        case kTokenAsText: io.integer(in.tokenId); break;
        case kCharacterAsTokens: io.integer(in.character); break;
        case kGuideAsTokens:
        case kGuideAsText: {
            uint8_t count = static_cast<uint8_t>(in.recordCount);
            io.integer(count);
            if (IO::kReading) {
                in.recordCount = count % (kMaxRecords + 1);
                // Exactly as many records as counted, and one when the count is 0.
                const size_t held = in.recordCount == 0 ? 1 : in.recordCount;
                in.records.resize(held);
                in.landmarkTexts.resize(held);
            }
            for (size_t i = 0; i < in.records.size(); ++i) {
                if (IO::kReading) std::memset(&in.records[i], 0, sizeof in.records[i]);
                guideInstruction(io, in.records[i], in.landmarkTexts[i]);
            }
            break;
        }
        case kTrafficAsTokens: trafficInstruction(io, in.traffic); break;
        case kSafetyAsTokens: safetyAlert(io, in.safety); break;
        case kPhraseAsText:
            io.integer(in.phraseType);
            io.integer(in.phraseParam);
            pointedText(io, in.placeStorage, in.place);
            break;
        case kCountryNameAsText: io.integer(in.countryCode); break;
        default: break;
    }

    if (in.exportId == kTokenAsText || in.exportId == kGuideAsText || in.exportId == kPhraseAsText ||
        in.exportId == kCountryNameAsText) {
        capacity(io, in.capacity);
        // The caller's buffer holds a text terminated within its capacity.
        if (in.capacity > 0) fieldText(io, in.initialText, in.capacity);
    }
}

}  // namespace fuzzinput
