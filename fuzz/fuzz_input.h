// The byte layout of one fuzz input: which export, how the module is bound, how the host
// behaves, the records with all their fields. One description, read by the harness
// (Reader) and written by the seed generator (Writer), so the seeds always mean what they
// were written to mean.
//
// Layout: export (1 byte), binding (1 byte), the host (below), then what the export takes,
// then for the display exports the capacity and the text the caller's buffer holds.
// Integers are little-endian. A list of answers is a count byte and that many entries. A
// text in a record's field is a 16-bit length, that many UTF-16 units and a 16-bit unit
// that fills the field after the terminator; a length beyond the end of the input reads
// what is left. Past the end of the input every read gives zeros.
//
// The host: a mode byte (bit 0 set: hostile), the answers of isTtsVoice and of
// isDistanceNegligible, the answers of addToken, the room the list has for the call
// (16 bits), the lies of getTokenCount, the answers of toUpper and toLower (16-bit
// units), the answers of strCatBounded, and the host's own items already in the list.
// An honest host takes its voice from bit 0 of the first voice answer and bit 0 of each
// negligible answer in turn, and ignores the rest; a hostile one uses them all (below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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

// How the module is bound when the export is called, by the binding byte modulo 16.
enum Binding : uint8_t {
    kBoundToA,         // 0 to 10: langlib_init with table A
    kReboundToB = 11,  // 11, 12: table A, then table B
    kUnbound = 13,     // the state at load: nothing bound
    kNullAfterA = 14,  // table A, then a null table, which is refused
    kNullUnbound = 15, // nothing bound, then a null table
};
inline Binding bindingOf(uint8_t byte) {
    const uint8_t b = byte % 16;
    if (b <= 10) return kBoundToA;
    if (b <= 12) return kReboundToB;
    return static_cast<Binding>(b);
}
// kInit: the table the export binds, by the byte modulo 3.
enum InitTable : uint8_t { kInitA, kInitB, kInitNull };

// Display buffers: capacities across the whole 32-bit range. A buffer holds exactly its
// capacity up to this many units (more than any line the module can write from an input
// of the fuzzer's largest size); beyond it the capacity is larger than the buffer.
constexpr unsigned kMaxBufferUnits = 16384;
// The text the caller's buffer holds before the call: at most this many units.
constexpr unsigned kMaxInitialText = 600;
// Records per guidance call: 0 to this (the module reads the first one whatever the count).
constexpr unsigned kMaxRecords = 16;
// The host's own items in the list before the call: 0 to this.
constexpr unsigned kMaxHostItems = 8;
// The room of the list for the call: this value means as many items as it holds.
constexpr uint16_t kUnlimitedRoom = 0xFFFF;

// What a hostile host's answer byte stands for: 0 and 1 as themselves, then the values a
// careless host returns, then the byte itself as a signed value.
inline int32_t hostileInt(uint8_t byte) {
    switch (byte) {
        case 0: return 0;
        case 1: return 1;
        case 2: return 2;
        case 3: return -1;
        case 4: return INT32_MIN;
        case 5: return INT32_MAX;
        default: return static_cast<int8_t>(byte);
    }
}

// getTokenCount's lie: the true count changed by this, kept within 32 bits; the lies
// INT32_MIN and INT32_MAX are answered as such.
enum CountLie : uint8_t { kTruth, kOneMore, kOneLess, kMuchLess, kMinimum, kMaximum, kZero, kMuchMore, kLieCount };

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

