/*
 * finnish/langlib.h - the Finnish language module of a voice-guidance host.
 *
 * The host loads the module ("finnish.dll" on the device, "finnish.so" on Linux),
 * binds its callback table with langlib_init and then asks for spoken utterances
 * (token items appended to its own TokenList through the callbacks) or display
 * lines (written into a buffer of the host's).
 *
 * Threads: after langlib_init the exports keep no state and read none but the bound
 * callback table; they write only into the list or buffer they are given. A host may
 * therefore call them from several threads at once, each thread with lists and buffers
 * of its own (and callbacks that are safe to call so). Binding again with langlib_init
 * while any export is running is not safe.
 *
 * Strings are zero-terminated UTF-16 texts of 16-bit code units (LanglibChar);
 * lengths and capacities count code units, capacities include the terminator.
 * The longest texts the module writes, terminator not counted: a free-text item of its
 * own 239 units (a safety alert's text is handed on as the record holds it); a token
 * text 37 (langlib_tokenAsText); a display line, from record fields within their sizes,
 * 702, so that a buffer of 703 units holds every line whole; a country name 22; a location
 * phrase its relation word of at most 28 units and the place name.
 *
 * Record layout: the records are laid out for the 32-bit target. On an ILP32 build
 * every record size and field offset equals the module's contract and is checked
 * below by static assertions. On a 64-bit host the pointer fields (HostInterface
 * slots, Landmark.name, Landmark.label, Phrase.nameRef) widen to 8 bytes with their
 * natural alignment, so Landmark grows to 32 bytes and every GuideInstruction field
 * after it moves by 12 bytes (record size 3632). Host and module must be built for
 * the same pointer size.
 *
 * Valid C (C99 with <uchar.h>, or C11) and C++.
 */
#ifndef FINNISH_LANGLIB_H
#define FINNISH_LANGLIB_H

/* The release of this module and of its header, the version of its packages. Unrelated
 * to the grammar and speech-file numbers below, which name the vocabulary a speech file
 * must hold and change only with the vocabulary. */
#define LANGLIB_VERSION_MAJOR 1
#define LANGLIB_VERSION_MINOR 0
#define LANGLIB_VERSION_PATCH 0
#define LANGLIB_VERSION_STRING "1.0.0"

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define LANGLIB_EXTERN_C extern "C"
typedef char16_t LanglibChar;
#else
#define LANGLIB_EXTERN_C
#include <uchar.h>
typedef char16_t LanglibChar;
#endif

/* The platform's standard calling convention. */
#if defined(_WIN32) && !defined(_WIN64) && defined(_M_IX86)
#define LANGLIB_CALL __cdecl
#else
#define LANGLIB_CALL
#endif

#if defined(_WIN32)
#define LANGLIB_EXPORT /* exported by name through the module-definition file */
#else
#define LANGLIB_EXPORT __attribute__((visibility("default")))
#endif

#define LANGLIB_API LANGLIB_EXTERN_C LANGLIB_EXPORT

/* ---------------------------------------------------------------------------
 * Host side: the token list and the callback table
 * ------------------------------------------------------------------------- */

/* The host's token list. Opaque to the module, except that the host keeps its
 * current item count, a signed 32-bit integer equal to what getTokenCount returns,
 * at this byte offset of the structure. */
typedef struct TokenList TokenList;
#define LANGLIB_TOKEN_LIST_COUNT_OFFSET 128

/* Token ids index the module's vocabulary of recorded words: ids 0 to 405, the
 * recordings of the host's speech file in the numbering of grammar 9 (see GrammarInfo).
 * langlib_tokenAsText gives the text of each. */
#define LANGLIB_TOKEN_COUNT 406

struct Distance;

typedef struct HostInterface {
    /* 0: nonzero when the distance is not to be spoken (the maneuver is immediate) */
    int (LANGLIB_CALL *isDistanceNegligible)(const struct Distance* distance);
    /* 1: nonzero when the current voice is a text-to-speech voice */
    int (LANGLIB_CALL *isTtsVoice)(void);
    /* 2: append one token item (id 0 to 405). The result is passed on only as the result
     * of a fixed announcement of langlib_guideInstructionsAsTokens. */
    int (LANGLIB_CALL *addToken)(TokenList* list, int tokenId);
    /* 3: append one free-text item; the host copies the text before returning */
    void (LANGLIB_CALL *addText)(TokenList* list, const LanglibChar* text);
    /* 4: append a pause item of the given length */
    void (LANGLIB_CALL *addPause)(TokenList* list, int length);
    /* 5: cut the list to its first count items (not called by this module) */
    void (LANGLIB_CALL *setTokenCount)(TokenList* list, int count);
    /* 6: the token id of the item at index, negative for any other kind of item */
    int (LANGLIB_CALL *getToken)(TokenList* list, int index);
    /* 7: the number of items in the list */
    int (LANGLIB_CALL *getTokenCount)(TokenList* list);
    /* 8: replace the item at index by a token item */
    void (LANGLIB_CALL *setToken)(TokenList* list, int index, int tokenId);
    /* 9: unbounded append (not called by this module) */
    void (LANGLIB_CALL *strCat)(LanglibChar* destination, const LanglibChar* source);
    /* 10: unbounded copy */
    void (LANGLIB_CALL *strCopy)(LanglibChar* destination, const LanglibChar* source);
    /* 11: length in code units */
    unsigned (LANGLIB_CALL *strLength)(const LanglibChar* text);
    /* 12: append that never lets destination grow past capacity units, terminator included.
     * Every display text is written through it, so it alone keeps the caller's buffer
     * bound. Cutting or refusing a source that does not fit is the host's choice. Its
     * result is the host's to define (for instance 1 when all of source fitted, 0 when it
     * was cut): the module never looks at it, and passes it on unchanged only as the result
     * of langlib_guideInstructionsAsText for type 7. */
    int (LANGLIB_CALL *strCatBounded)(LanglibChar* destination, const LanglibChar* source,
                                      unsigned capacity);
    /* 13, 14: case mappings of one code unit. toUpper capitalises the first letter of a
     * display line, which may be the first letter of a street, signpost or destination name,
     * and the letters of road numbers and compass suffixes; so it must map at least a to z
     * and the Finnish and Swedish letters (U+00E4 to U+00C4, U+00F6 to U+00D6, U+00E5 to
     * U+00C5), and should map every lower-case letter of the names it holds. A C-locale
     * towupper leaves these letters lower case. toLower is asked only for the letters of the
     * tokens B to Z and must map A to Z. Both return any other unit unchanged. */
    LanglibChar (LANGLIB_CALL *toUpper)(LanglibChar c);
    LanglibChar (LANGLIB_CALL *toLower)(LanglibChar c);
    /* 15: decimal text of value into a buffer of 11 code units, zero-terminated */
    void (LANGLIB_CALL *numberToText)(unsigned value, LanglibChar* buffer);
    /* 16: never called; may be null */
    void (LANGLIB_CALL *reserved)(void);
} HostInterface;

