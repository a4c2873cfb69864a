# Checks that the module's dynamic symbol table defines exactly the eleven exports.
execute_process(COMMAND ${NM} -D --defined-only ${MODULE} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(functions "")
foreach(line ${lines})
  if(line MATCHES "^[0-9a-fA-F]+ [TtWwiI] ([^ ]+)$")
    list(APPEND functions ${CMAKE_MATCH_1})
  elseif(line MATCHES "^[0-9a-fA-F]+ [DdBbRrGgSs] ([^ ]+)$")
    message(FATAL_ERROR "the module exports the data symbol ${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT functions)
set(expected langlib_characterAsTokens langlib_countryNameAsText langlib_getGrammarInfo
    langlib_guideInstructionsAsText langlib_guideInstructionsAsTokens langlib_init
    langlib_isSpeechFileCompatible langlib_phraseAsText langlib_safetyAlertAsTokens
    langlib_tokenAsText langlib_trafficInstructionAsTokens)
if(NOT functions STREQUAL expected)
  message(FATAL_ERROR "exported functions differ:\n  got:      ${functions}\n  expected: ${expected}")
endif()
message(STATUS "exports: ${functions}")
