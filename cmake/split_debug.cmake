# Moves the debug information of MODULE into DEBUG_DIR/.build-id/NN/REST.debug (NN and REST:
# the module's GNU build id), links the module to that file (.gnu_debuglink) and strips
# it, as Debian's debug packages do. Run after each link of the module.
#   cmake -DMODULE=... -DDEBUG_DIR=... -DOBJCOPY=... -DREADELF=... -P split_debug.cmake
foreach(tool OBJCOPY READELF)
  if(NOT ${tool})
    message(FATAL_ERROR "split_debug: no ${tool} given")
  endif()
endforeach()
execute_process(COMMAND ${READELF} -n ${MODULE} OUTPUT_VARIABLE notes RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "split_debug: ${MODULE} has no GNU build id (link with --build-id)")
endif()
set(debug_file ${DEBUG_DIR}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
# One module, one debug file: the one of an earlier link goes.
file(REMOVE_RECURSE ${DEBUG_DIR})
file(MAKE_DIRECTORY ${DEBUG_DIR}/.build-id/${CMAKE_MATCH_1})
execute_process(COMMAND ${OBJCOPY} --only-keep-debug --compress-debug-sections ${MODULE} ${debug_file}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "split_debug: objcopy --only-keep-debug failed on ${MODULE}")
endif()
execute_process(COMMAND ${OBJCOPY} --strip-unneeded --remove-section=.comment
                        --add-gnu-debuglink=${debug_file} ${MODULE}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "split_debug: stripping ${MODULE} failed")
endif()