/* ---------------------------------------------------------------------------
 * Grammar information
 * ------------------------------------------------------------------------- */

typedef struct GrammarInfo {
    uint32_t grammarId;       /* 9 */
    uint16_t grammarRevision; /* 106 */
    uint16_t speechFileId;    /* 15921 */
    uint32_t reserved;        /* 0 */
} GrammarInfo;

#define LANGLIB_GRAMMAR_ID 9
#define LANGLIB_GRAMMAR_REVISION 106
#define LANGLIB_SPEECH_FILE_ID 15921

/* ---------------------------------------------------------------------------
 * Distances
 * ------------------------------------------------------------------------- */

typedef struct Distance {
    uint32_t format;   /* FORMAT_* */
    uint32_t unit;     /* UNIT_* */
    uint32_t whole;    /* whole count in unit */
    uint32_t decimal;  /* FORMAT_DECIMAL: the digit after the decimal comma, 0 = none */
    uint32_t fraction; /* FORMAT_MILE_FRACTION: FRACTION_* */
} Distance;

#define FORMAT_WHOLE 0u
#define FORMAT_DECIMAL 1u
#define FORMAT_MILE_FRACTION 2u

#define UNIT_KILOMETRE 0u
#define UNIT_METRE 1u
#define UNIT_MILE 2u
#define UNIT_YARD 3u
#define UNIT_FOOT 4u

#define FRACTION_EIGHTH 1u
#define FRACTION_QUARTER 2u
#define FRACTION_THIRD 3u
#define FRACTION_HALF 4u
#define FRACTION_TWO_THIRDS 5u
#define FRACTION_THREE_QUARTERS 6u

/* Grammatical form of numbers and distances */
#define FORM_NOMINATIVE 1u
#define FORM_FRACTION_GENITIVE 2u
#define FORM_GENITIVE 3u

/* ---------------------------------------------------------------------------
 * Guidance instructions
 * ------------------------------------------------------------------------- */

/* Landmark.category: the host's point-of-interest category code. The codes that are
 * spoken, with the place they name:
 *     2 petrol station     4 parking garage    5 hotel or motel     6 restaurant
 *     8 museum            13 police station   16 pharmacy          18 bank
 *    39 school            46 railway station  52 fire station      58 shop
 *    59 park              71 cafe or pub      82 church (4138 too) 84 car dealer
 *    85 golf course     4139 mosque         4140 synagogue
 * 0 (no category) and any other code say nothing for the landmark. A landmark is
 * spoken only by a text-to-speech voice, when FLAG_LANDMARK is set and name is not
 * empty: label (if any), the category word and "before", "at" or "after" in Finnish. */

typedef struct Landmark {
    uint32_t reserved;        /* not read */
    uint32_t position;        /* 0 after the landmark, 1 before it, any other value at it */
    const LanglibChar* name;  /* must be non-empty for a reference to be spoken; never null */
    uint32_t category;        /* the host's category code, 0 = none */
    const LanglibChar* label; /* spoken before the category word when non-empty; never null */
} Landmark;

#define LANGLIB_ROAD_NUMBER_CAPACITY 272
#define LANGLIB_ROAD_DIRECTION_CAPACITY 72
#define LANGLIB_EXIT_NUMBER_CAPACITY 272
#define LANGLIB_STREET_NAME_CAPACITY 72
#define LANGLIB_STREET_NAME_PHONETIC_CAPACITY 200
#define LANGLIB_DESTINATION_NAME_CAPACITY 128
#define LANGLIB_DESTINATION_NAME_PHONETIC_CAPACITY 200
#define LANGLIB_SIGNPOST_TEXT_CAPACITY 72
#define LANGLIB_SIGNPOST_TEXT_PHONETIC_CAPACITY 472

/* Every text field is read up to its terminator or to its last unit, whichever comes
 * first: a field filled to its size without a terminator is read as if one followed it.
 * (Texts handed on to the host's callbacks are read by the host, up to their terminator.)
 *
 * Road and exit numbers are spoken from their text: an optional '#', letters, the first
 * run of digits, a sub-number after '.' or '"', and the first letter after the number, up
 * to a '/' or U+0001. Of a run of digits only the leading digits whose value fits a
 * signed 32-bit integer are spoken: the whole run up to 2147483647 (ten digits), else its
 * first nine digits (2147483648 is spoken as 214748364, twelve nines as nine nines); the
 * rest of the run is not spoken, although the display line shows the field whole. A road
 * number of 1 to 1000 or whole thousands is spoken as a cardinal, any other digit by digit;
 * an exit number as a cardinal, digit by digit from a million up. */

