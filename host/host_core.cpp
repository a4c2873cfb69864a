/*
 * Carries out the callbacks through which the module builds an utterance, and turns the finished
 * list into readable text. The callbacks append to or edit a TokenList, using count and textUsed
 * as its two write positions, so the list must be cleared before the first call. Calls that break
 * the list's rules are recorded through raise in the same state that holds the settings.
 * renderReadable later walks the items and gets each token's text from tokenPiece, which reads a
 * loaded table or asks the module.
 */
#include "host_core.h"

namespace hostcore {
namespace {

// The WebAssembly build has one thread; elsewhere each thread has a state of its own, so
// that threads that call the module at the same time with lists of their own share nothing.
#if defined(__wasm__)
State g_state;
#else
// A new thread starts with the default settings, so they must be set on the thread that will call
// the module.
thread_local State g_state;
#endif

// Keeps the first fault and drops later ones until the field is set back to None, so a follow-on
// fault cannot hide its cause.
void raise(Fault fault, int64_t value) {
    if (g_state.fault != Fault::None) return;
    g_state.fault = fault;
    g_state.faultValue = value;
}

// The text must be terminated; the terminator is not counted.
size_t length16(const char16_t* text) {
    size_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// Copies n units, which may overlap.
void move16(char16_t* destination, const char16_t* source, size_t n) {
    __builtin_memmove(destination, source, n * sizeof(char16_t));
}

bool validToken(int tokenId) { return tokenId >= 0 && tokenId < LANGLIB_TOKEN_COUNT; }

// The next item of the list, or null (and the fault) when it is full.
Item* appendItem(TokenList* list, ItemKind kind, int32_t value) {
    // count serves as the index of the new item, so a negative value is refused just like a full
    // list.
    if (list->count < 0 || list->count >= kMaxItems) {
        raise(Fault::ListFull, list->count);
        return nullptr;
    }
    // Offset and length start at 0; addText fills them in afterwards for text items.
    Item* item = &list->items[list->count++];
    *item = Item{kind, value, 0, 0};
    return item;
}

// The last test holds the index inside the array even if count has been set beyond it.
bool inList(const TokenList* list, int index) { return index >= 0 && index < list->count && index < kMaxItems; }

// A mile fraction as the module speaks it: 0 and FRACTION_EIGHTH an eighth, up to three
// quarters; above that no fraction is said.
constexpr double kMileFractions[] = {1.0 / 8, 1.0 / 8, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 3.0 / 4};

constexpr char16_t kEscape = 0x1B;

}  // namespace

State& state() { return g_state; }

const char* faultText(Fault fault) {
    // There is no default label, so a compiler can warn when a new Fault lacks its text; the final
    // return serves values outside the enumeration.
    switch (fault) {
        case Fault::None: return "no fault";
        case Fault::TokenOutsideVocabulary: return "token id outside the vocabulary";
        case Fault::ListFull: return "token list full";
        case Fault::TextPoolFull: return "text pool full";
        case Fault::PauseOfNoLength: return "pause of no length";
        case Fault::CountOutsideList: return "setTokenCount outside the list";
        case Fault::GetTokenOutsideList: return "getToken outside the list";
        case Fault::SetTokenOutsideList: return "setToken outside the list";
        case Fault::ReservedCalled: return "the reserved slot was called";
        case Fault::ScriptCut: return "a negligible script of more answers than it holds";
    }
    return "unknown fault";
}

AnswerScript& AnswerScript::operator=(const char* answers) {
    assign(answers, __builtin_strlen(answers));
    return *this;
}

// Replaces the old script and its cut mark. Of 1030 answers the first 1024 are kept and cut_
// becomes true.
void AnswerScript::assign(const char* answers, size_t length) {
    cut_ = length > kCapacity;
    length_ = cut_ ? kCapacity : length;
    for (size_t i = 0; i < length_; ++i) answers_[i] = answers[i];
}

AnswerScript& AnswerScript::operator+=(char answer) {
    // A full script keeps its answers; the extra one is dropped and only marked.
    if (length_ == kCapacity) cut_ = true;
    else answers_[length_++] = answer;
    return *this;
}

// Items and pool keep their old contents, which nothing reaches once both write positions are 0.
void clearList(TokenList* list) {
    for (char16_t& c : list->label) c = 0;
    list->count = 0;
    list->textUsed = 0;
}

// The fractional part is added in the record's own unit before conversion: whole 2 and decimal 5
// in kilometres give 2.5 * 1000 = 2500. An unknown unit is taken as metres.
double metres(const Distance* d) {
    double whole = d->whole;
    if (d->format == FORMAT_DECIMAL) whole += d->decimal / 10.0;
    // The upper limit keeps larger fraction values from indexing past kMileFractions; they add
    // nothing, nor does a fraction of a unit other than the mile.
    if (d->format == FORMAT_MILE_FRACTION && d->unit == UNIT_MILE && d->fraction <= FRACTION_THREE_QUARTERS) {
        whole += kMileFractions[d->fraction];
    }
    switch (d->unit) {
        case UNIT_KILOMETRE: return whole * 1000.0;
        case UNIT_METRE: return whole;
        case UNIT_MILE: return whole * 1609.344;
        case UNIT_YARD: return whole * 0.9144;
        case UNIT_FOOT: return whole * 0.3048;
        default: return whole;
    }
}

char16_t upperCase(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    // Latin-1 pairs lie 32 apart, so ä (0xE4) becomes Ä (0xC4). 0xF7 is the division sign in the
    // middle of the letters, and ß (0xDF) lies below the range and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    // The capital of ÿ lies outside Latin-1, so the offset of 32 does not apply.
    if (c == 0xFF) return 0x178;                                         // ÿ
    if (c == 0x161 || c == 0x17E) return static_cast<char16_t>(c - 1);  // š, ž
    return c;
}

char16_t lowerCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    // 0xD7 is the multiplication sign, and the range stops before ß, which is already lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    if (c == 0x178) return 0xFF;
    if (c == 0x160 || c == 0x17D) return static_cast<char16_t>(c + 1);
    return c;
}

namespace slots {

int LANGLIB_CALL isDistanceNegligible(const Distance* distance) {
    Settings& s = g_state.settings;
    // Tested before the rule, so a missing distance does not use up an answer of the script.
    if (distance != nullptr && distance == s.missingDistance) return 1;
    switch (s.negligible) {
        case Negligible::Never: return 0;
        case Negligible::Always: return 1;
        // The comparison is strict: with a threshold of 50, a distance of exactly 50 metres is
        // still spoken.
        case Negligible::Threshold: return metres(distance) < s.thresholdMetres ? 1 : 0;
        case Negligible::Script: {
            // A cut script is reported but still answers from the part that was kept.
            if (s.script.cut()) raise(Fault::ScriptCut, static_cast<int64_t>(s.script.size()));
            // Must come before the modulo below, which would divide by zero for an empty script.
            if (s.script.empty()) return 0;
            // The position lives in the state and runs on from call to call: script "01" answers
            // 0, 1, then 2 % 2 = 0 gives the first answer again.
            const char answer = s.script[g_state.scriptPosition++ % s.script.size()];
            return answer == '1' ? 1 : 0;
        }
        case Negligible::Custom: return s.custom != nullptr ? s.custom(distance) : 0;
    }
    return 0;
}

int LANGLIB_CALL isTtsVoice() { return g_state.settings.ttsVoice ? 1 : 0; }

// The result is 1 even when nothing was added; a refused token shows only as a fault in the state.
int LANGLIB_CALL addToken(TokenList* list, int tokenId) {
    if (!validToken(tokenId)) {
        raise(Fault::TokenOutsideVocabulary, tokenId);
        return 1;
    }
    appendItem(list, ItemKind::Token, tokenId);
    return 1;
}

void LANGLIB_CALL addText(TokenList* list, const LanglibChar* text) {
    const size_t n = length16(text);
    // A negative textUsed counts as a full pool, so no unit is written before the pool's start.
    const size_t used = list->textUsed < 0 ? kTextPoolUnits : static_cast<size_t>(list->textUsed);
    // The first test protects the subtraction from wrapping. With 65530 units used, a text of 6
    // still fits and one of 7 is refused.
    if (used > static_cast<size_t>(kTextPoolUnits) || n > kTextPoolUnits - used) {
        raise(Fault::TextPoolFull, static_cast<int64_t>(n));
        return;
    }
    // Appended only after the pool check, and textUsed moves only after this succeeds, so a
    // refused text leaves neither an item nor used units behind.
    Item* item = appendItem(list, ItemKind::Text, kTextItemValue);
    if (item == nullptr) return;
    item->textOffset = static_cast<uint32_t>(used);
    item->textLength = static_cast<uint32_t>(n);
    // Stored without a terminator; readers must go by textOffset and textLength.
    move16(list->text + used, text, n);
    list->textUsed = static_cast<int32_t>(used + n);
}

void LANGLIB_CALL addPause(TokenList* list, int length) {
    if (length <= 0) {
        raise(Fault::PauseOfNoLength, length);
        return;
    }
    appendItem(list, ItemKind::Pause, length);
}

void LANGLIB_CALL setTokenCount(TokenList* list, int count) {
    // The count can only stay or shrink, so stale items beyond it cannot be brought back. The pool
    // units of dropped texts remain in use.
    if (count < 0 || count > list->count) {
        raise(Fault::CountOutsideList, count);
        return;
    }
    list->count = count;
}

int LANGLIB_CALL getToken(TokenList* list, int index) {
    if (!inList(list, index)) {
        raise(Fault::GetTokenOutsideList, index);
        return kTextItemValue;
    }
    const Item& item = list->items[index];
    if (item.kind == ItemKind::Token) return item.value;
    // Both markers are negative and so cannot be mistaken for a token id. The text marker is also
    // the answer for an index outside the list.
    return item.kind == ItemKind::Text ? kTextItemValue : kPauseItemValue;
}

int LANGLIB_CALL getTokenCount(TokenList* list) { return list->count; }

void LANGLIB_CALL setToken(TokenList* list, int index, int tokenId) {
    // The index is checked before the id, so when both are wrong the index is the fault recorded.
    if (!inList(list, index)) {
        raise(Fault::SetTokenOutsideList, index);
        return;
    }
    if (!validToken(tokenId)) {
        raise(Fault::TokenOutsideVocabulary, tokenId);
        return;
    }
    // The whole item is replaced, which also turns a text or pause item into a token.
    list->items[index] = Item{ItemKind::Token, tokenId, 0, 0};
}

void LANGLIB_CALL strCat(LanglibChar* destination, const LanglibChar* source) {
    // The extra unit carries the terminator along. Both lengths are measured before anything
    // moves.
    move16(destination + length16(destination), source, length16(source) + 1);
}

void LANGLIB_CALL strCopy(LanglibChar* destination, const LanglibChar* source) {
    move16(destination, source, length16(source) + 1);
}

unsigned LANGLIB_CALL strLength(const LanglibChar* text) { return static_cast<unsigned>(length16(text)); }

// Appends as much of source as fits; 1 when all of it fitted, 0 when it was cut.
int LANGLIB_CALL strCatBounded(LanglibChar* destination, const LanglibChar* source, unsigned capacity) {
    // Without this, capacity - 1 below would wrap to a huge room.
    if (capacity == 0) return 0;
    size_t used = 0;
    while (used < capacity && destination[used] != 0) ++used;
    if (used >= capacity) return 0;  // not terminated within capacity: leave it alone
    // One unit is held back for the terminator. With capacity 8 and 5 units used, room is 2: a
    // source of 3 gives 2 units, the terminator goes to index 7 and the result is 0.
    const size_t room = capacity - 1 - used;
    const size_t n = length16(source);
    const size_t take = n < room ? n : room;
    move16(destination + used, source, take);
    destination[used + take] = 0;
    return take == n ? 1 : 0;
}

LanglibChar LANGLIB_CALL toUpper(LanglibChar c) { return upperCase(c); }

LanglibChar LANGLIB_CALL toLower(LanglibChar c) { return lowerCase(c); }

void LANGLIB_CALL numberToText(unsigned value, LanglibChar* buffer) {
    char16_t digits[10];
    size_t n = 0;
    // Digits come out lowest first, 405 as 5, 0, 4, and are reversed below. The loop runs at least
    // once so that 0 gives "0"; ten digits hold the largest 32-bit value.
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (size_t i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
    buffer[n] = 0;
}

void LANGLIB_CALL reserved() { raise(Fault::ReservedCalled, 16); }

}  // namespace slots

namespace {
#define HOSTCORE_SLOT(index, name, result, parameters) slots::name,
// Filled from the same slot list that declares the callbacks in the header, so the table's order
// follows that list.
const HostInterface kInterface = {LANGLIB_FOR_EACH_SLOT(HOSTCORE_SLOT)};
#undef HOSTCORE_SLOT
}  // namespace

const HostInterface& hostInterface() { return kInterface; }

// The result points into the table or into scratch, so it lives only as long as they do. It need
// not be terminated: use *length. The table is read without a range check, so id must lie in the
// vocabulary.
const char16_t* tokenPiece(const TokenSource& source, int id, char16_t (&scratch)[kTokenTextCapacity], size_t* length) {
    if (source.table != nullptr) {
        *length = source.table->length(id);
        return source.table->text(id);
    }
    size_t n = 0;
    if (id >= 228 && id <= 253) {
        // Letters are recorded as capitals; show them so.
        scratch[n++] = u' ';
        // For example 230 gives 'A' + 2, shown as " C".
        scratch[n++] = static_cast<char16_t>(u'A' + (id - 228));
    } else {
        // The module appends to what the buffer holds, so it has to start out empty.
        for (char16_t& c : scratch) c = 0;
        if (source.tokenText != nullptr && source.tokenText(scratch, static_cast<unsigned>(id), kTokenTextCapacity)) {
            // Up to the terminator, and never past the buffer, whatever the module wrote.
            while (n < kTokenTextCapacity && scratch[n] != 0) ++n;
        } else {
            // The module gave no text, so the id itself is shown, 405 as " <405>".
            scratch[n++] = u' ';
            scratch[n++] = u'<';
            char16_t digits[12];
            size_t d = 0;
            uint32_t v = static_cast<uint32_t>(id);
            do {
                digits[d++] = static_cast<char16_t>(u'0' + v % 10);
                v /= 10;
            } while (v != 0);
            while (d > 0) scratch[n++] = digits[--d];
            scratch[n++] = u'>';
        }
    }
    *length = n;
    return scratch;
}

namespace {

void loadTexts(TokenTexts* texts, TokenTextFn tokenText, bool shown) {
    // The null table makes tokenPiece ask the module and not the table that is still being filled.
    const TokenSource source{nullptr, tokenText};
    uint32_t at = 0;
    for (int id = 0; id < LANGLIB_TOKEN_COUNT; ++id) {
        texts->start[id] = at;
        char16_t scratch[kTokenTextCapacity];
        size_t n = 0;
        const char16_t* piece = scratch;
        if (shown) {
            piece = tokenPiece(source, id, scratch, &n);
            texts->given[id] = true;
        } else {
            for (char16_t& c : scratch) c = 0;
            // A refused id leaves n at 0, so it takes no units and its start equals the next
            // one's.
            texts->given[id] = tokenText(scratch, static_cast<unsigned>(id), kTokenTextCapacity) != 0;
            while (texts->given[id] && n < kTokenTextCapacity && scratch[n] != 0) ++n;
        }
        // Once the pool is full, texts are cut and later ones become empty: at 16380, a text of 10
        // keeps 4 units.
        if (at + n > TokenTexts::kUnits) n = TokenTexts::kUnits - at;
        for (size_t i = 0; i < n; ++i) texts->units[at + i] = piece[i];
        at += static_cast<uint32_t>(n);
    }
    // The closing entry lets length work for the last id too, as it subtracts start[id] from
    // start[id + 1].
    texts->start[LANGLIB_TOKEN_COUNT] = at;
    texts->loaded = true;
}

}  // namespace

void loadTokenTexts(TokenTexts* texts, TokenTextFn tokenText) { loadTexts(texts, tokenText, true); }

void loadModuleTokenTexts(TokenTexts* texts, TokenTextFn tokenText) { loadTexts(texts, tokenText, false); }

int appendTokenText(const TokenTexts& texts, LanglibChar* text, unsigned tokenId, unsigned capacity) {
    if (tokenId >= LANGLIB_TOKEN_COUNT || !texts.given[tokenId]) return 0;
    size_t used = 0;
    while (used < capacity && text[used] != 0) ++used;
    const size_t n = texts.length(static_cast<int>(tokenId));
    // Equality is refused because the terminator needs a unit: 3 used and 4 new fit a capacity of
    // 8 but not 7. An unterminated text has used equal to capacity and is refused here as well.
    if (used + n >= capacity) return 0;
    move16(text + used, texts.text(static_cast<int>(tokenId)), n);
    text[used + n] = 0;
    return 1;
}

namespace {

// Punctuation is left out so that it joins the word before it without a space.
bool isWordStart(char16_t c) { return c != u' ' && c != u',' && c != u':' && c != u';' && c != u'.'; }

// Appends a piece, with a space before it when it starts a word right after a word; the
// phonetic markers' ESC left out when asked.
void appendPiece(Output* out, const char16_t* piece, size_t n, bool skipEscape) {
    // The text starts at its first visible unit that is not a space.
    size_t first = 0;
    while (first < n && ((skipEscape && piece[first] == kEscape) || (out->length == 0 && piece[first] == u' '))) ++first;
    if (first == n) return;
    // A piece that brings its own leading space or begins with punctuation gets no extra one.
    if (out->length > 0 && out->units[out->length - 1] != u' ' && isWordStart(piece[first])) out->put(u' ');
    for (size_t i = first; i < n;) {
        // Runs without ESC copied at once.
        size_t end = i;
        while (end < n && !(skipEscape && piece[end] == kEscape)) ++end;
        size_t take = end - i;
        // length never exceeds capacity, so the subtraction cannot wrap. After a cut the remaining
        // runs copy nothing.
        if (take > out->capacity - out->length) {
            take = out->capacity - out->length;
            out->cut = true;
        }
        __builtin_memcpy(out->units + out->length, piece + i, take * sizeof(char16_t));
        out->length += take;
        // Steps over the ESC that ended the run, or past the end of the piece.
        i = end + 1;
    }
}

}  // namespace

void renderReadable(const TokenList* list, const TokenSource& tokens, Output* out) {
    out->length = 0;
    out->cut = false;
    // Limits a count beyond the array; a negative one makes the loop do nothing.
    const int count = list->count < kMaxItems ? list->count : kMaxItems;
    for (int i = 0; i < count; ++i) {
        const Item& item = list->items[i];
        switch (item.kind) {
            case ItemKind::Token: {
                // An id outside the vocabulary is left out, as tokenPiece does not check it.
                if (!validToken(item.value)) break;
                char16_t scratch[kTokenTextCapacity];
                size_t n = 0;
                const char16_t* piece = tokenPiece(tokens, item.value, scratch, &n);
                appendPiece(out, piece, n, false);
                break;
            }
            case ItemKind::Text: appendPiece(out, list->text + item.textOffset, item.textLength, true); break;
            // At the very start of the output appendPiece drops the space, leaving just the bar.
            case ItemKind::Pause: appendPiece(out, u" |", 2, false); break;
        }
    }
}

}  // namespace hostcore
