/* The public header is valid C, and each export's address has its typedef's type (an
 * incompatible pointer assignment is a warning in C, an error with -Werror). */
#include <finnish/langlib.h>

int langlibHeaderIsC(void) {
    GuideInstruction instruction;
    instruction.flags = FLAG_ROUNDABOUT | JUNCTION_FEATURE_MASK;
    return (int)sizeof instruction.roadNumber / (int)sizeof(LanglibChar);
}

int langlibTypedefsMatchInC(void) {
    LanglibInitFn init = langlib_init;
    LanglibGetGrammarInfoFn getGrammarInfo = langlib_getGrammarInfo;
    LanglibIsSpeechFileCompatibleFn isSpeechFileCompatible = langlib_isSpeechFileCompatible;
    LanglibTokenAsTextFn tokenAsText = langlib_tokenAsText;
    LanglibCharacterAsTokensFn characterAsTokens = langlib_characterAsTokens;
    LanglibGuideInstructionsAsTokensFn guideInstructionsAsTokens = langlib_guideInstructionsAsTokens;
    LanglibTrafficInstructionAsTokensFn trafficInstructionAsTokens = langlib_trafficInstructionAsTokens;
    LanglibSafetyAlertAsTokensFn safetyAlertAsTokens = langlib_safetyAlertAsTokens;
    LanglibGuideInstructionsAsTextFn guideInstructionsAsText = langlib_guideInstructionsAsText;
    LanglibPhraseAsTextFn phraseAsText = langlib_phraseAsText;
    LanglibCountryNameAsTextFn countryNameAsText = langlib_countryNameAsText;
    return init != 0 && getGrammarInfo != 0 && isSpeechFileCompatible != 0 && tokenAsText != 0 &&
           characterAsTokens != 0 && guideInstructionsAsTokens != 0 && trafficInstructionAsTokens != 0 &&
           safetyAlertAsTokens != 0 && guideInstructionsAsText != 0 && phraseAsText != 0 &&
           countryNameAsText != 0;
}
