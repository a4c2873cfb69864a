# Packages, made by CPack from the install components (cmake/install.cmake):
#   cpack -G DEB  (Linux)    Debian's split, one package per component:
#     FINNISH_PACKAGE_NAME          the module, the README, docs/ and examples/
#     FINNISH_PACKAGE_NAME-dev      the header, the CMake and pkg-config files
#     FINNISH_TOOL_PACKAGE_NAME     finnish-say, its manual page, the phrasebook's request files
#     FINNISH_PACKAGE_NAME-dbg      the module's debug information (with FINNISH_SPLIT_DEBUG)
#   cpack -G ZIP  (Windows)  one archive: the DLL, its import library and .def file, the
#                            header, the CMake files and documentation
set(CPACK_PACKAGE_NAME ${FINNISH_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The developers of the finnish module")
set(CPACK_PACKAGE_CONTACT ${FINNISH_PACKAGE_MAINTAINER})
# Each description's first line is the synopsis; Debian's rule is lines under 80 characters.
set(finnish_description [[
Finnish language module for voice guidance
A navigation application hands this module descriptions of what to say
(a turn, a roundabout exit, lanes, a landmark, a road number, an arrival,
a traffic report, a safety alert) and it answers in correct Finnish: an
utterance of recorded words and free text for the host's voice, or one
display line.
This package holds the module, which hosts load by file name, with the
integration guide, request examples and a C example host.]])
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Installed files are stripped (the tool's too); the module's debug information has
# already been moved out by FINNISH_SPLIT_DEBUG.
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  string(REGEX REPLACE "\n.*" "" CPACK_PACKAGE_DESCRIPTION_SUMMARY "${finnish_description}")
  set(CPACK_PACKAGE_FILE_NAME ${FINNISH_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_COMPONENTS_ALL finnish finnish_dev)
  set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
else()
  set(CPACK_GENERATOR DEB)
  # CPack's own default summary, which it does not put before a package's description:
  # each Debian package's synopsis is then the first line of its own.
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL finnish finnish_dev)
  if(FINNISH_BUILD_TOOLS)
    list(APPEND CPACK_COMPONENTS_ALL finnish_tool)
  endif()
  if(FINNISH_SPLIT_DEBUG)
    list(APPEND CPACK_COMPONENTS_ALL finnish_debug)
  endif()
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The module's own package, on which the others depend in exactly this version.
  set(finnish_exact "${FINNISH_PACKAGE_NAME} (= ${PROJECT_VERSION})")

  set(CPACK_DEBIAN_FINNISH_PACKAGE_NAME ${FINNISH_PACKAGE_NAME})
  set(CPACK_DEBIAN_FINNISH_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_FINNISH_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_FINNISH_DESCRIPTION "${finnish_description}")
  # A program linked with the module gets its dependency from dpkg-shlibdeps through the
  # symbols file: the module names itself finnish.so, a name without a version, which a
  # shlibs file cannot describe.
  list(JOIN FINNISH_EXPORTS "@Base ${PROJECT_VERSION}\n " finnish_symbols)
  file(WRITE ${PROJECT_BINARY_DIR}/debian/symbols
       "finnish.so ${FINNISH_PACKAGE_NAME} #MINVER#\n* Build-Depends-Package: ${FINNISH_PACKAGE_NAME}-dev\n"
       " ${finnish_symbols}@Base ${PROJECT_VERSION}\n")
  set(CPACK_DEBIAN_FINNISH_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/debian/symbols)
  set(CPACK_DEBIAN_FINNISH_PACKAGE_CONTROL_STRICT_PERMISSION ON)

  set(CPACK_DEBIAN_FINNISH_DEV_PACKAGE_NAME ${FINNISH_PACKAGE_NAME}-dev)
  set(CPACK_DEBIAN_FINNISH_DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_FINNISH_DEV_PACKAGE_DEPENDS "${finnish_exact}")
  set(CPACK_DEBIAN_FINNISH_DEV_DESCRIPTION [[
Finnish voice-guidance module: development files
The C header of the Finnish language module of a voice-guidance host, with
its CMake package (find_package(finnish)) and pkg-config file, for hosts
that load the module by file name or link with it.]])

  set(CPACK_DEBIAN_FINNISH_TOOL_PACKAGE_NAME ${FINNISH_TOOL_PACKAGE_NAME})
  set(CPACK_DEBIAN_FINNISH_TOOL_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_FINNISH_TOOL_PACKAGE_SHLIBDEPS ON)
  # The tool loads the module by file name, so dpkg-shlibdeps cannot see that it needs it.
  set(CPACK_DEBIAN_FINNISH_TOOL_PACKAGE_DEPENDS "${finnish_exact}")
  set(CPACK_DEBIAN_FINNISH_TOOL_DESCRIPTION [[
show what the Finnish voice-guidance module says and writes
finnish-say loads the Finnish language module as a host does and shows
the display line and the spoken utterance of every request of a request
file, or of every step of an OSRM route, as text, JSON or sound. It
writes the phrasebook page, on which reviewers of the Finnish read and
hear every case; the phrasebook's request files come with it.]])

  set(CPACK_DEBIAN_FINNISH_DEBUG_PACKAGE_NAME ${FINNISH_PACKAGE_NAME}-dbg)
  set(CPACK_DEBIAN_FINNISH_DEBUG_PACKAGE_SECTION debug)
  set(CPACK_DEBIAN_FINNISH_DEBUG_PACKAGE_DEPENDS "${finnish_exact}")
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
  set(finnish_doc_folders finnish ${FINNISH_INSTALL_DOCDIR}
                          finnish_dev ${CMAKE_INSTALL_DATAROOTDIR}/doc/${FINNISH_PACKAGE_NAME}-dev
                          finnish_tool ${FINNISH_INSTALL_TOOL_DOCDIR}
                          finnish_debug ${CMAKE_INSTALL_DATAROOTDIR}/doc/${FINNISH_PACKAGE_NAME}-dbg)
  while(finnish_doc_folders)
    list(POP_FRONT finnish_doc_folders component folder)
    if(component IN_LIST CPACK_COMPONENTS_ALL)
      install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
              DESTINATION ${folder} COMPONENT ${component})
    endif()
  endwhile()
endif()

include(CPack)