typedef struct GuideInstruction {
    uint32_t instructionType; /* 0 continue ... 26 volume changed */
    uint32_t subType;         /* type 7: 1 check your direction, else U-turn when possible */
    int32_t turnKind;         /* 1 bear, 2 turn, 3 sharp, 4 straight on, 5 keep */
    uint8_t reserved0[8];
    int16_t ordinal;          /* 1..10 the n-th, 0 none given, -1 the next one */
    uint8_t reserved1[2];
    int32_t direction;        /* 1 left, 2 straight on/middle, 3 right, 4 current road, 5..12 compass */
    Distance distance;
    int16_t featureOrdinal;   /* ordinal of the roundabout or road feature, 0 none */
    uint8_t reserved2[2];
    uint32_t flags;           /* FLAG_* */
    Landmark landmark;
    uint8_t reserved3[8];
    uint32_t laneSide;        /* 1 left, 2 middle, 3 right */
    int32_t laneNumber;
    int32_t laneCount;
    LanglibChar roadNumber[LANGLIB_ROAD_NUMBER_CAPACITY];
    LanglibChar roadDirection[LANGLIB_ROAD_DIRECTION_CAPACITY];
    LanglibChar exitNumber[LANGLIB_EXIT_NUMBER_CAPACITY];
    LanglibChar streetName[LANGLIB_STREET_NAME_CAPACITY];
    LanglibChar streetNamePhonetic[LANGLIB_STREET_NAME_PHONETIC_CAPACITY];
    uint32_t destinationNumber; /* 0 none */
    LanglibChar destinationName[LANGLIB_DESTINATION_NAME_CAPACITY];
    LanglibChar destinationNamePhonetic[LANGLIB_DESTINATION_NAME_PHONETIC_CAPACITY];
    LanglibChar signpostText[LANGLIB_SIGNPOST_TEXT_CAPACITY];
    LanglibChar signpostTextPhonetic[LANGLIB_SIGNPOST_TEXT_PHONETIC_CAPACITY];
} GuideInstruction;

#define FLAG_MOTORWAY 0x1u
#define FLAG_FERRY 0x2u
#define FLAG_PRIVATE_ROAD 0x4u
#define FLAG_UNPAVED_ROAD 0x8u
#define FLAG_TOLL_ROAD 0x10u
#define FLAG_BRIDGE 0x20u
#define FLAG_TUNNEL 0x40u
#define FLAG_TRAFFIC_LIGHTS 0x80u
#define FLAG_ROUNDABOUT 0x100u
#define FLAG_TOLL_STATION 0x200u
#define FLAG_PETROL_STATION 0x400u
#define FLAG_PARKING 0x800u
#define FLAG_CITY_CENTRE 0x1000u
#define FLAG_AIRPORT 0x2000u
#define FLAG_MOTORWAY_ENTRANCE 0x4000u
#define FLAG_END_OF_ROAD 0x8000u
#define FLAG_LANDMARK 0x10000u
#define FLAG_LANE_GUIDANCE 0x2000000u
#define FLAG_SPEAK_DISTANCE 0x4000000u
#define FLAG_NO_NAME_COMMA 0x20000000u

/* Road features at a junction: traffic lights to end of road. */
#define JUNCTION_FEATURE_MASK 0xFF80u

/* instructionType */
#define INSTRUCTION_CONTINUE 0u
#define INSTRUCTION_HEADING 1u
#define INSTRUCTION_NAMES_ONLY 2u
#define INSTRUCTION_TURN 3u
#define INSTRUCTION_EXIT 4u
#define INSTRUCTION_EXIT_WITH_LANES 5u
#define INSTRUCTION_U_TURN 6u
#define INSTRUCTION_ANNOUNCEMENT 7u /* subType 1: check your direction, else U-turn when possible */
#define INSTRUCTION_ARRIVE 8u
#define INSTRUCTION_ARRIVE_INTERMEDIATE 9u
#define INSTRUCTION_ARRIVE_FINAL 10u
#define INSTRUCTION_NAMES_ONLY_11 11u
#define INSTRUCTION_ENTER 12u
#define INSTRUCTION_MERGE 13u
#define INSTRUCTION_BEAR 14u
#define INSTRUCTION_LANE 15u
#define INSTRUCTION_FOLLOW_SIGNS 16u
#define INSTRUCTION_APPROACHING 17u
#define INSTRUCTION_NAMES_ONLY_18 18u
#define INSTRUCTION_ROUTE_JOINS 19u
#define INSTRUCTION_GPS_LOST 20u
#define INSTRUCTION_CALCULATING 21u
#define INSTRUCTION_RECALCULATING 22u
#define INSTRUCTION_SPEED_LIMIT 23u
#define INSTRUCTION_ROUTE_CHANGED 24u
#define INSTRUCTION_PRESS_OK 25u
#define INSTRUCTION_VOLUME_CHANGED 26u

/* turnKind */
#define TURN_BEAR 1
#define TURN_TURN 2
#define TURN_SHARP 3
#define TURN_STRAIGHT_ON 4
#define TURN_KEEP 5

/* direction */
#define DIRECTION_LEFT 1
#define DIRECTION_STRAIGHT 2 /* for a lane choice: the middle lane */
#define DIRECTION_RIGHT 3
#define DIRECTION_CURRENT_ROAD 4
#define DIRECTION_NORTH 5
#define DIRECTION_SOUTH 6
#define DIRECTION_EAST 7
#define DIRECTION_WEST 8
#define DIRECTION_NORTH_EAST 9
#define DIRECTION_NORTH_WEST 10
#define DIRECTION_SOUTH_EAST 11
#define DIRECTION_SOUTH_WEST 12

/* laneSide */
#define LANE_SIDE_LEFT 1u
#define LANE_SIDE_MIDDLE 2u
#define LANE_SIDE_RIGHT 3u

/* Landmark.position */
#define LANDMARK_AFTER 0u
#define LANDMARK_BEFORE 1u
#define LANDMARK_AT 2u

/* ---------------------------------------------------------------------------
 * Traffic reports and safety alerts
 * ------------------------------------------------------------------------- */

