// Records of random bytes in every field (texts terminated within their fields, landmark
// texts valid whenever the landmark flag asks for them), on both voices with random answers
// about the distance: the utterance may say anything, but only ids of the vocabulary, no
// text longer than a work buffer holds, and the records are left as they were.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "guidance/records.h"

namespace {

using namespace testsupport;

// Every text buffer of the module on this path holds this many units, terminator included.
constexpr size_t kBufferUnits = finnish::kWorkBufferCapacity;

struct Violations {
    long badTokens = 0;
    long longTexts = 0;
    long overruns = 0;
    std::string first;
    void note(long* counter, const std::string& what) {
        ++*counter;
        if (first.empty()) first = what;
    }
};

HostInterface g_inner;
Violations g_seen;

size_t unitsOf(const LanglibChar* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

bool isVocabularyId(int id) { return id >= 0 && id < LANGLIB_TOKEN_COUNT; }

// The checks sit between the module and the substitute host; a write that would not fit is
// recorded and not made, so that a fault shows as a failure rather than a damaged stack.
int LANGLIB_CALL checkedAddToken(TokenList* list, int id) {
    if (!isVocabularyId(id)) {
        g_seen.note(&g_seen.badTokens, "addToken " + std::to_string(id));
        return 0;
    }
    return g_inner.addToken(list, id);
}

void LANGLIB_CALL checkedSetToken(TokenList* list, int index, int id) {
    if (!isVocabularyId(id)) {
        g_seen.note(&g_seen.badTokens, "setToken " + std::to_string(id));
        return;
    }
    g_inner.setToken(list, index, id);
}

void LANGLIB_CALL checkedAddText(TokenList* list, const LanglibChar* text) {
    if (unitsOf(text) >= kBufferUnits) g_seen.note(&g_seen.longTexts, "addText of " + std::to_string(unitsOf(text)));
    g_inner.addText(list, text);
}

void LANGLIB_CALL checkedStrCat(LanglibChar* destination, const LanglibChar* source) {
    if (unitsOf(destination) + unitsOf(source) >= kBufferUnits) {
        g_seen.note(&g_seen.overruns, "strCat to " + std::to_string(unitsOf(destination) + unitsOf(source)));
        return;
    }
    g_inner.strCat(destination, source);
}

void LANGLIB_CALL checkedStrCopy(LanglibChar* destination, const LanglibChar* source) {
    if (unitsOf(source) >= kBufferUnits) {
        g_seen.note(&g_seen.overruns, "strCopy of " + std::to_string(unitsOf(source)));
        return;
    }
    g_inner.strCopy(destination, source);
}

int LANGLIB_CALL checkedStrCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity) {
    if (capacity > kBufferUnits) {
        g_seen.note(&g_seen.overruns, "strCatBounded with capacity " + std::to_string(capacity));
        return 0;
    }
    return g_inner.strCatBounded(destination, source, capacity);
}

HostInterface checkingHost() {
    g_inner = subhost::hostInterface();
    HostInterface host = g_inner;
    host.addToken = checkedAddToken;
    host.setToken = checkedSetToken;
    host.addText = checkedAddText;
    host.strCat = checkedStrCat;
    host.strCopy = checkedStrCopy;
    host.strCatBounded = checkedStrCatBounded;
    return host;
}

// Characters that the parsers and the compass look at, and some that they must pass over.
constexpr char16_t kTelling[] = u"0123456789EeNnSsWwXa#.\"/ \x0001,:\x001B\x00E4\xFFFF";

class RandomRecords {
  public:
    explicit RandomRecords(uint32_t seed) : rng_(seed) {}

    uint32_t word() { return static_cast<uint32_t>(rng_()); }
    uint32_t below(uint32_t n) { return word() % n; }
    bool coin() { return (word() & 1) != 0; }

