# The eleven functions the module exports, sorted; what the export checks compare with.
set(FINNISH_EXPORTS langlib_characterAsTokens langlib_countryNameAsText langlib_getGrammarInfo
    langlib_guideInstructionsAsText langlib_guideInstructionsAsTokens langlib_init
    langlib_isSpeechFileCompatible langlib_phraseAsText langlib_safetyAlertAsTokens
    langlib_tokenAsText langlib_trafficInstructionAsTokens)
