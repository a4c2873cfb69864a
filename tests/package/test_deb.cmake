# The Debian packages: cpack -G DEB from the build, Debian's split (each package's files and
# control fields, no file in two packages), the dependency that a program linked with the
# module gets from dpkg-shlibdeps, then the packages unpacked with dpkg-deb -x and checked
# as an installed tree (check_tree.cmake): the module's, -dev and debug package, then the
# tool's package added (check_tool.cmake). The packages stay in WORK/packages for lintian.
#   BUILD_DIR, WORK, PACKAGE_NAME, TOOL_PACKAGE_NAME, VERSION, SPLIT_DEBUG, and
#   check_tree.cmake's settings
cmake_minimum_required(VERSION 3.25)
set(packages ${WORK}/packages)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${packages})
execute_process(COMMAND cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${packages}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed:\n${out}\n${err}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)

# Each package: its name, what it must hold (paths below /usr) and its Depends, where a
# dependency on the module's package in exactly this version is `exact`.
set(exact "${PACKAGE_NAME} \\(= ${VERSION}\\)")
set(deb_module ${PACKAGE_NAME})
set(holds_module ${MODULEDIR}/finnish.so ${DOCDIR}/README.md ${DOCDIR}/docs/integration.md
                 ${DOCDIR}/examples/c-host/finnish-host.c ${DOCDIR}/copyright ${DOCDIR}/changelog.gz)
set(deb_dev ${PACKAGE_NAME}-dev)
set(holds_dev ${INCLUDEDIR}/finnish/langlib.h ${LIBDIR}/cmake/finnish/finnish-config.cmake
              ${LIBDIR}/cmake/finnish/finnish-targets.cmake ${LIBDIR}/pkgconfig/finnish.pc
              share/doc/${PACKAGE_NAME}-dev/copyright)
set(depends_dev "^${exact}$")
set(deb_tool ${TOOL_PACKAGE_NAME})
set(holds_tool bin/finnish-say ${MANDIR}/man1/finnish-say.1.gz ${TOOL_DOCDIR}/phrasebook/01-instruction-types.json
               ${TOOL_DOCDIR}/copyright)
# The tool's own libraries, as dpkg-shlibdeps finds them, and the module it loads by name.
set(depends_tool "libjsoncpp[0-9]+ .*${exact}|${exact}.*libjsoncpp")
set(deb_debug ${PACKAGE_NAME}-dbg)
set(holds_debug lib/debug/.build-id share/doc/${PACKAGE_NAME}-dbg/copyright)
set(depends_debug "^${exact}$")
# A hardened module calls the C library's stack protector, so dpkg-shlibdeps must name it.
if(HARDENED)
  set(depends_module "^libc6 \\(>= [0-9.]+\\)$")
else()
  set(depends_module ".*")
endif()
set(kinds module dev tool)
if(SPLIT_DEBUG)
  list(APPEND kinds debug)
endif()