/* TrafficInstruction.changeKind */
#define CHANGE_REPORT 0u
#define CHANGE_ROUTE_CHANGED 1u
#define CHANGE_CLEARED 2u
#define CHANGE_EASED 3u
#define CHANGE_WORSENED 4u
#define CHANGE_CHANGED 5u

/* TrafficInstruction.trafficType: the host's class of the traffic event, which picks the
 * noun that names it. The module defines no names for these codes; their meaning:
 *   0  congestion, which eases by improving       4  traffic jam
 *   1  improved traffic ("the traffic situation has improved")
 *   2  congestion, which eases by decreasing      5  traffic situation
 *   3  queueing                                   6  traffic incident, eases by improving
 *                                                 7  traffic incident, eases by decreasing
 * "Eases" and "worsens" are CHANGE_EASED and CHANGE_WORSENED. Any other value speaks no
 * noun; the rest of the report (opening, place, closing) is still spoken. */

typedef struct TrafficInstruction {
    uint32_t trafficType; /* 0..7, above */
    uint32_t changeKind;  /* 0 report, 1 route changed, 2 cleared, 3 eased, 4 worsened, 5 changed */
    uint8_t reserved0;
    uint8_t onRoute;      /* nonzero: on the route, spoken instead of a distance */
    uint8_t reserved1[2];
    Distance distance;
} TrafficInstruction;

/* The alert text is held in the record; the module reads it up to its terminator. */
#define LANGLIB_ALERT_TEXT_CAPACITY 256

typedef struct SafetyAlert {
    uint8_t reserved[12];
    Distance distance;
    LanglibChar alertText[LANGLIB_ALERT_TEXT_CAPACITY];
} SafetyAlert;

/* ---------------------------------------------------------------------------
 * Location phrases
 * ------------------------------------------------------------------------- */

typedef struct Phrase {
    uint32_t phraseType;                /* PHRASE_* */
    uint32_t param;                     /* the host's; not used by the module */
    const LanglibChar* const* nameRef;  /* address of the address of the place name */
} Phrase;

/* Phrase.phraseType: the relation of a place to the route, written in Finnish before
 * the place name (*nameRef) exactly as the host stores it. Only PHRASE_AT begins with a
 * capital letter; nothing else is changed in case. */
#define PHRASE_AT 0u                 /* at the place */
#define PHRASE_THROUGH 1u            /* through the place */
#define PHRASE_NEAR 2u               /* near the place */
#define PHRASE_NEAR_OR_AT 3u         /* near or at */
#define PHRASE_NEAR_OR_THROUGH 4u    /* near or through */
#define PHRASE_THROUGH_OR_NEAR 5u    /* through or near */
#define PHRASE_NEAR_THROUGH_OR_AT 6u /* near, through or at */
#define PHRASE_SEPARATOR 7u          /* the text "," alone; nameRef is not read */

/* ---------------------------------------------------------------------------
 * The eleven exports
 *
 * What holds for all of them:
 * - Every pointer is the caller's and is borrowed for the call only: no export keeps one
 *   after it returns (langlib_init copies the table it is given). Records are only read.
 *   No pointer is tested for null, except the table of langlib_init.
 * - langlib_getGrammarInfo and langlib_isSpeechFileCompatible work at any time. Every
 *   other export needs the host's table: until langlib_init has bound one it returns 0,
 *   calls no slot and writes nothing, not even a terminator.
 * - Spoken output is appended to the caller's TokenList through the slots; a list is
 *   never cleared. Hand each utterance an empty list: the closing step of the guidance
 *   and traffic exports may replace the last token item of the whole list, which is one
 *   from before the call when the call itself appended no token.
 * - Display text goes into the caller's buffer of capacity code units (terminator
 *   included). Every text export but langlib_tokenAsText first empties it (text[0] = 0),
 *   then append every piece with strCatBounded and this capacity, so the text stays
 *   within capacity as long as the host's strCatBounded does; a text that does not fit
 *   is cut (or a piece refused) where that callback decides, and no result says so.
 *   A capacity of 0 leaves the buffer untouched and gives 0.
 * - A code outside its table (instruction type, turn kind, direction, traffic type, ...)
 *   is no error: nothing is said or written for it, and the rest is.
 * - Results are 1 for something produced and 0 for nothing produced or an argument
 *   refused, except where an export says otherwise.
 * ------------------------------------------------------------------------- */

/* The eleven exports, one row each: X(name, typedef, result, (parameters)), the export
 * being langlib_<name>. This list is the module's boundary: the typedefs below, the
 * Windows module-definition file, the ELF version script, the export checks and the
 * loaders of hosts that resolve the exports by name are all made from it. Each row
 * repeats the declaration further down, where the export is documented, and the two are
 * checked to agree.
 * A host expands the list with a macro of its own, for instance a struct of pointers:
 *     #define MY_MEMBER(name, type, result, parameters) type name;
 *     struct MyExports { LANGLIB_FOR_EACH_EXPORT(MY_MEMBER) };
 * and, resolving by name, "langlib_" #name. */
#define LANGLIB_FOR_EACH_EXPORT(X)                                                             \
    X(init, LanglibInitFn, int, (const HostInterface* host))                                   \
    X(getGrammarInfo, LanglibGetGrammarInfoFn, GrammarInfo*, (GrammarInfo* info))              \
    X(isSpeechFileCompatible, LanglibIsSpeechFileCompatibleFn, int,                            \
      (int speechFileId, int grammarId))                                                       \
    X(tokenAsText, LanglibTokenAsTextFn, int,                                                  \
      (LanglibChar* text, unsigned tokenId, unsigned capacity))                                \
    X(characterAsTokens, LanglibCharacterAsTokensFn, int,                                      \
      (TokenList* list, unsigned character))                                                   \
    X(guideInstructionsAsTokens, LanglibGuideInstructionsAsTokensFn, int,                      \
      (TokenList* list, const GuideInstruction* instructions, unsigned count))                 \
    X(trafficInstructionAsTokens, LanglibTrafficInstructionAsTokensFn, int,                    \
      (TokenList* list, const TrafficInstruction* traffic))                                    \
    X(safetyAlertAsTokens, LanglibSafetyAlertAsTokensFn, int,                                  \
      (TokenList* list, const SafetyAlert* alert))                                             \
    X(guideInstructionsAsText, LanglibGuideInstructionsAsTextFn, int,                          \
      (const GuideInstruction* instructions, int count, LanglibChar* text, unsigned capacity)) \
    X(phraseAsText, LanglibPhraseAsTextFn, int,                                                \
      (const Phrase* phrase, LanglibChar* text, unsigned capacity))                            \
    X(countryNameAsText, LanglibCountryNameAsTextFn, int,                                      \
      (int countryCode, LanglibChar* text, unsigned capacity))

