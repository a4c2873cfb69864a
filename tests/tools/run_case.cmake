# Runs finnish-say once and compares everything it gave (standard output, standard error and
# the exit status, as one transcript) with the checked-in file EXPECTED.
#   cmake -DTOOL=... -DARGS=a;b -DEXPECTED=file -DEXIT=n [-DMUST=regex] [-DENVIRONMENT=V=x]
#         [-DINPUT=file] [-DPIPE=ON] [-DPARTIAL=ON] [-DOUTPUT=file] -DWORKDIR=dir -DACTUAL=file
#         -P run_case.cmake
# INPUT is the tool's standard input (else none), as the file itself or, with PIPE, through a
# pipe; OUTPUT takes its standard output instead of the transcript (/dev/full, for a failed
# write). PARTIAL: a failing run may have answered files before the bad one.
# With FINNISH_UPDATE_EXPECTED=1 in the environment the transcript is written to EXPECTED
# instead; the exit status and MUST are checked either way.
set(command ${TOOL} ${ARGS})
# An empty argument cannot travel in a CMake list: {empty} stands for one, passed through sh.
list(FIND ARGS "{empty}" empty_at)
if(NOT empty_at EQUAL -1)
  set(script "exec \"$0\"")
  foreach(arg IN LISTS ARGS)
    if(arg STREQUAL "{empty}")
      string(APPEND script " ''")
    else()
      string(APPEND script " '${arg}'")
    endif()
  endforeach()
  set(command sh -c "${script}" ${TOOL})
endif()
list(JOIN ARGS " " shown)
set(shown "finnish-say ${shown}")
if(PIPE)
  # sh -c SCRIPT INPUT TOOL ARGS...: the script's $0 is the file, "$@" the command.
  set(command sh -c "cat \"$0\" | \"$@\"" ${INPUT} ${command})
endif()
if(ENVIRONMENT)
  set(command ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${command})
endif()
set(redirect INPUT_FILE /dev/null)
if(INPUT AND NOT PIPE)
  set(redirect INPUT_FILE ${INPUT})
endif()
if(OUTPUT)
  list(APPEND redirect OUTPUT_FILE ${OUTPUT})
else()
  list(APPEND redirect OUTPUT_VARIABLE out)
endif()
execute_process(COMMAND ${command} WORKING_DIRECTORY ${WORKDIR} ${redirect}
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(OUTPUT)
  set(out "")
endif()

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
  # Bad input is found before anything of its file is said; a fault of the module (3) may
  # come midway.
  if(NOT out STREQUAL "" AND NOT EXIT STREQUAL "3" AND NOT PARTIAL)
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