function(field deb name out)
  execute_process(COMMAND dpkg-deb -f ${deb} ${name} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(all_paths "")
foreach(kind IN LISTS kinds)
  set(deb ${packages}/${deb_${kind}}_${VERSION}_${arch}.deb)
  set(deb_file_${kind} ${deb})
  if(NOT EXISTS ${deb})
    file(GLOB made ${packages}/*.deb)
    message(FATAL_ERROR "cpack made no ${deb}; it made: ${made}")
  endif()
  file(SIZE ${deb} size)
  field(${deb} Package name)
  field(${deb} Version version)
  field(${deb} Depends depends)
  field(${deb} Installed-Size installed)
  message(STATUS "package: ${deb} (${size} bytes, installed ${installed} KiB), Depends: ${depends}")
  if(NOT name STREQUAL deb_${kind} OR NOT version STREQUAL VERSION)
    message(FATAL_ERROR "${deb} says Package: ${name}, Version: ${version}")
  endif()
  if(NOT depends MATCHES "${depends_${kind}}")
    message(FATAL_ERROR "${deb}: Depends: ${depends} (wanted: ${depends_${kind}})")
  endif()
  execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE listing)
  string(REGEX MATCHALL "\\./[^\n]*" paths "${listing}")
  set(files "")
  foreach(path IN LISTS paths)
    string(REGEX REPLACE " -> .*" "" path "${path}")
    if(NOT path MATCHES "^\\./(usr/.*)?$")
      message(FATAL_ERROR "${deb} installs outside /usr: ${path}")
    endif()
    if(NOT path MATCHES "/$")
      list(APPEND files ${path})
    endif()
  endforeach()
  foreach(wanted IN LISTS holds_${kind})
    set(found ${paths})
    list(FILTER found INCLUDE REGEX "^\\./usr/${wanted}")
    if(NOT found)
      message(FATAL_ERROR "${deb} does not hold /usr/${wanted}:\n${listing}")
    endif()
  endforeach()
  # dpkg refuses to install two packages that hold the same file.
  foreach(file IN LISTS files)
    if(file IN_LIST all_paths)
      message(FATAL_ERROR "${file} is in ${deb} and in another package")
    endif()
  endforeach()
  list(APPEND all_paths ${files})
endforeach()

# --- A program linked with the module gets its dependency ---------------------------
# As in a Debian source package that builds a program against the module: the module's
# package laid out raw under debian/ (its control files with the symbols file), the -dev
# package beside it, the program linked through pkg-config, and dpkg-shlibdeps asked for
# its dependencies.
set(source ${WORK}/linked-source)
set(built ${source}/debian/${PACKAGE_NAME})
file(MAKE_DIRECTORY ${source}/debian)
file(WRITE ${source}/debian/control "Source: linked\nMaintainer: Nobody <nobody@example.org>\n\n"
           "Package: linked\nArchitecture: any\nDescription: a program linked with the module\n")
execute_process(COMMAND dpkg-deb -R ${deb_file_module} ${built} RESULT_VARIABLE rc1)
execute_process(COMMAND dpkg-deb -x ${deb_file_dev} ${built} RESULT_VARIABLE rc2)
if(NOT rc1 EQUAL 0 OR NOT rc2 EQUAL 0 OR NOT EXISTS ${built}/DEBIAN/symbols)
  message(FATAL_ERROR "unpacking the module's and the -dev package for linking failed, or no DEBIAN/symbols")
endif()
set(ENV{PKG_CONFIG_PATH} ${built}/usr/${LIBDIR}/pkgconfig)
execute_process(COMMAND pkg-config --cflags --libs finnish OUTPUT_VARIABLE pc_flags RESULT_VARIABLE rc
                OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
if(rc EQUAL 0)
  execute_process(COMMAND ${C_COMPILER} -std=c11 ${SOURCE_DIR}/tests/package/consumer/linked.c ${pc_flags}
                          -o ${source}/linked
                  ERROR_VARIABLE err RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "linking a program with the unpacked -dev package failed:\n${err}")
endif()
execute_process(COMMAND dpkg-shlibdeps -O linked WORKING_DIRECTORY ${source}
                OUTPUT_VARIABLE substvars ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT substvars MATCHES "shlibs:Depends=[^\n]*${PACKAGE_NAME} \\(>= ${VERSION}\\)")
  message(FATAL_ERROR "dpkg-shlibdeps gives a program linked with the module no dependency on ${PACKAGE_NAME} "
                      "(${rc}):\n${substvars}\n${err}")
endif()
message(STATUS "a program linked with the module: ${substvars}")

# --- The packages unpacked: an installed tree ----------------------------------------
# First without the tool's package: the module's and the -dev package (and the debug
# package) are all an integrator installs; then the tool's package on top.
set(unpacked ${WORK}/root)
foreach(kind IN LISTS kinds)
  if(NOT kind STREQUAL "tool")
    execute_process(COMMAND dpkg-deb -x ${deb_file_${kind}} ${unpacked} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "dpkg-deb -x ${deb_file_${kind}} failed")
    endif()
  endif()
endforeach()
set(ROOT ${unpacked}/usr)
set(DEBUG_ROOT ${unpacked}/usr)
set(WORK ${WORK}/check)
set(NO_TOOL ON)
include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)
if(EXISTS ${ROOT}/bin/finnish-say)
  fail("the tool is installed without its package")
endif()
run(COMMAND dpkg-deb -x ${deb_file_tool} ${unpacked})
include(${CMAKE_CURRENT_LIST_DIR}/check_tool.cmake)