/* Each export's typedef, the type of its address, for hosts that resolve the exports by
 * name (dlsym, GetProcAddress): LanglibInitFn, LanglibGetGrammarInfoFn, ... */
#define LANGLIB_EXPORT_TYPEDEF_(name, type, result, parameters) \
    typedef result(LANGLIB_CALL* type) parameters;
LANGLIB_FOR_EACH_EXPORT(LANGLIB_EXPORT_TYPEDEF_)
#undef LANGLIB_EXPORT_TYPEDEF_

/* Binds the host's callback table. The 17 slots are copied, so the host may change or
 * free its own table afterwards; calling again replaces the earlier binding. Calls no
 * slot. Result: 1 when bound; 0 for a null table or a table whose addToken is null, either
 * of which leaves an earlier binding (or the unbound state) as it was. The module checks
 * no other slot: every slot but setTokenCount, strCat and reserved must be a valid function. */
LANGLIB_API int LANGLIB_CALL langlib_init(const HostInterface* host);

/* Writes the module's grammar information into *info (all 12 bytes, reserved included)
 * and returns info. Needs no binding and calls no slot. */
LANGLIB_API GrammarInfo* LANGLIB_CALL langlib_getGrammarInfo(GrammarInfo* info);

/* 1 when a speech file with this id, recorded for this grammar, fits the module's
 * vocabulary (speechFileId LANGLIB_SPEECH_FILE_ID and grammarId LANGLIB_GRAMMAR_ID),
 * else 0. Mind the order: the file id comes first, unlike the fields of GrammarInfo.
 * Needs no binding and calls no slot. */
LANGLIB_API int LANGLIB_CALL langlib_isSpeechFileCompatible(int speechFileId, int grammarId);

/* Appends the text of token tokenId (0 to 405) to the text already in text; it does not
 * empty the buffer, so pass an empty string for one token alone. Every token text begins
 * with one space (" nolla"). The token is appended whole or not at all: it needs
 * strLength(text) + its own length < capacity. The letter tokens B to Z are written in
 * lower case (toLower on the appended units only); A keeps its capital.
 * Result: 1 when appended; 0 for an id above 405, a token that does not fit, or an
 * unbound module, with text unchanged. Slots: strLength, strCatBounded, toLower. */
LANGLIB_API int LANGLIB_CALL langlib_tokenAsText(LanglibChar* text, unsigned tokenId,
                                                 unsigned capacity);

/* Appends the one token that reads character aloud: a digit 0-9 its number word (ids 0
 * to 9), an ASCII letter of either case its letter (ids 228 to 253). Result: 1 when a
 * token was appended; 0 for every other character (accented letters, punctuation,
 * anything outside ASCII) and nothing appended. Slots: addToken. */
LANGLIB_API int LANGLIB_CALL langlib_characterAsTokens(TokenList* list, unsigned character);

/* Appends one guidance utterance: instructions[0] spoken in full (distance, maneuver,
 * road features, lanes, landmark, road number and names, destination), then each of
 * instructions[1] to instructions[count - 1] chained after a pause with "and" or "then".
 * instructions[0] is read even when count is 0; the array's stride is
 * sizeof(GuideInstruction). Lanes, landmarks and a few words are said only by a
 * text-to-speech voice (isTtsVoice); street, signpost and destination names are free-text
 * items for every voice; a recorded voice gets the last token item replaced by its
 * end-of-utterance recording.
 * A first record of type 7 or 20 to 26 is a fixed announcement: one token, nothing else
 * (no chained records), and the result is what that addToken call returned.
 * Otherwise the result is that of the closing step: 1 when the utterance was closed
 * (a text-to-speech voice, no token item in the list, or a last token that has an
 * end-of-utterance form), 0 when the last token has none. So 0 does not mean that nothing
 * was appended. The closing step looks back from the end of the list over at most 17
 * items, passing over free text and pauses; the last token it finds, the host's own when
 * the call said no word, is the one closed. Unbound: 0, nothing appended.
 * Slots: isDistanceNegligible, isTtsVoice, addToken, addText, addPause, getToken,
 * getTokenCount, setToken, strCopy, strCatBounded, toUpper, numberToText; the item count
 * at LANGLIB_TOKEN_LIST_COUNT_OFFSET is read directly. */
LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsTokens(
    TokenList* list, const GuideInstruction* instructions, unsigned count);

/* Appends a traffic report, tokens only (so every voice speaks it): an opening ("ahead"
 * or "your route has changed"), the noun of trafficType, the place (on the route, or
 * the distance when it is not negligible) and how it changed (changeKind). Result, as for
 * the guidance utterance, that of the closing step: 1 closed, 0 when the last token has no
 * end-of-utterance form; it does not tell whether anything was said. Unbound: 0.
 * Slots: isDistanceNegligible, isTtsVoice, addToken, getToken, getTokenCount, setToken; the
 * item count at LANGLIB_TOKEN_LIST_COUNT_OFFSET is read directly. */
LANGLIB_API int LANGLIB_CALL langlib_trafficInstructionAsTokens(
    TokenList* list, const TrafficInstruction* traffic);

