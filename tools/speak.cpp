/*
 * Each request is handed to the module export for its kind, and the answer is copied into an
 * Outcome of plain strings and numbers. All runs share one token list, emptied as a run starts, so
 * nothing in an Outcome may point into it. g_current names the request for both ways a fault is
 * reported: the signal handler, which ends the process with status 3, and the ModuleFault thrown
 * for a text without a terminator. The handler works only once installFaultReport has been called,
 * so that call belongs before the first run.
 */
#include "speak.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "speech_text.h"
#include "substitute_host.h"

namespace say {
namespace {

// The request being run, for the fault report; plain storage a signal handler may read.
char g_current[512] = "";

// The text is put together here, before the module is called, so that the signal handler has
// nothing to allocate or format.
void setCurrent(const std::string& where, const char* kind) {
    std::string text = std::string(kind) + " request at " + where;
    std::strncpy(g_current, text.c_str(), sizeof g_current - 1);
    // strncpy adds no terminator when the text fills the space: a text of 600 bytes is cut to 511,
    // and this line ends it.
    g_current[sizeof g_current - 1] = 0;
}

// Keeps to write, strlen and _exit, because a signal may arrive while the heap or stdio is half
// changed. _exit runs no destructors or exit handlers, which could touch the same damaged state.
void reportFault(int) {
    const char* head = "finnish-say: the module misbehaved while running the ";
    const char* tail = " (the substitute host's reason is on the line above); this is a fault in the module\n";
    ssize_t ignored = write(STDERR_FILENO, head, std::strlen(head));
    ignored = write(STDERR_FILENO, g_current, std::strlen(g_current));
    ignored = write(STDERR_FILENO, tail, std::strlen(tail));
    (void)ignored;
    _exit(3);
}

// The text up to its terminator; none within capacity is a fault of the module.
std::u16string terminated(const LanglibChar* text, size_t capacity, const char* what) {
    // With a capacity of 128 the last place a terminator may stand is index 127, giving 127
    // characters. Nothing at or past the capacity is read.
    for (size_t n = 0; n < capacity; ++n) {
        if (text[n] == 0) return std::u16string(text, n);
    }
    // run resets g_current only when it returns normally, so it still names the failing request
    // here.
    throw ModuleFault(std::string("the module left ") + what + " without a terminator within its " +
                      std::to_string(capacity) + " characters, while running the " + g_current);
}

// Gives an empty text when the module answers 0 for the id, and also when the token's text is
// nothing but spaces.
std::string tokenText(const Module& module, int id) {
    constexpr size_t kCapacity = 128;
    LanglibChar buffer[kCapacity] = {0};
    if (!module.tokenAsText(buffer, static_cast<unsigned>(id), kCapacity)) return std::string();
    std::u16string text = terminated(buffer, kCapacity, "a token's text");
    const size_t start = text.find_first_not_of(u' ');
    return subhost::toUtf8(start == std::u16string::npos ? std::u16string() : text.substr(start));
}

// The list is emptied by the next run, so everything wanted from it is copied here. The items are
// kept even when result is 0, leaving the caller to judge the two together.
void keepSpoken(const Module& module, const TokenList* list, int result, Outcome& out) {
    out.hasSpoken = true;
    out.spokenResult = result;
    out.spoken = subhost::renderFinnish(list, module.tokenAsText);
    out.speech = subhost::renderSpeakable(list, module.tokenAsText);
    out.ids = subhost::describeItems(list, module.tokenAsText);
    for (int i = 0; i < list->count; ++i) {
        const subhost::Item& item = list->items[i];
        // Only the fields that belong to the item's kind are filled below; the others stay 0 or
        // empty.
        SpokenItem s{SpokenItem::Token, 0, std::string(), 0};
        switch (item.kind) {
            case subhost::ItemKind::Token:
                s.id = item.value;
                s.text = tokenText(module, item.value);
                break;
            case subhost::ItemKind::Text:
                s.kind = SpokenItem::Text;
                s.text = subhost::toUtf8(subhost::itemText(list, i));
                break;
            case subhost::ItemKind::Pause:
                s.kind = SpokenItem::Pause;
                s.length = item.value;
                break;
        }
        out.items.push_back(s);
    }
}

// A text is read whatever the result says. This works because run zeroes the buffer first, so an
// export that wrote nothing yields an empty line, not a missing terminator.
void keepDisplay(const LanglibChar* text, size_t capacity, int result, Outcome& out) {
    out.hasDisplay = true;
    out.displayResult = result;
    out.display = subhost::toUtf8(terminated(text, capacity, "the display text"));
}

}  // namespace

// The zeroed structure means an empty signal mask and no flags, which selects the one-argument
// form of handler. SIGABRT covers the substitute host's abort, the other three a crash in the
// module itself.
void installFaultReport() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = reportFault;
    sigaction(SIGABRT, &action, nullptr);
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
    sigaction(SIGFPE, &action, nullptr);
}

