# Speaks the demo into a WAV file with espeak-ng and checks that a sound file came out.
#   cmake -DTOOL=... -DOUT=file.wav -P check_wav.cmake
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} --wav ${OUT} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "finnish-say --wav failed (${rc}):\n${err}")
endif()
if(NOT out MATCHES "käänny oikealle" OR NOT err MATCHES "wrote ")
  message(FATAL_ERROR "finnish-say --wav did not show the demo or did not say it wrote the file:\n${out}${err}")
endif()
file(READ ${OUT} head LIMIT 12 HEX)
file(SIZE ${OUT} size)
# "RIFF", four bytes of length, "WAVE"; a dozen sentences last well over a second.
if(NOT head MATCHES "^52494646........57415645$" OR size LESS 100000)
  message(FATAL_ERROR "${OUT} is not a WAV file of the demo (${size} bytes, starts ${head})")
endif()
