# Packages, made by CPack from the install rules:
#   cpack -G DEB  (Linux)    FINNISH_PACKAGE_NAME: the module, header, CMake and pkg-config
#                            files, the tool and its manual page, documentation; and, with
#                            FINNISH_SPLIT_DEBUG, FINNISH_PACKAGE_NAME-dbg: the module's
#                            debug information
#   cpack -G ZIP  (Windows)  the DLL, its import library and .def file, the header, the
#                            CMake files and documentation
set(CPACK_PACKAGE_NAME ${FINNISH_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The developers of the finnish module")
set(CPACK_PACKAGE_CONTACT ${FINNISH_PACKAGE_MAINTAINER})
# The first line is the synopsis; Debian's rule is lines under 80 characters.
set(finnish_description [[
Finnish language module for voice guidance
A navigation application hands this module descriptions of what to say
(a turn, a roundabout exit, lanes, a landmark, a road number, an arrival,
a traffic report, a safety alert) and it answers in correct Finnish: an
utterance of recorded words and free text for the host's voice, or one
display line.
This package holds the module, which hosts load by file name, its C header
with CMake and pkg-config files, a C example host, and the command-line
tool finnish-say that shows every sentence as text.]])
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Installed files are stripped (the tool's too); the module's debug information has
# already been moved out by FINNISH_SPLIT_DEBUG.
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  string(REGEX REPLACE "\n.*" "" CPACK_PACKAGE_DESCRIPTION_SUMMARY "${finnish_description}")
  set(CPACK_PACKAGE_FILE_NAME ${FINNISH_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_COMPONENTS_ALL finnish)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
else()
  set(CPACK_GENERATOR DEB)
  # CPack's own default summary, which it does not put before a package's description:
  # each Debian package's synopsis is then the first line of its own.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
  # Paths written at install time (the pkg-config file) are those of /usr, not of CPack's
  # staging folder.
  set(CPACK_SET_DESTDIR ON)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL finnish)
  if(FINNISH_SPLIT_DEBUG)
    list(APPEND CPACK_COMPONENTS_ALL finnish_debug)
  endif()
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FINNISH_PACKAGE_NAME ${FINNISH_PACKAGE_NAME})
  set(CPACK_DEBIAN_FINNISH_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_FINNISH_DEBUG_PACKAGE_NAME ${FINNISH_PACKAGE_NAME}-dbg)
  set(CPACK_DEBIAN_FINNISH_DEBUG_PACKAGE_SECTION debug)
  set(CPACK_DEBIAN_FINNISH_DEBUG_PACKAGE_DEPENDS "${FINNISH_PACKAGE_NAME} (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_FINNISH_DESCRIPTION "${finnish_description}")
  set(CPACK_DEBIAN_FINNISH_DEBUG_DESCRIPTION [[
debug information of the Finnish voice-guidance module
The module's debug information, kept apart from it. Debuggers find it
through the module's build id.]])

  # The files every Debian package carries in its documentation folder: the copyright
  # notice and the changelog, compressed as Debian's tools do (gzip -9n).
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
  find_program(FINNISH_GZIP gzip REQUIRED)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
                     COMMAND ${FINNISH_GZIP} -9nkf ${PROJECT_BINARY_DIR}/debian/changelog
                     DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog VERBATIM)
  add_custom_target(finnish_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${FINNISH_INSTALL_DOCDIR})
  if(FINNISH_SPLIT_DEBUG)
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${FINNISH_PACKAGE_NAME}-dbg COMPONENT finnish_debug)
  endif()
endif()

include(CPack)
