# Checks an installed tree as an integrator meets it, wherever it lies: the files are there,
# the module is what a package ships (stripped, hardened, its debug file beside, the eleven
# exports), and the C example host builds against it with find_package and with pkg-config
# (found through PKG_CONFIG_PATH alone), runs and prints its expected output; a program
# linked with the module starts.
#
# Included by test_install.cmake and test_deb.cmake, which set:
#   ROOT          the installed prefix (for the unpacked .deb: <folder>/usr)
#   DEBUG_ROOT    the prefix under which lib/debug is (the unpacked debug package)
#   WORK          a scratch folder of this check
#   NO_TOOL       the tool is not in the tree (check_tool.cmake checks it once it is)
# and passes on from the build: SOURCE_DIR, LIBDIR, INCLUDEDIR, MODULEDIR, DOCDIR, TOOL_DOCDIR,
# MANDIR, C_COMPILER, READELF, NM, HARDENED, SPLIT_DEBUG.

function(fail)
  list(JOIN ARGN "" message)
  message(FATAL_ERROR "${message}")
endfunction()

# Runs a command; stops with its output when it fails. OUTPUT_VARIABLE receives stdout.
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT_VARIABLE;WORKING_DIRECTORY" "COMMAND")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${WORK})
  endif()
  execute_process(COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(JOIN arg_COMMAND " " shown)
    fail("failed (${rc}): ${shown}\n${out}\n${err}")
  endif()
  if(arg_OUTPUT_VARIABLE)
    set(${arg_OUTPUT_VARIABLE} "${out}" PARENT_SCOPE)
  endif()
endfunction()

# The program's output must be the expected file's, line for line.
function(expect_output program expected_file)
  run(COMMAND ${program} OUTPUT_VARIABLE actual)
  file(READ ${expected_file} expected)
  if(NOT actual STREQUAL expected)
    file(WRITE ${program}.actual "${actual}")
    fail("${program} printed other lines than ${expected_file}:\n${actual}\n(kept in ${program}.actual)")
  endif()
endfunction()

set(module ${ROOT}/${MODULEDIR}/finnish.so)
set(example ${ROOT}/${DOCDIR}/examples/c-host)
set(expected_example ${SOURCE_DIR}/examples/c-host/expected-output.txt)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# --- What is installed ------------------------------------------------------------
foreach(file ${INCLUDEDIR}/finnish/langlib.h ${MODULEDIR}/finnish.so
             ${LIBDIR}/cmake/finnish/finnish-config.cmake ${LIBDIR}/cmake/finnish/finnish-config-version.cmake
             ${LIBDIR}/cmake/finnish/finnish-targets.cmake ${LIBDIR}/pkgconfig/finnish.pc
             ${DOCDIR}/README.md ${DOCDIR}/examples/c-host/finnish-host.c
             ${DOCDIR}/examples/c-host/CMakeLists.txt ${DOCDIR}/examples/c-host/Makefile)
  if(NOT EXISTS ${ROOT}/${file})
    fail("not installed: ${ROOT}/${file}")
  endif()
endforeach()
file(SIZE ${module} module_size)
message(STATUS "installed module: ${module} (${module_size} bytes)")

# --- The module ---------------------------------------------------------------------
run(COMMAND ${CMAKE_COMMAND} -DMODULE=${module} -DNM=${NM} -P ${SOURCE_DIR}/tests/check_exports.cmake)
run(COMMAND ${READELF} -d -l -S -n -W ${module} OUTPUT_VARIABLE elf)
if(NOT elf MATCHES "\\(SONAME\\)[^\n]*\\[finnish\\.so\\]")
  fail("the module does not name itself finnish.so (SONAME):\n${elf}")
endif()
if(HARDENED)
  if(NOT elf MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW" AND NOT elf MATCHES "\\(FLAGS_1\\)[^\n]*NOW")
    fail("the module is not linked with -z now (no BIND_NOW)")
  endif()
  if(NOT elf MATCHES "GNU_RELRO")
    fail("the module is not linked with -z relro (no GNU_RELRO segment)")
  endif()
  run(COMMAND ${NM} -D --undefined-only ${module} OUTPUT_VARIABLE imports)
  if(NOT imports MATCHES "__stack_chk_fail")
    fail("the module is not compiled with the stack protector:\n${imports}")
  endif()
endif()
if(SPLIT_DEBUG)
  if(elf MATCHES "\\.symtab" OR elf MATCHES "\\.debug_")
    fail("the installed module is not stripped")
  endif()
  if(NOT elf MATCHES "\\.gnu_debuglink" OR NOT elf MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    fail("the module has no debug link or no build id")
  endif()
  set(debug_file ${DEBUG_ROOT}/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
  if(NOT EXISTS ${debug_file})
    fail("no debug file for the module's build id: ${debug_file}")
  endif()
  run(COMMAND ${READELF} -S -W ${debug_file} OUTPUT_VARIABLE debug_sections)
  if(NOT debug_sections MATCHES "\\.debug_info")
    fail("${debug_file} holds no debug information")
  endif()
  file(SIZE ${debug_file} debug_size)
  message(STATUS "debug file: ${debug_file} (${debug_size} bytes)")
endif()

# --- The example host, with find_package -------------------------------------------
set(build ${WORK}/cmake-host)
run(COMMAND ${CMAKE_COMMAND} -S ${example} -B ${build} -DCMAKE_PREFIX_PATH=${ROOT} -DCMAKE_C_COMPILER=${C_COMPILER}
            "-DCMAKE_C_FLAGS=-Wall -Wextra -Werror")
file(STRINGS ${build}/CMakeCache.txt found REGEX "^finnish_DIR:")
if(NOT found STREQUAL "finnish_DIR:PATH=${ROOT}/${LIBDIR}/cmake/finnish")
  fail("find_package found another package: ${found}")
endif()
run(COMMAND ${CMAKE_COMMAND} --build ${build})
expect_output(${build}/finnish-host ${expected_example})

# --- The example host, with pkg-config and its Makefile ----------------------------
# The file finds its folders from where it lies: PKG_CONFIG_PATH is all it needs.
set(ENV{PKG_CONFIG_PATH} ${ROOT}/${LIBDIR}/pkgconfig)
unset(ENV{PKG_CONFIG_LIBDIR})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
run(COMMAND pkg-config --variable=module finnish OUTPUT_VARIABLE pc_module)
string(STRIP "${pc_module}" pc_module)
file(REAL_PATH "${pc_module}" pc_module_real)
file(REAL_PATH "${module}" module_real)
if(NOT pc_module_real STREQUAL module_real)
  fail("pkg-config names the module ${pc_module}, not the one of this tree: ${module}")
endif()
file(COPY ${example}/ DESTINATION ${WORK}/make-host)
run(COMMAND make -C ${WORK}/make-host CC=${C_COMPILER} "CFLAGS=-O2 -Wall -Wextra -Werror")
expect_output(${WORK}/make-host/finnish-host ${expected_example})

# --- A program linked with the module, both ways -----------------------------------
set(linked_line "linked ${VERSION}: grammar 9, speech file 15921 fits 1, unbound 0\n")
file(WRITE ${WORK}/linked-expected.txt "${linked_line}")
run(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/package/consumer -B ${WORK}/cmake-linked
            -DCMAKE_PREFIX_PATH=${ROOT} -DCMAKE_C_COMPILER=${C_COMPILER})
run(COMMAND ${CMAKE_COMMAND} --build ${WORK}/cmake-linked)
expect_output(${WORK}/cmake-linked/linked ${WORK}/linked-expected.txt)
run(COMMAND pkg-config --cflags --libs finnish OUTPUT_VARIABLE pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
run(COMMAND ${C_COMPILER} -std=c11 -Wall -Wextra -Werror ${SOURCE_DIR}/tests/package/consumer/linked.c
            ${pc_flags} -o ${WORK}/pc-linked)
expect_output(${WORK}/pc-linked ${WORK}/linked-expected.txt)

# --- The tool (unless the tree is checked before its package is added) ---------------
if(NOT NO_TOOL)
  include(${CMAKE_CURRENT_LIST_DIR}/check_tool.cmake)
endif()
message(STATUS "${ROOT}: files, module and example host checked")
