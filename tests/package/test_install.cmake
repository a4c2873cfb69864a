# cmake --install of the build into a fresh temporary prefix, moved to another folder
# afterwards (an installed tree is relocatable), then the checks of an installed tree
# (check_tree.cmake). BUILD_DIR: the build; WORK: scratch folder.
cmake_minimum_required(VERSION 3.25)
set(prefix ${WORK}/prefix)
set(moved ${WORK}/moved/elsewhere)
file(REMOVE_RECURSE ${prefix} ${WORK}/moved)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}\n${err}")
endif()
# Nothing installed may name the folder it was installed to.
file(GLOB_RECURSE installed ${prefix}/*)
foreach(file IN LISTS installed)
  file(STRINGS ${file} named REGEX "${prefix}" LIMIT_COUNT 1)
  if(named)
    message(FATAL_ERROR "${file} names the install folder ${prefix}: the tree cannot move")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK}/moved)
file(RENAME ${prefix} ${moved})
set(ROOT ${moved})
set(DEBUG_ROOT ${moved})
set(WORK ${WORK}/check)
include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)
