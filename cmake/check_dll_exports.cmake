# Checks that a DLL's export table (objdump -p) holds exactly the eleven undecorated
# langlib_ names, each by name, and that the DLL names itself finnish.dll.
execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${MODULE}")
endif()
if(NOT out MATCHES "Name[ \t]+[0-9a-fA-F]+[ \t]+finnish\\.dll")
  message(FATAL_ERROR "the export directory does not name finnish.dll")
endif()
# The name pointer table: lines like "\t[   0] langlib_init" after its heading.
string(FIND "${out}" "[Ordinal/Name Pointer] Table" start)
if(start EQUAL -1)
  message(FATAL_ERROR "no export name table in ${MODULE}")
endif()
string(SUBSTRING "${out}" ${start} -1 table)
string(REGEX MATCHALL "[^\n]+" lines "${table}")
list(REMOVE_AT lines 0)
set(names "")
foreach(line ${lines})
  if(line MATCHES "^[ \t]*\\[[ 0-9]+\\] (.+)$")
    list(APPEND names ${CMAKE_MATCH_1})
  else()
    break()
  endif()
endforeach()
list(SORT names)
set(expected langlib_characterAsTokens langlib_countryNameAsText langlib_getGrammarInfo
    langlib_guideInstructionsAsText langlib_guideInstructionsAsTokens langlib_init
    langlib_isSpeechFileCompatible langlib_phraseAsText langlib_safetyAlertAsTokens
    langlib_tokenAsText langlib_trafficInstructionAsTokens)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported names differ:\n  got:      ${names}\n  expected: ${expected}")
endif()
message(STATUS "finnish.dll exports: ${names}")
