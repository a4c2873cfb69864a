# Checks that the module's dynamic symbol table (nm -D --defined-only) defines exactly the
# eleven exports, each as a function, and nothing else: no data, no run-time symbols.
execute_process(COMMAND ${NM} -D --defined-only ${MODULE} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
set(functions "")
set(others "")
foreach(line ${lines})
  if(line MATCHES "^[0-9a-fA-F]+ T ([^ ]+)$")
    list(APPEND functions ${CMAKE_MATCH_1})
  else()
    list(APPEND others "${line}")
  endif()
endforeach()
if(others)
  list(JOIN others "\n  " shown)
  message(FATAL_ERROR "the module defines other dynamic symbols:\n  ${shown}")
endif()
list(SORT functions)
set(expected langlib_characterAsTokens langlib_countryNameAsText langlib_getGrammarInfo
    langlib_guideInstructionsAsText langlib_guideInstructionsAsTokens langlib_init
    langlib_isSpeechFileCompatible langlib_phraseAsText langlib_safetyAlertAsTokens
    langlib_tokenAsText langlib_trafficInstructionAsTokens)
if(NOT functions STREQUAL expected)
  message(FATAL_ERROR "exported functions differ:\n  got:      ${functions}\n  expected: ${expected}")
endif()
message(STATUS "exports: ${functions}")
