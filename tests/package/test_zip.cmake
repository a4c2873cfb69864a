# The Windows ZIP: cpack -G ZIP from the build, unpacked, holds the DLL, its import library
# and .def file, the header and the CMake package.
#   BUILD_DIR, WORK, PACKAGE_NAME, VERSION, DOCDIR
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND cpack -G ZIP --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(zip ${WORK}/${PACKAGE_NAME}-${VERSION}-win64.zip)
if(NOT rc EQUAL 0 OR NOT EXISTS ${zip})
  message(FATAL_ERROR "cpack -G ZIP made no ${zip}:\n${out}\n${err}")
endif()
file(SIZE ${zip} size)
message(STATUS "package: ${zip} (${size} bytes)")
file(ARCHIVE_EXTRACT INPUT ${zip} DESTINATION ${WORK}/unpacked)
set(root ${WORK}/unpacked/${PACKAGE_NAME}-${VERSION}-win64)
foreach(file bin/finnish.dll lib/libfinnish.dll.a lib/finnish.def include/finnish/langlib.h
             lib/cmake/finnish/finnish-config.cmake lib/cmake/finnish/finnish-targets.cmake
             ${DOCDIR}/README.md ${DOCDIR}/examples/c-host/finnish-host.c)
  if(NOT EXISTS ${root}/${file})
    file(GLOB_RECURSE present RELATIVE ${WORK}/unpacked ${WORK}/unpacked/*)
    message(FATAL_ERROR "the ZIP lacks ${file}; it holds:\n${present}")
  endif()
endforeach()
file(GLOB_RECURSE present RELATIVE ${root} ${root}/*)
list(JOIN present "\n  " shown)
message(STATUS "the ZIP holds:\n  ${shown}")

# The C example host, built for Windows against the unpacked ZIP with find_package, run
# under wine (EMULATOR) with the ZIP's DLL: its output is the same as on Linux.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${root}/${DOCDIR}/examples/c-host -B ${WORK}/host
                        -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -Dfinnish_DIR=${root}/lib/cmake/finnish
                        "-DCMAKE_C_FLAGS=-Wall -Wextra -Werror"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/host OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the example host does not build against the ZIP:\n${out}\n${err}")
endif()
execute_process(COMMAND ${EMULATOR} ${WORK}/host/finnish-host.exe WORKING_DIRECTORY ${WORK}/host
                OUTPUT_VARIABLE printed ERROR_VARIABLE err RESULT_VARIABLE rc)
string(REPLACE "\r\n" "\n" printed "${printed}")
file(READ ${SOURCE_DIR}/examples/c-host/expected-output.txt expected)
if(NOT rc EQUAL 0 OR NOT printed STREQUAL expected)
  message(FATAL_ERROR "the example host under ${EMULATOR} (exit ${rc}) printed:\n${printed}\n${err}")
endif()
message(STATUS "the example host, built against the ZIP, ran under ${EMULATOR}")
