# Install rules, in the install components that the packages are made of:
#   finnish        the module, the README, docs/ and examples/ (request files, the C example host)
#   finnish_dev    the header, the CMake package (finnish::finnish and finnish::headers), the
#                  pkg-config file; on Windows the import library and the .def file
#   finnish_tool   finnish-say, its manual page and the phrasebook's request files (tools/)
#   finnish_debug  the module's debug information, when the build splits it off
# Included from the top-level CMakeLists.txt.
include(CMakePackageConfigHelpers)

install(TARGETS finnish finnish_headers EXPORT finnish-targets
        LIBRARY DESTINATION ${FINNISH_INSTALL_MODULEDIR} COMPONENT finnish
        RUNTIME DESTINATION ${FINNISH_INSTALL_MODULEDIR} COMPONENT finnish
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT finnish_dev)
install(FILES ${PROJECT_SOURCE_DIR}/include/finnish/langlib.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/finnish
        COMPONENT finnish_dev)

if(WIN32)
  # For linkers other than GNU ld, which make their import library from the exports list.
  install(FILES ${FINNISH_DEF_FILE} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT finnish_dev)
endif()

if(FINNISH_SPLIT_DEBUG AND NOT WIN32)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/debug/ DESTINATION lib/debug COMPONENT finnish_debug)
endif()

set(finnish_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/finnish)
install(EXPORT finnish-targets NAMESPACE finnish:: DESTINATION ${finnish_cmake_dir} COMPONENT finnish_dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/finnish-config.cmake.in
                              ${PROJECT_BINARY_DIR}/finnish-config.cmake
                              INSTALL_DESTINATION ${finnish_cmake_dir}
                              PATH_VARS FINNISH_INSTALL_MODULEDIR)
# A module of another major version speaks to hosts in another way.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/finnish-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/finnish-config.cmake ${PROJECT_BINARY_DIR}/finnish-config-version.cmake
        DESTINATION ${finnish_cmake_dir} COMPONENT finnish_dev)

# pkg-config: the prefix is found from the file's own folder (${pcfiledir}), the other
# folders relative to it, as the CMake package finds its own. Folders given as absolute paths
# cannot move with the tree and are written as they are.
if(NOT WIN32)
  set(finnish_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  set(FINNISH_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
  set(FINNISH_PC_MODULEDIR ${FINNISH_INSTALL_MODULEDIR})
  if(IS_ABSOLUTE "${finnish_pc_dir}" OR IS_ABSOLUTE "${FINNISH_PC_INCLUDEDIR}" OR IS_ABSOLUTE "${FINNISH_PC_MODULEDIR}")
    set(FINNISH_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
    foreach(dir FINNISH_PC_INCLUDEDIR FINNISH_PC_MODULEDIR)
      file(RELATIVE_PATH ${dir} "${CMAKE_INSTALL_PREFIX}" "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endforeach()
    message(WARNING "an absolute install folder: finnish.pc names ${CMAKE_INSTALL_PREFIX} and cannot move")
  else()
    # As many ".." as the pkg-config folder lies below the prefix.
    file(RELATIVE_PATH finnish_pc_up "/prefix/${finnish_pc_dir}" "/prefix")
    string(REGEX REPLACE "/$" "" finnish_pc_up "${finnish_pc_up}")
    set(FINNISH_PC_PREFIX "\${pcfiledir}/${finnish_pc_up}")
  endif()
  set(FINNISH_PC_VERSION ${PROJECT_VERSION})
  set(FINNISH_PC_DESCRIPTION "${PROJECT_DESCRIPTION}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/finnish.pc.in ${PROJECT_BINARY_DIR}/finnish.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/finnish.pc DESTINATION ${finnish_pc_dir} COMPONENT finnish_dev)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${FINNISH_INSTALL_DOCDIR} COMPONENT finnish)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${FINNISH_INSTALL_DOCDIR}/docs COMPONENT finnish)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${FINNISH_INSTALL_DOCDIR}/examples COMPONENT finnish)

if(PROJECT_IS_TOP_LEVEL)
  include(${PROJECT_SOURCE_DIR}/cmake/packaging.cmake)
endif()
