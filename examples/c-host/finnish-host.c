/* A small host of the Finnish language module, in plain C: it loads the module by file
 * name, resolves the eleven exports, binds a callback table with a token list of its own,
 * and prints what the module says and shows for a few records.
 *   finnish-host [path of finnish.so or finnish.dll]   (default: FINNISH_MODULE) */
#include <finnish/langlib.h>
#include <stdio.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
static void *openModule(const char *path) { return (void *)LoadLibraryA(path); }
static void *symbol(void *module, const char *name) {
    FARPROC f = GetProcAddress((HMODULE)module, name);
    void *p;
    memcpy(&p, &f, sizeof p);
    return p;
}
#else
#include <dlfcn.h>
static void *openModule(const char *path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void *symbol(void *module, const char *name) { return dlsym(module, name); }
#endif
#ifndef FINNISH_MODULE
#define FINNISH_MODULE "finnish.so"
#endif

/* The host's token list: its own fields first, the item count at the byte offset where
 * the module reads it, then the items. Text items are copied in. */
enum { ItemToken, ItemText, ItemPause, MaxItems = 64, TextUnits = 240 };
struct TokenList {
    unsigned char hostFields[LANGLIB_TOKEN_LIST_COUNT_OFFSET];
    int32_t count;
    struct { int kind, value; LanglibChar text[TextUnits]; } items[MaxItems];
};
_Static_assert(offsetof(TokenList, count) == LANGLIB_TOKEN_LIST_COUNT_OFFSET, "count at 128");

static LanglibTokenAsTextFn tokenAsText;

static int add(TokenList *l, int kind, int value) {
    if (l->count == MaxItems) return 0;
    l->items[l->count].kind = kind;
    l->items[l->count].value = value;
    l->items[l->count].text[0] = 0;
    return ++l->count;
}
/* Distances under 50 m are not spoken: the maneuver is right here. */
static int isDistanceNegligible(const Distance *d) { return d->unit == UNIT_METRE && d->whole < 50; }
static int isTtsVoice(void) { return 1; }
static int addToken(TokenList *l, int id) { return add(l, ItemToken, id) ? 1 : 0; }
static void addPause(TokenList *l, int length) { add(l, ItemPause, length); }
static unsigned strLength(const LanglibChar *s) { unsigned n = 0; while (s[n]) ++n; return n; }
static int strCatBounded(LanglibChar *d, const LanglibChar *s, unsigned capacity) {
    unsigned n = strLength(d);
    while (*s && n + 1 < capacity) d[n++] = *s++;
    if (n < capacity) d[n] = 0;
    return *s == 0;  /* 1 when the whole source fitted */
}
static void strCat(LanglibChar *d, const LanglibChar *s) { strCatBounded(d, s, 0xFFFFFFFFu); }
static void strCopy(LanglibChar *d, const LanglibChar *s) { d[0] = 0; strCat(d, s); }
static void addText(TokenList *l, const LanglibChar *text) {
    if (add(l, ItemText, -1)) strCatBounded(l->items[l->count - 1].text, text, TextUnits);
}
static void setTokenCount(TokenList *l, int count) { if (count >= 0 && count < l->count) l->count = count; }
static int getToken(TokenList *l, int i) { return l->items[i].kind == ItemToken ? l->items[i].value : -1; }
static int getTokenCount(TokenList *l) { return l->count; }
static void setToken(TokenList *l, int i, int id) { l->items[i].kind = ItemToken; l->items[i].value = id; }
/* ASCII and Latin-1 letters (the Finnish ones among them). */
static LanglibChar toUpper(LanglibChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? (LanglibChar)(c - 32) : c;
}
static LanglibChar toLower(LanglibChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? (LanglibChar)(c + 32) : c;
}
static void numberToText(unsigned value, LanglibChar *buffer) {
    char digits[11];
    int n = snprintf(digits, sizeof digits, "%u", value), i;
    for (i = 0; i <= n; ++i) buffer[i] = (LanglibChar)digits[i];
}
static const HostInterface host = {isDistanceNegligible, isTtsVoice, addToken, addText, addPause,
                                   setTokenCount, getToken, getTokenCount, setToken, strCat, strCopy,
                                   strLength, strCatBounded, toUpper, toLower, numberToText, NULL};

static void printText(const LanglibChar *s) {  /* UTF-16 (BMP) as UTF-8 */
    for (; *s; ++s) {
        unsigned c = *s;
        if (c < 0x80) putchar((int)c);
        else if (c < 0x800) printf("%c%c", 0xC0 | (c >> 6), 0x80 | (c & 0x3F));
        else printf("%c%c%c", 0xE0 | (c >> 12), 0x80 | ((c >> 6) & 0x3F), 0x80 | (c & 0x3F));
    }
}
static void printList(const char *what, int result, const TokenList *l) {
    int i;
    printf("%-9s %d ", what, result);
    for (i = 0; i < l->count; ++i) {
        LanglibChar word[64] = {0};
        if (l->items[i].kind == ItemPause) printf(" |");
        else if (l->items[i].kind == ItemText) {
            if (i == 0) putchar(' ');
            printText(l->items[i].text);
        }
        else if (tokenAsText(word, (unsigned)l->items[i].value, 64)) printText(word);
    }
    printf("\n");
}
/* The display export answers with the line's first character: shown here as 1 or 0. */
static void printLine(const char *what, int result, const LanglibChar *line) {
    printf("%-9s %d  ", what, result != 0);
    printText(line);
    printf("\n");
}
static void copyField(LanglibChar *field, const LanglibChar *text) { while ((*field++ = *text++) != 0) {} }

int main(int argc, char **argv) {
    const char *path = argc > 1 ? argv[1] : FINNISH_MODULE;
    void *module = openModule(path);
    if (!module) { fprintf(stderr, "finnish-host: cannot load %s\n", path); return 1; }
    LanglibInitFn init = symbol(module, "langlib_init");
    LanglibGetGrammarInfoFn grammarInfo = symbol(module, "langlib_getGrammarInfo");
    LanglibIsSpeechFileCompatibleFn fits = symbol(module, "langlib_isSpeechFileCompatible");
    LanglibCharacterAsTokensFn characterAsTokens = symbol(module, "langlib_characterAsTokens");
    LanglibGuideInstructionsAsTokensFn speak = symbol(module, "langlib_guideInstructionsAsTokens");
    LanglibTrafficInstructionAsTokensFn traffic = symbol(module, "langlib_trafficInstructionAsTokens");
    LanglibSafetyAlertAsTokensFn alert = symbol(module, "langlib_safetyAlertAsTokens");
    LanglibGuideInstructionsAsTextFn show = symbol(module, "langlib_guideInstructionsAsText");
    LanglibPhraseAsTextFn phrase = symbol(module, "langlib_phraseAsText");
    LanglibCountryNameAsTextFn country = symbol(module, "langlib_countryNameAsText");
    tokenAsText = symbol(module, "langlib_tokenAsText");
    if (!init || !grammarInfo || !fits || !tokenAsText || !characterAsTokens || !speak || !traffic ||
        !alert || !show || !phrase || !country) {
        fprintf(stderr, "finnish-host: %s lacks an export\n", path);
        return 1;
    }
    GrammarInfo grammar;
    grammarInfo(&grammar);
    printf("grammar %u revision %u, speech file %u\n", (unsigned)grammar.grammarId,
           (unsigned)grammar.grammarRevision, (unsigned)grammar.speechFileId);
    /* A real host checks the id of its own speech file here. */
    if (!fits(LANGLIB_SPEECH_FILE_ID, (int)grammar.grammarId) || !init(&host)) return 1;

    static TokenList list;
    static GuideInstruction route[2];  /* zero: no flags, empty texts */
    LanglibChar line[128];
    const LanglibChar *none = u"";
    int i;
    for (i = 0; i < 2; ++i) route[i].landmark.name = route[i].landmark.label = none;
    route[0].instructionType = INSTRUCTION_TURN;  /* turn right in 300 m onto Hameentie */
    route[0].turnKind = TURN_TURN;
    route[0].direction = DIRECTION_RIGHT;
    route[0].distance.unit = UNIT_METRE;
    route[0].distance.whole = 300;
    copyField(route[0].streetName, u"Hämeentie");
    route[1].instructionType = INSTRUCTION_EXIT;  /* then the second exit of the roundabout */
    route[1].ordinal = 2;
    route[1].flags = FLAG_ROUNDABOUT;
    printList("guidance", speak(&list, route, 2), &list);
    printLine("display", show(route, 2, line, 128), line);

    TrafficInstruction jam = {4, CHANGE_REPORT, 0, 1, {0, 0}, {FORMAT_WHOLE, UNIT_METRE, 0, 0, 0}};
    list.count = 0;
    printList("traffic", traffic(&list, &jam), &list);
    static SafetyAlert camera;
    camera.distance.unit = UNIT_KILOMETRE;
    camera.distance.whole = 2;
    copyField(camera.alertText, u"Nopeusvalvonta");
    list.count = 0;
    printList("alert", alert(&list, &camera), &list);
    list.count = 0;
    printList("letters", characterAsTokens(&list, 'E') + characterAsTokens(&list, '4'), &list);

    const LanglibChar *place = u"Kotka";
    Phrase nearKotka = {PHRASE_NEAR, 0, &place};
    printLine("phrase", phrase(&nearKotka, line, 128), line);
    printLine("country", country(246, line, 128), line);
    return 0;
}
