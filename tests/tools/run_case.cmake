# Runs finnish-say once and compares everything it gave (standard output, standard error and
# the exit status, as one transcript) with the checked-in file EXPECTED.
#   cmake -DTOOL=... -DARGS=a;b -DEXPECTED=file -DEXIT=n [-DMUST=regex] [-DENVIRONMENT=V=x]
#         -DWORKDIR=dir -DACTUAL=file -P run_case.cmake
# With FINNISH_UPDATE_EXPECTED=1 in the environment the transcript is written to EXPECTED
# instead; the exit status and MUST are checked either way.
set(command ${TOOL} ${ARGS})
list(JOIN ARGS " " shown)
set(shown "finnish-say ${shown}")
if(ENVIRONMENT)
  set(command ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${command})
endif()
execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)

set(transcript "${out}")
if(NOT err STREQUAL "")
  string(APPEND transcript "--- stderr\n${err}")
endif()
string(APPEND transcript "--- exit ${rc}\n")
file(WRITE ${ACTUAL} "${transcript}")

if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "${shown}: exit status ${rc}, expected ${EXIT}\n${transcript}")
endif()
if(NOT EXIT STREQUAL "0")
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${shown} failed but wrote to standard output:\n${out}")
  endif()
  if(MUST AND NOT err MATCHES "${MUST}")
    message(FATAL_ERROR "${shown}: the message does not say \"${MUST}\":\n${err}")
  endif()
endif()

if("$ENV{FINNISH_UPDATE_EXPECTED}" STREQUAL "1")
  file(WRITE ${EXPECTED} "${transcript}")
  message(STATUS "wrote ${EXPECTED}")
  return()
endif()
if(NOT EXISTS ${EXPECTED})
  message(FATAL_ERROR "no expected file ${EXPECTED}; make it with tests/tools/update_expected.sh")
endif()
file(READ ${EXPECTED} expected)
if(NOT transcript STREQUAL expected)
  # The difference goes straight to the test's output, unwrapped.
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  message(FATAL_ERROR "${shown}: the output differs from ${EXPECTED} (diff above). If the "
                      "change is intended, run tests/tools/update_expected.sh and review the diff.")
endif()
