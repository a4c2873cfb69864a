# cmake --install of the build into a fresh temporary prefix, then the checks of an
# installed tree (check_tree.cmake). BUILD_DIR: the build; WORK: scratch folder.
cmake_minimum_required(VERSION 3.25)
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}\n${err}")
endif()
set(ROOT ${prefix})
set(DEBUG_ROOT ${prefix})
set(PC_DEFINE "")
set(WORK ${WORK}/check)
include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)
