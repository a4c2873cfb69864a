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

/* Token ids index the module's vocabulary of recorded words. */
#define LANGLIB_TOKEN_COUNT 406

struct Distance;

typedef struct HostInterface {
    /* 0: nonzero when the distance is not to be spoken (the maneuver is immediate) */
    int (LANGLIB_CALL *isDistanceNegligible)(const struct Distance* distance);
    /* 1: nonzero when the current voice is a text-to-speech voice */
    int (LANGLIB_CALL *isTtsVoice)(void);
    /* 2: append one token item (id 0 to 405) */
    int (LANGLIB_CALL *addToken)(TokenList* list, int tokenId);
    /* 3: append one free-text item; the host copies the text before returning */
    void (LANGLIB_CALL *addText)(TokenList* list, const LanglibChar* text);
    /* 4: append a pause item of the given length */
    void (LANGLIB_CALL *addPause)(TokenList* list, int length);
    /* 5: cut the list to its first count items */
    void (LANGLIB_CALL *setTokenCount)(TokenList* list, int count);
    /* 6: the token id of the item at index, negative for any other kind of item */
    int (LANGLIB_CALL *getToken)(TokenList* list, int index);
    /* 7: the number of items in the list */
    int (LANGLIB_CALL *getTokenCount)(TokenList* list);
    /* 8: replace the item at index by a token item */
    void (LANGLIB_CALL *setToken)(TokenList* list, int index, int tokenId);
    /* 9: unbounded append */
    void (LANGLIB_CALL *strCat)(LanglibChar* destination, const LanglibChar* source);
    /* 10: unbounded copy */
    void (LANGLIB_CALL *strCopy)(LanglibChar* destination, const LanglibChar* source);
    /* 11: length in code units */
    unsigned (LANGLIB_CALL *strLength)(const LanglibChar* text);
    /* 12: append that never lets destination grow past capacity units, terminator included */
    int (LANGLIB_CALL *strCatBounded)(LanglibChar* destination, const LanglibChar* source,
                                      unsigned capacity);
    /* 13, 14: case mappings */
    LanglibChar (LANGLIB_CALL *toUpper)(LanglibChar c);
    LanglibChar (LANGLIB_CALL *toLower)(LanglibChar c);
    /* 15: decimal text of value into a buffer of 11 code units, zero-terminated */
    void (LANGLIB_CALL *numberToText)(unsigned value, LanglibChar* buffer);
    /* 16: never called */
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

typedef struct TrafficInstruction {
    uint32_t trafficType; /* 0..7 */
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

#define PHRASE_AT 0u
#define PHRASE_THROUGH 1u
#define PHRASE_NEAR 2u
#define PHRASE_NEAR_OR_AT 3u
#define PHRASE_NEAR_OR_THROUGH 4u
#define PHRASE_THROUGH_OR_NEAR 5u
#define PHRASE_NEAR_THROUGH_OR_AT 6u
#define PHRASE_SEPARATOR 7u

/* ---------------------------------------------------------------------------
 * The eleven exports
 * ------------------------------------------------------------------------- */

LANGLIB_API int LANGLIB_CALL langlib_init(const HostInterface* host);
LANGLIB_API GrammarInfo* LANGLIB_CALL langlib_getGrammarInfo(GrammarInfo* info);
LANGLIB_API int LANGLIB_CALL langlib_isSpeechFileCompatible(int speechFileId, int grammarId);
LANGLIB_API int LANGLIB_CALL langlib_tokenAsText(LanglibChar* text, unsigned tokenId,
                                                 unsigned capacity);
LANGLIB_API int LANGLIB_CALL langlib_characterAsTokens(TokenList* list, unsigned character);
LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsTokens(
    TokenList* list, const GuideInstruction* instructions, unsigned count);
LANGLIB_API int LANGLIB_CALL langlib_trafficInstructionAsTokens(
    TokenList* list, const TrafficInstruction* traffic);
LANGLIB_API int LANGLIB_CALL langlib_safetyAlertAsTokens(TokenList* list,
                                                         const SafetyAlert* alert);
LANGLIB_API int LANGLIB_CALL langlib_guideInstructionsAsText(
    const GuideInstruction* instructions, int count, LanglibChar* text, unsigned capacity);
LANGLIB_API int LANGLIB_CALL langlib_phraseAsText(const Phrase* phrase, LanglibChar* text,
                                                  unsigned capacity);
LANGLIB_API int LANGLIB_CALL langlib_countryNameAsText(int countryCode, LanglibChar* text,
                                                       unsigned capacity);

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

#if UINTPTR_MAX == 0xFFFFFFFFu
LANGLIB_STATIC_ASSERT(sizeof(HostInterface) == 68, "HostInterface is 17 slots of 4 bytes");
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