/* Appends a safety alert: alertText as one free-text item, then "ahead" when the distance
 * is negligible, or a pause of 25 and the distance. Only a text-to-speech voice speaks
 * alerts. isDistanceNegligible is asked first, in every call. Result: 1 when the alert
 * was appended; 0 for an empty alertText, a voice that is not text-to-speech or an
 * unbound module, and nothing appended.
 * Slots: isDistanceNegligible, isTtsVoice, addText, addPause, addToken. */
LANGLIB_API int LANGLIB_CALL langlib_safetyAlertAsTokens(TokenList* list,
                                                         const SafetyAlert* alert);

/* Writes the display line of instructions[0] into text (emptied first): the maneuver,
 * then ": " and the road number (with roadDirection), else the street name, else the
 * junction number; an arrival's destination when none of these is shown; the signpost;
 * then the first character upper-cased with toUpper. count is not read: only the first
 * record is shown. An arrival's destination name is shown in its phonetic form, between
 * markers (U+001B '/' '+'), when destinationNamePhonetic is not empty.
 * Result: for type 7 (a fixed announcement) the result of the single strCatBounded call
 * that writes its text, and the line is not upper-cased; for every other record the
 * line's first code unit after upper-casing, widened to int: nonzero when a line was
 * written, 0 for an empty line (which is never upper-cased). 0 when capacity is 0 or
 * unbound, text untouched.
 * Slots: strCatBounded, strCopy, numberToText, toUpper. */
LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsText(
    const GuideInstruction* instructions, int count, LanglibChar* text, unsigned capacity);

/* Writes a location phrase into text (emptied first): the relation word of
 * phrase->phraseType (PHRASE_*), then the place name at *phrase->nameRef; for
 * PHRASE_SEPARATOR "," alone. nameRef and the name it leads to are read only for types
 * 0 to 6; the name may be empty. Result: 1 for a phraseType of 0 to 7 (also when the text
 * was cut); 0 for any other type (text left empty), a capacity of 0 or an unbound module.
 * Slots: strCatBounded. */
LANGLIB_API int LANGLIB_CALL langlib_phraseAsText(const Phrase* phrase, LanglibChar* text,
                                                  unsigned capacity);

/* Writes the Finnish name of a country, in the nominative, into text (emptied first).
 * countryCode is the country's ISO 3166-1 numeric code as a plain number (Finland 246,
 * Albania 8). The 77 codes known:
 *     8  20  32  36  40  56  70  72  76  96 100 112 124 152 156 158 170 191 203 208
 *   233 246 250 276 292 300 316 336 348 360 372 380 404 426 428 438 440 442 454 458
 *   470 484 492 498 499 504 508 516 528 554 578 616 620 630 638 642 643 674 688 702
 *   703 705 710 716 724 748 752 756 764 792 800 804 807 826 834 840 894
 * Result: 1 for a known code (also when the name was cut); 0 for any other code (text
 * left empty, no fallback), a capacity of 0 or an unbound module. Slots: strCatBounded. */
LANGLIB_API int LANGLIB_CALL langlib_countryNameAsText(int countryCode, LanglibChar* text,
                                                       unsigned capacity);

/* ---------------------------------------------------------------------------
 * The slots and the records' fields as lists
 *
 * Each list names, in order, what a structure above holds, one row each, for code that
 * needs every slot or every field (a host's table, a serialiser, a layout description, a
 * field table): it expands the list with a macro of its own instead of naming them again.
 * Every list is checked below to cover its structure.
 * ------------------------------------------------------------------------- */

/* The seventeen slots of HostInterface: X(index, name, result, (parameters)). A host whose
 * functions are named after the slots makes its table so:
 *     #define MY_SLOT(index, name, result, parameters) name,
 *     const HostInterface table = { LANGLIB_FOR_EACH_SLOT(MY_SLOT) };  */
#define LANGLIB_FOR_EACH_SLOT(X)                                                          \
    X(0, isDistanceNegligible, int, (const struct Distance* distance))                    \
    X(1, isTtsVoice, int, (void))                                                         \
    X(2, addToken, int, (TokenList * list, int tokenId))                                  \
    X(3, addText, void, (TokenList * list, const LanglibChar* text))                      \
    X(4, addPause, void, (TokenList * list, int length))                                  \
    X(5, setTokenCount, void, (TokenList * list, int count))                              \
    X(6, getToken, int, (TokenList * list, int index))                                    \
    X(7, getTokenCount, int, (TokenList * list))                                          \
    X(8, setToken, void, (TokenList * list, int index, int tokenId))                      \
    X(9, strCat, void, (LanglibChar * destination, const LanglibChar* source))            \
    X(10, strCopy, void, (LanglibChar * destination, const LanglibChar* source))          \
    X(11, strLength, unsigned, (const LanglibChar* text))                                 \
    X(12, strCatBounded, int,                                                             \
      (LanglibChar * destination, const LanglibChar* source, unsigned capacity))          \
    X(13, toUpper, LanglibChar, (LanglibChar c))                                          \
    X(14, toLower, LanglibChar, (LanglibChar c))                                          \
    X(15, numberToText, void, (unsigned value, LanglibChar* buffer))                      \
    X(16, reserved, void, (void))

#define LANGLIB_SLOT_COUNT 17

/* The fields of each record in the order of the structure, reserved bytes included:
 * X(shape, name, codes). The shape says what the field holds:
 *   NUMBER        an integer
 *   CODE          an integer with named values: the header's constants whose names begin
 *                 with codes ("TURN_" for TURN_BEAR ...)
 *   FLAGS         bits, named as for CODE ("FLAG_")
 *   BOOLEAN       an integer read as yes (nonzero) or no
 *   TEXT          a zero-terminated text held in the record (an array of LanglibChar)
 *   TEXT_POINTER  the address of a zero-terminated text
 *   NAME_POINTER  the address of the address of a zero-terminated text (Phrase.nameRef)
 *   DISTANCE      a Distance record
 *   LANDMARK      a Landmark record
 *   RESERVED      bytes the module does not read
 * codes is "" for every shape but CODE and FLAGS. Dispatching on the shape by pasting
 * (MY_FIELD_##shape(name)) gives each shape its own handling. */