Outcome run(const Module& module, const Request& request) {
    setCurrent(request.where, kindName(request.kind));
    Outcome out;
    // Made on the first call and reused after that; without the clearing below, the last request's
    // items would be spoken again.
    static std::unique_ptr<TokenList> list = subhost::newList();
    subhost::clearList(list.get());
    LanglibChar text[kDisplayCapacity];
    std::memset(text, 0, sizeof text);
    switch (request.kind) {
        // The one kind that fills both halves of the Outcome: the same records go to the spoken
        // export and then to the display export, which takes the count as an int.
        case Kind::Guidance: {
            const auto count = static_cast<unsigned>(request.guidance.size());
            const int spoken = module.guideInstructionsAsTokens(list.get(), request.guidance.data(), count);
            keepSpoken(module, list.get(), spoken, out);
            const int shown = module.guideInstructionsAsText(request.guidance.data(), static_cast<int>(count), text,
                                                             kDisplayCapacity);
            keepDisplay(text, kDisplayCapacity, shown, out);
            break;
        }
        case Kind::Traffic:
            keepSpoken(module, list.get(), module.trafficInstructionAsTokens(list.get(), &request.traffic), out);
            break;
        case Kind::Alert:
            keepSpoken(module, list.get(), module.safetyAlertAsTokens(list.get(), &request.alert), out);
            break;
        case Kind::Phrase: {
            // The request is const and nameRef takes the address of a pointer, so a copy is
            // completed here. Both name and the string it points into outlive the call.
            Phrase phrase = request.phrase;
            const LanglibChar* name = request.phraseName.c_str();
            phrase.nameRef = &name;
            keepDisplay(text, kDisplayCapacity, module.phraseAsText(&phrase, text, kDisplayCapacity), out);
            break;
        }
        case Kind::Country:
            keepDisplay(text, kDisplayCapacity, module.countryNameAsText(request.country, text, kDisplayCapacity),
                        out);
            break;
        case Kind::Token: {
            const int result = module.tokenAsText(text, request.token, kDisplayCapacity);
            // Token texts begin with the space that joins them.
            size_t start = 0;
            while (start < kDisplayCapacity && text[start] == u' ') ++start;
            // The capacity shrinks by the spaces skipped: after one space the search starts at
            // text + 1 with one character less, so it still ends at the buffer's end.
            keepDisplay(text + start, kDisplayCapacity - start, result, out);
            break;
        }
        case Kind::Characters: {
            // A single 0 turns the result to 0 for good, yet the remaining characters are still
            // sent. No characters at all gives 1 and an empty list.
            int result = 1;
            for (char16_t c : request.characters) result &= module.characterAsTokens(list.get(), c);
            keepSpoken(module, list.get(), result, out);
            break;
        }
    }
    setCurrent("(none)", "no");
    return out;
}

}  // namespace say
