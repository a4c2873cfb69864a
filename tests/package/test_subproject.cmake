# The module's project included by another with add_subdirectory: configured once as is
# (only the module, no name of the includer's touched; its program linked with the
# module is built and run) and once with the module's tests asked for, on the includer's
# GoogleTest. SOURCE_DIR, WORK, C_COMPILER, CXX_COMPILER.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
foreach(variant plain tests)
  set(with_tests OFF)
  if(variant STREQUAL "tests")
    set(with_tests ON)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/subproject -B ${WORK}/${variant}
                          -DFINNISH_SOURCE=${SOURCE_DIR} -DWITH_TESTS=${with_tests}
                          -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the including project (${variant}) failed:\n${out}\n${err}")
  endif()
  string(REGEX MATCH "subproject: [^\n]*" made "${out}")
  message(STATUS "${variant}: ${made}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/plain --target navigator -j 2
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  execute_process(COMMAND ${WORK}/plain/navigator RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the including project's program linked with the module failed (${rc}):\n${out}\n${err}")
endif()