// A count byte and that many entries.
template <typename IO, typename T>
void answers(IO& io, std::vector<T>& values) {
    uint8_t count = static_cast<uint8_t>(values.size());
    io.integer(count);
    values.resize(count);
    for (T& value : values) io.integer(value);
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

// The records' fields in the order of the header's field lists, each by its shape. A
// function below expands a list with `r` the record and `texts` the storage of the texts
// it points to.
#define FUZZ_FIELD(shape, name, codes) FUZZ_FIELD_##shape(name)
#define FUZZ_FIELD_NUMBER(name) io.integer(r.name);
#define FUZZ_FIELD_CODE FUZZ_FIELD_NUMBER
#define FUZZ_FIELD_FLAGS FUZZ_FIELD_NUMBER
#define FUZZ_FIELD_BOOLEAN FUZZ_FIELD_NUMBER
#define FUZZ_FIELD_RESERVED(name) raw(io, reinterpret_cast<uint8_t*>(&r.name), sizeof r.name);
#define FUZZ_FIELD_TEXT(name) fieldText(io, r.name, sizeof r.name / sizeof r.name[0]);
#define FUZZ_FIELD_TEXT_POINTER(name) pointedText(io, texts.name, r.name);
#define FUZZ_FIELD_DISTANCE(name) distance(io, r.name);
#define FUZZ_FIELD_LANDMARK(name) landmark(io, r.name, texts);

template <typename IO>
void distance(IO& io, Distance& r) {
    LANGLIB_FOR_EACH_DISTANCE_FIELD(FUZZ_FIELD)
}

// The landmark's two texts, kept apart from the record, by the names of its fields.
struct LandmarkTexts {
    std::vector<LanglibChar> name;
    std::vector<LanglibChar> label;
};

template <typename IO>
void landmark(IO& io, Landmark& r, LandmarkTexts& texts) {
    LANGLIB_FOR_EACH_LANDMARK_FIELD(FUZZ_FIELD)
}

template <typename IO>
void guideInstruction(IO& io, GuideInstruction& r, LandmarkTexts& texts) {
    LANGLIB_FOR_EACH_GUIDE_INSTRUCTION_FIELD(FUZZ_FIELD)
}

template <typename IO>
void trafficInstruction(IO& io, TrafficInstruction& r) {
    LANGLIB_FOR_EACH_TRAFFIC_INSTRUCTION_FIELD(FUZZ_FIELD)
}

template <typename IO>
void safetyAlert(IO& io, SafetyAlert& r) {
    LANGLIB_FOR_EACH_SAFETY_ALERT_FIELD(FUZZ_FIELD)
}

#undef FUZZ_FIELD
#undef FUZZ_FIELD_NUMBER
#undef FUZZ_FIELD_CODE
#undef FUZZ_FIELD_FLAGS
#undef FUZZ_FIELD_BOOLEAN
#undef FUZZ_FIELD_RESERVED
#undef FUZZ_FIELD_TEXT
#undef FUZZ_FIELD_TEXT_POINTER
#undef FUZZ_FIELD_DISTANCE
#undef FUZZ_FIELD_LANDMARK

// A display capacity: a mode byte and 16 bits. Modes 0 and 1: 0 to kMaxInitialText;
// mode 2: the 16 bits; mode 3: the largest capacities, 0xFFFFFFFF less the 16 bits.
template <typename IO>
void capacity(IO& io, unsigned& value) {
    uint8_t mode = value <= kMaxInitialText ? 0 : value <= 0xFFFF ? 2 : 3;
    uint16_t encoded = static_cast<uint16_t>(mode == 3 ? 0xFFFFFFFFu - value : value);
    io.integer(mode);
    io.integer(encoded);
    if (!IO::kReading) return;
    switch (mode % 4) {
        case 0:
        case 1: value = encoded % (kMaxInitialText + 1); break;
        case 2: value = encoded; break;
        default: value = 0xFFFFFFFFu - encoded; break;
    }
}

// An item the host has in its list before the call.
enum HostItemKind : uint8_t { kHostToken, kHostText, kHostPause };
struct HostItem {
    uint8_t kind = kHostToken;  // modulo 3
    uint16_t value = 0;  // token id (read modulo 406) or pause length (1 to 100: 1 more than read, modulo 100)
    std::vector<LanglibChar> text;
    const LanglibChar* textPointer = nullptr;
};

template <typename IO>
void hostItem(IO& io, HostItem& item) {
    io.integer(item.kind);
    if (IO::kReading) item.kind %= 3;
    uint16_t encoded = static_cast<uint16_t>(item.kind == kHostPause ? item.value - 1 : item.value);
    io.integer(encoded);
    if (IO::kReading) {
        item.value = encoded;
        if (item.kind == kHostToken) item.value = static_cast<uint16_t>(encoded % LANGLIB_TOKEN_COUNT);
        if (item.kind == kHostPause) item.value = static_cast<uint16_t>(encoded % 100 + 1);
    }
    if (item.kind == kHostText) pointedText(io, item.text, item.textPointer);
}

// How the host answers and how full its list is.
struct Host {
    uint8_t mode = 0;  // bit 0: hostile
    std::vector<uint8_t> voiceAnswers{0};
    std::vector<uint8_t> negligibleAnswers{0};
    // Each addToken takes the next entry: bit 0 set refuses the token (nothing appended,
    // result 0); otherwise the result is hostileInt of the other bits, or 1 when they are 0.
    std::vector<uint8_t> tokenAnswers;
    // Items the list takes during the call; past them every append is dropped (a full list).
    uint16_t room = kUnlimitedRoom;
    std::vector<uint8_t> countLies;  // CountLie (modulo kLieCount), each answer the next
    // toUpper and toLower take the next entry: 0xFFFF answers as the host's own mapping,
    // any other value is the answer, whatever the character asked.
    std::vector<uint16_t> caseAnswers;
    // strCatBounded takes the next entry: the low 4 bits, units it writes fewer than it
    // should (15: none at all); the high 4 bits, 0 for the true result or else hostileInt.
    std::vector<uint8_t> boundedAnswers;
    std::vector<HostItem> items;

    bool hostile() const { return (mode & 1) != 0; }
    // The voice of an honest host: bit 0 of the first voice answer.
    bool ttsVoice() const { return !voiceAnswers.empty() && (voiceAnswers[0] & 1) != 0; }
};

template <typename IO>
void host(IO& io, Host& h) {
    io.integer(h.mode);
    answers(io, h.voiceAnswers);
    answers(io, h.negligibleAnswers);
    answers(io, h.tokenAnswers);
    io.integer(h.room);
    answers(io, h.countLies);
    answers(io, h.caseAnswers);
    answers(io, h.boundedAnswers);
    uint8_t count = static_cast<uint8_t>(h.items.size());
    io.integer(count);
    if (IO::kReading) h.items.resize(count % (kMaxHostItems + 1));
    for (HostItem& item : h.items) hostItem(io, item);
}

// What one input asks for, with storage for everything the records point to.
struct Input {
    uint8_t exportId = 0;
    uint8_t binding = 0;
    Host host;

    // kInit: the table bound (InitTable, modulo 3).
    uint8_t initTable = kInitA;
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
    LanglibChar initialText[kMaxInitialText + 1] = {0};

    bool writesText() const {
        return exportId == kTokenAsText || exportId == kGuideAsText || exportId == kPhraseAsText ||
               exportId == kCountryNameAsText;
    }
};

template <typename IO>
void input(IO& io, Input& in) {
    io.integer(in.exportId);
    if (IO::kReading) in.exportId = static_cast<uint8_t>(in.exportId % kExportCount);
    io.integer(in.binding);
    host(io, in.host);

    switch (in.exportId) {
        case kInit: io.integer(in.initTable); break;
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

    if (in.writesText()) {
        capacity(io, in.capacity);
        // The caller's buffer holds a text terminated within its capacity.
        const unsigned held = in.capacity < kMaxInitialText + 1 ? in.capacity : kMaxInitialText + 1;
        if (held > 0) fieldText(io, in.initialText, held);
    }
}

}  // namespace fuzzinput
