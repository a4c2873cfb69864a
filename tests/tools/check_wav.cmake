# Speaks the demo into one WAV file with espeak-ng, and each request into a file of its own in
# both voices (--wav-dir), and measures the files with soxi: a sound file of the demo's length,
# one file per request and voice (a recorded voice says nothing of the safety alert, the 9th),
# the recorded voice assembled from its clips; and every step of an OSRM route into a file.
#   cmake -DTOOL=... -DSOXI=... -DOUT=dir -DCACHE=dir -DROUTE=osrm.json -P check_wav.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
function(seconds file variable)
  execute_process(COMMAND ${SOXI} -D ${file} OUTPUT_VARIABLE length RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${file} is not a sound file")
  endif()
  set(${variable} ${length} PARENT_SCOPE)
endfunction()

# The demo plays when standard input is not a pipe or a file.
execute_process(COMMAND ${TOOL} --wav ${OUT}/demo.wav INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "käänny oikealle" OR NOT err MATCHES "wrote ")
  message(FATAL_ERROR "finnish-say --wav failed (${rc}):\n${out}${err}")
endif()
seconds(${OUT}/demo.wav demo)
# A dozen sentences last well over twenty seconds.
if(demo LESS 20)
  message(FATAL_ERROR "${OUT}/demo.wav lasts ${demo} s, too short for the demo")
endif()

set(tts_files 12)
set(recorded_files 11)
foreach(voice tts recorded)
  execute_process(COMMAND ${TOOL} --voice ${voice} --wav-dir ${OUT}/${voice} --speech-cache ${CACHE}
                  INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT err MATCHES "wrote ${${voice}_files} files to ")
    message(FATAL_ERROR "finnish-say --voice ${voice} --wav-dir failed (${rc}):\n${err}")
  endif()
  file(GLOB files ${OUT}/${voice}/*)
  list(LENGTH files count)
  if(NOT count EQUAL ${voice}_files)
    message(FATAL_ERROR "--wav-dir wrote ${count} files for the demo's 12 requests: ${files}")
  endif()
  if(voice STREQUAL "recorded" AND EXISTS ${OUT}/${voice}/009-recorded.wav)
    message(FATAL_ERROR "a recorded voice says nothing of a safety alert, yet 009-recorded.wav was written")
  endif()
  foreach(n 001 002 012)
    seconds(${OUT}/${voice}/${n}-${voice}.wav length)
    # Each utterance is a few words: between half a second and twenty.
    if(length LESS 0.5 OR length GREATER 20)
      message(FATAL_ERROR "${OUT}/${voice}/${n}-${voice}.wav lasts ${length} s")
    endif()
    set(${voice}_${n} ${length})
  endforeach()
endforeach()

# The route's ten steps, each a file of its own in the recorded voice.
execute_process(COMMAND ${TOOL} --voice recorded --osrm ${ROUTE} --wav-dir ${OUT}/route --speech-cache ${CACHE}
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err MATCHES "wrote 10 files to ")
  message(FATAL_ERROR "finnish-say --osrm --wav-dir failed (${rc}):\n${err}")
endif()
seconds(${OUT}/route/010-recorded.wav arrival)
if(arrival LESS 0.5 OR arrival GREATER 20)
  message(FATAL_ERROR "${OUT}/route/010-recorded.wav lasts ${arrival} s")
endif()
message(STATUS "demo ${demo} s; request 2: tts ${tts_002} s, recorded ${recorded_002} s; the route's arrival ${arrival} s")