#define LANGLIB_FOR_EACH_DISTANCE_FIELD(X) \
    X(CODE, format, "FORMAT_")             \
    X(CODE, unit, "UNIT_")                 \
    X(NUMBER, whole, "")                   \
    X(NUMBER, decimal, "")                 \
    X(CODE, fraction, "FRACTION_")

#define LANGLIB_FOR_EACH_LANDMARK_FIELD(X) \
    X(RESERVED, reserved, "")              \
    X(CODE, position, "LANDMARK_")         \
    X(TEXT_POINTER, name, "")              \
    X(NUMBER, category, "")                \
    X(TEXT_POINTER, label, "")

#define LANGLIB_FOR_EACH_GUIDE_INSTRUCTION_FIELD(X) \
    X(CODE, instructionType, "INSTRUCTION_")        \
    X(NUMBER, subType, "")                          \
    X(CODE, turnKind, "TURN_")                      \
    X(RESERVED, reserved0, "")                      \
    X(NUMBER, ordinal, "")                          \
    X(RESERVED, reserved1, "")                      \
    X(CODE, direction, "DIRECTION_")                \
    X(DISTANCE, distance, "")                       \
    X(NUMBER, featureOrdinal, "")                   \
    X(RESERVED, reserved2, "")                      \
    X(FLAGS, flags, "FLAG_")                        \
    X(LANDMARK, landmark, "")                       \
    X(RESERVED, reserved3, "")                      \
    X(CODE, laneSide, "LANE_SIDE_")                 \
    X(NUMBER, laneNumber, "")                       \
    X(NUMBER, laneCount, "")                        \
    X(TEXT, roadNumber, "")                         \
    X(TEXT, roadDirection, "")                      \
    X(TEXT, exitNumber, "")                         \
    X(TEXT, streetName, "")                         \
    X(TEXT, streetNamePhonetic, "")                 \
    X(NUMBER, destinationNumber, "")                \
    X(TEXT, destinationName, "")                    \
    X(TEXT, destinationNamePhonetic, "")            \
    X(TEXT, signpostText, "")                       \
    X(TEXT, signpostTextPhonetic, "")

#define LANGLIB_FOR_EACH_TRAFFIC_INSTRUCTION_FIELD(X) \
    X(NUMBER, trafficType, "")                        \
    X(CODE, changeKind, "CHANGE_")                    \
    X(RESERVED, reserved0, "")                        \
    X(BOOLEAN, onRoute, "")                           \
    X(RESERVED, reserved1, "")                        \
    X(DISTANCE, distance, "")

#define LANGLIB_FOR_EACH_SAFETY_ALERT_FIELD(X) \
    X(RESERVED, reserved, "")                  \
    X(DISTANCE, distance, "")                  \
    X(TEXT, alertText, "")

#define LANGLIB_FOR_EACH_PHRASE_FIELD(X) \
    X(CODE, phraseType, "PHRASE_")       \
    X(NUMBER, param, "")                 \
    X(NAME_POINTER, nameRef, "")

#define LANGLIB_FOR_EACH_GRAMMAR_INFO_FIELD(X) \
    X(NUMBER, grammarId, "")                   \
    X(NUMBER, grammarRevision, "")             \
    X(NUMBER, speechFileId, "")                \
    X(RESERVED, reserved, "")

/* ---------------------------------------------------------------------------
 * Layout checks for the 32-bit target
 * ------------------------------------------------------------------------- */

#ifdef __cplusplus
#define LANGLIB_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define LANGLIB_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

LANGLIB_STATIC_ASSERT(sizeof(GrammarInfo) == 12, "GrammarInfo is 12 bytes");
LANGLIB_STATIC_ASSERT(sizeof(Distance) == 20, "Distance is 20 bytes");
LANGLIB_STATIC_ASSERT(sizeof(LanglibChar) == 2, "text is UTF-16");
LANGLIB_STATIC_ASSERT(offsetof(TrafficInstruction, onRoute) == 9, "onRoute at 9");
LANGLIB_STATIC_ASSERT(offsetof(TrafficInstruction, distance) == 12, "distance at 12");
LANGLIB_STATIC_ASSERT(sizeof(TrafficInstruction) == 32, "TrafficInstruction is 32 bytes");
LANGLIB_STATIC_ASSERT(offsetof(SafetyAlert, distance) == 12, "distance at 12");
LANGLIB_STATIC_ASSERT(offsetof(SafetyAlert, alertText) == 32, "alertText at 32");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, ordinal) == 20, "ordinal at 20");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, direction) == 24, "direction at 24");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, distance) == 28, "distance at 28");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, featureOrdinal) == 48, "featureOrdinal at 48");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, flags) == 52, "flags at 52");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, landmark) == 56, "landmark at 56");

/* Every slot where its index puts it, and every record's list covering the record: on the
 * 32-bit target no record has padding, so the listed fields' sizes add up to its size. */
