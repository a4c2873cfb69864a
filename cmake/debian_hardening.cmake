# The compiler and linker flags Debian builds its packages with (dpkg-buildflags, every
# hardening feature: stack protector, _FORTIFY_SOURCE, -z relro -z now), for every target
# of the build: the Debian package's module and tool. Only for a native Debian build: the
# ARM and Windows modules keep their small import sets, since their hosts' C libraries
# are unknown.
if(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "FINNISH_DEB_HARDENING is for the native Debian build, not for ${CMAKE_SYSTEM_NAME}/${CMAKE_SYSTEM_PROCESSOR}")
endif()
find_program(FINNISH_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  # Run from the source folder, whose path -ffile-prefix-map then leaves out of the objects.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${FINNISH_DPKG_BUILDFLAGS} --get ${kind}
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE finnish_deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
endforeach()
string(APPEND CMAKE_C_FLAGS " ${finnish_deb_CPPFLAGS} ${finnish_deb_CFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${finnish_deb_CPPFLAGS} ${finnish_deb_CXXFLAGS}")
foreach(kind SHARED EXE MODULE)
  string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${finnish_deb_LDFLAGS}")
endforeach()
message(STATUS "Debian's build flags: ${finnish_deb_CPPFLAGS} ${finnish_deb_CXXFLAGS} / ${finnish_deb_LDFLAGS}")