    GuideInstruction next() {
        GuideInstruction r;
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&r);
        for (size_t i = 0; i < sizeof r; ++i) bytes[i] = static_cast<unsigned char>(word());
        // Half the records keep their small fields in the ranges that choose words, so
        // that every phrase is reached; the other half keep the raw bytes.
        if (coin()) {
            r.instructionType = below(30);
            r.subType = below(3);
            r.turnKind = static_cast<int32_t>(below(8));
            r.ordinal = static_cast<int16_t>(coin() ? static_cast<int>(below(16)) - 3 : static_cast<int>(word()));
            r.direction = static_cast<int32_t>(below(15));
            r.featureOrdinal =
                static_cast<int16_t>(coin() ? static_cast<int>(below(16)) - 3 : static_cast<int>(word()));
            r.flags = coin() ? word() : (1u << below(32)) | (1u << below(32));
            r.laneSide = below(5);
            r.laneNumber = coin() ? static_cast<int32_t>(below(25)) - 2 : static_cast<int32_t>(word());
            r.laneCount = coin() ? static_cast<int32_t>(below(25)) - 2 : static_cast<int32_t>(word());
            r.distance.format = below(4);
            r.distance.unit = below(6);
            r.distance.whole = coin() ? below(25000) : word();
            r.distance.decimal = below(12);
            r.distance.fraction = below(6);
            r.destinationNumber = coin() ? 0 : word();
        }
        terminate(r.roadNumber);
        terminate(r.roadDirection);
        terminate(r.exitNumber);
        terminate(r.streetName);
        terminate(r.streetNamePhonetic);
        terminate(r.destinationName);
        terminate(r.destinationNamePhonetic);
        terminate(r.signpostText);
        terminate(r.signpostTextPhonetic);
        setLandmark(&r);
        return r;
    }

  private:
    // A text ends within its field: short and made of telling characters, or of any
    // length up to the field's end and made of random units.
    template <size_t N>
    void terminate(LanglibChar (&field)[N]) {
        if (coin()) {
            const size_t length = below(9);
            for (size_t i = 0; i < length; ++i) field[i] = kTelling[below(sizeof kTelling / sizeof kTelling[0] - 1)];
            field[length] = 0;
        } else {
            field[coin() ? N - 1 : below(N)] = 0;
        }
    }

    // The landmark's texts are read only when the flag is set; otherwise they are null.
    void setLandmark(GuideInstruction* r) {
        static const std::u16string kLongLabel(300, u'x');
        static const LanglibChar* const kTexts[] = {u"", u"Pankki", u"Tuomiokirkko", kLongLabel.c_str()};
        static const uint32_t kCategories[] = {0, 1, 2, 18, 59, 82, 4138, 4140, 99999};
        if ((r->flags & FLAG_LANDMARK) == 0) {
            r->landmark.name = nullptr;
            r->landmark.label = nullptr;
            return;
        }
        r->landmark.name = kTexts[below(4)];
        r->landmark.label = kTexts[below(4)];
        if (coin()) r->landmark.category = kCategories[below(sizeof kCategories / sizeof kCategories[0])];
        if (coin()) r->landmark.position = below(4);
    }

    std::mt19937 rng_;
};

class Robustness : public ModuleTest {};

TEST_F(Robustness, RandomRecordsSpeakOnlyTheVocabulary) {
    const HostInterface host = checkingHost();
    ASSERT_EQ(langlib_init(&host), 1);
    g_seen = Violations{};

    RandomRecords random(20261222);
    constexpr int kUtterances = 3000;
    for (int n = 0; n < kUtterances; ++n) {
        std::vector<GuideInstruction> records;
        const unsigned count = random.below(4);  // the first record is read even for count 0
        for (unsigned i = 0; i < (count == 0 ? 1 : count); ++i) records.push_back(random.next());
        const std::vector<GuideInstruction> before = records;

        subhost::settings().ttsVoice = random.coin();
        subhost::settings().negligible = subhost::Negligible::Script;
        subhost::settings().script.clear();
        for (int i = 0; i < 8; ++i) subhost::settings().script += random.coin() ? '1' : '0';

        clear();
        const int result = langlib_guideInstructionsAsTokens(list, records.data(), count);
        EXPECT_TRUE(result == 0 || result == 1) << "utterance " << n << " returned " << result;
        ASSERT_EQ(std::memcmp(before.data(), records.data(), records.size() * sizeof(GuideInstruction)), 0)
            << "utterance " << n << " changed its records";
        if (g_seen.badTokens + g_seen.longTexts + g_seen.overruns > 0) {
            ADD_FAILURE() << "utterance " << n << " of type " << records[0].instructionType << ": " << g_seen.first;
            break;
        }
    }
    EXPECT_EQ(g_seen.badTokens, 0);
    EXPECT_EQ(g_seen.longTexts, 0);
    EXPECT_EQ(g_seen.overruns, 0);
}

}  // namespace