#define LANGLIB_CHECK_SLOT_(index, name, result, parameters)                                   \
    LANGLIB_STATIC_ASSERT(offsetof(HostInterface, name) == (index) * sizeof(void (*)(void)), \
                          "slot " #name " at its index");
LANGLIB_FOR_EACH_SLOT(LANGLIB_CHECK_SLOT_)
#undef LANGLIB_CHECK_SLOT_
LANGLIB_STATIC_ASSERT(sizeof(HostInterface) == LANGLIB_SLOT_COUNT * sizeof(void (*)(void)),
                      "the slot list names every slot");

#if UINTPTR_MAX == 0xFFFFFFFFu
LANGLIB_STATIC_ASSERT(sizeof(HostInterface) == 68, "HostInterface is 17 slots of 4 bytes");
#define LANGLIB_SIZE_OF_DISTANCE_FIELD_(shape, name, codes) +sizeof(((Distance*)0)->name)
#define LANGLIB_SIZE_OF_LANDMARK_FIELD_(shape, name, codes) +sizeof(((Landmark*)0)->name)
#define LANGLIB_SIZE_OF_GUIDE_FIELD_(shape, name, codes) +sizeof(((GuideInstruction*)0)->name)
#define LANGLIB_SIZE_OF_TRAFFIC_FIELD_(shape, name, codes) +sizeof(((TrafficInstruction*)0)->name)
#define LANGLIB_SIZE_OF_ALERT_FIELD_(shape, name, codes) +sizeof(((SafetyAlert*)0)->name)
#define LANGLIB_SIZE_OF_PHRASE_FIELD_(shape, name, codes) +sizeof(((Phrase*)0)->name)
#define LANGLIB_SIZE_OF_GRAMMAR_FIELD_(shape, name, codes) +sizeof(((GrammarInfo*)0)->name)
LANGLIB_STATIC_ASSERT(0 LANGLIB_FOR_EACH_DISTANCE_FIELD(LANGLIB_SIZE_OF_DISTANCE_FIELD_) == sizeof(Distance),
                      "the Distance list names every field");
LANGLIB_STATIC_ASSERT(0 LANGLIB_FOR_EACH_LANDMARK_FIELD(LANGLIB_SIZE_OF_LANDMARK_FIELD_) == sizeof(Landmark),
                      "the Landmark list names every field");
LANGLIB_STATIC_ASSERT(0 LANGLIB_FOR_EACH_GUIDE_INSTRUCTION_FIELD(LANGLIB_SIZE_OF_GUIDE_FIELD_) ==
                          sizeof(GuideInstruction),
                      "the GuideInstruction list names every field");
LANGLIB_STATIC_ASSERT(0 LANGLIB_FOR_EACH_TRAFFIC_INSTRUCTION_FIELD(LANGLIB_SIZE_OF_TRAFFIC_FIELD_) ==
                          sizeof(TrafficInstruction),
                      "the TrafficInstruction list names every field");
LANGLIB_STATIC_ASSERT(0 LANGLIB_FOR_EACH_SAFETY_ALERT_FIELD(LANGLIB_SIZE_OF_ALERT_FIELD_) == sizeof(SafetyAlert),
                      "the SafetyAlert list names every field");
LANGLIB_STATIC_ASSERT(0 LANGLIB_FOR_EACH_PHRASE_FIELD(LANGLIB_SIZE_OF_PHRASE_FIELD_) == sizeof(Phrase),
                      "the Phrase list names every field");
LANGLIB_STATIC_ASSERT(0 LANGLIB_FOR_EACH_GRAMMAR_INFO_FIELD(LANGLIB_SIZE_OF_GRAMMAR_FIELD_) == sizeof(GrammarInfo),
                      "the GrammarInfo list names every field");
#undef LANGLIB_SIZE_OF_DISTANCE_FIELD_
#undef LANGLIB_SIZE_OF_LANDMARK_FIELD_
#undef LANGLIB_SIZE_OF_GUIDE_FIELD_
#undef LANGLIB_SIZE_OF_TRAFFIC_FIELD_
#undef LANGLIB_SIZE_OF_ALERT_FIELD_
#undef LANGLIB_SIZE_OF_PHRASE_FIELD_
#undef LANGLIB_SIZE_OF_GRAMMAR_FIELD_

LANGLIB_STATIC_ASSERT(offsetof(Landmark, position) == 4, "position at 4");
LANGLIB_STATIC_ASSERT(offsetof(Landmark, name) == 8, "name at 8");
LANGLIB_STATIC_ASSERT(offsetof(Landmark, category) == 12, "category at 12");
LANGLIB_STATIC_ASSERT(offsetof(Landmark, label) == 16, "label at 16");
LANGLIB_STATIC_ASSERT(sizeof(Landmark) == 20, "Landmark is 20 bytes");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, laneSide) == 84, "laneSide at 84");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, laneNumber) == 88, "laneNumber at 88");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, laneCount) == 92, "laneCount at 92");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, roadNumber) == 96, "roadNumber at 96");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, roadDirection) == 640, "roadDirection at 640");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, exitNumber) == 784, "exitNumber at 784");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, streetName) == 1328, "streetName at 1328");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, streetNamePhonetic) == 1472,
                      "streetNamePhonetic at 1472");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, destinationNumber) == 1872,
                      "destinationNumber at 1872");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, destinationName) == 1876,
                      "destinationName at 1876");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, destinationNamePhonetic) == 2132,
                      "destinationNamePhonetic at 2132");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, signpostText) == 2532, "signpostText at 2532");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, signpostTextPhonetic) == 2676,
                      "signpostTextPhonetic at 2676");
LANGLIB_STATIC_ASSERT(sizeof(GuideInstruction) == 3620, "GuideInstruction is 3620 bytes");
LANGLIB_STATIC_ASSERT(offsetof(Phrase, nameRef) == 8, "nameRef at 8");
LANGLIB_STATIC_ASSERT(sizeof(Phrase) == 12, "Phrase is 12 bytes");
#elif UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
LANGLIB_STATIC_ASSERT(sizeof(HostInterface) == 136, "HostInterface is 17 slots of 8 bytes");
LANGLIB_STATIC_ASSERT(sizeof(Landmark) == 32, "Landmark widens to 32 bytes");
LANGLIB_STATIC_ASSERT(offsetof(GuideInstruction, roadNumber) == 108, "fields after landmark move by 12");
LANGLIB_STATIC_ASSERT(sizeof(GuideInstruction) == 3632, "GuideInstruction widens to 3632 bytes");
LANGLIB_STATIC_ASSERT(sizeof(Phrase) == 16, "Phrase widens to 16 bytes");
#endif

#endif /* FINNISH_LANGLIB_H */
