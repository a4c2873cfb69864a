# Writes the phrasebook page with its sound and once more without (as where espeak-ng is not
# installed), then checks both in headless Chromium through the page itself (check_page.js),
# a reviewer's saved marks read back by the tool, and keeps screenshots beside them.
#   cmake -DTOOL=... -DNODE=... -DCHROMIUM=... -DOUT=dir -DCACHE=dir -DSCRIPT=check_page.js -P check_page.cmake
set(page ${OUT}/phrasebook.html)
set(silent ${OUT}/without-sound/phrasebook.html)
file(MAKE_DIRECTORY ${OUT} ${OUT}/without-sound)
execute_process(COMMAND ${TOOL} --catalog ${page} --speech-cache ${CACHE}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "wrote .*: ([0-9]+) cases in ([0-9]+) groups, ([0-9]+) where the voices differ; sound: ")
  message(FATAL_ERROR "finnish-say --catalog failed or made no sound (${rc}):\n${out}${err}")
endif()
set(cases ${CMAKE_MATCH_1})
set(differing ${CMAKE_MATCH_3})
message(STATUS "${out}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=/nonexistent-folder ${TOOL} --catalog ${silent}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "no sound: the program espeak-ng is not installed")
  message(FATAL_ERROR "finnish-say --catalog without espeak-ng did not say so (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND ${NODE} ${SCRIPT} ${CHROMIUM} ${page} ${OUT}/phrasebook.png ${cases} ${differing} ${TOOL} ${silent}
                RESULT_VARIABLE rc TIMEOUT 280)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the phrasebook page failed its check in Chromium (${rc})")
endif()
