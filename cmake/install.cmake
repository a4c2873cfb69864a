# Install rules: the module, its header, the CMake package (finnish::finnish and
# finnish::headers), the pkg-config file, the README and the examples as documentation.
# Included from the top-level CMakeLists.txt; the tool's own rules are in tools/.
include(CMakePackageConfigHelpers)

install(TARGETS finnish finnish_headers EXPORT finnish-targets
        LIBRARY DESTINATION ${FINNISH_INSTALL_MODULEDIR}
        RUNTIME DESTINATION ${FINNISH_INSTALL_MODULEDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/finnish/langlib.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/finnish)

if(WIN32)
  # For linkers other than GNU ld, which make their import library from the exports list.
  install(FILES ${FINNISH_DEF_FILE} DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()

if(FINNISH_SPLIT_DEBUG AND NOT WIN32)
  install(DIRECTORY ${PROJECT_BINARY_DIR}/debug/ DESTINATION lib/debug COMPONENT finnish_debug)
endif()

set(finnish_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/finnish)
install(EXPORT finnish-targets NAMESPACE finnish:: DESTINATION ${finnish_cmake_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/finnish-config.cmake.in
                              ${PROJECT_BINARY_DIR}/finnish-config.cmake
                              INSTALL_DESTINATION ${finnish_cmake_dir}
                              PATH_VARS FINNISH_INSTALL_MODULEDIR)
# A module of another major version speaks to hosts in another way.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/finnish-config-version.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/finnish-config.cmake ${PROJECT_BINARY_DIR}/finnish-config-version.cmake
        DESTINATION ${finnish_cmake_dir})

# pkg-config: written at install time, so that its paths are those of the prefix actually
# installed to (cmake --install --prefix, or CPack's /usr).
if(NOT WIN32)
  install(CODE "
    set(finnish_pc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig/finnish.pc\")
    set(FINNISH_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    set(FINNISH_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
    set(FINNISH_PC_MODULEDIR \"${FINNISH_INSTALL_MODULEDIR}\")
    set(FINNISH_PC_VERSION \"${PROJECT_VERSION}\")
    set(FINNISH_PC_DESCRIPTION \"${PROJECT_DESCRIPTION}\")
    message(STATUS \"Installing: \${finnish_pc}\")
    configure_file(\"${PROJECT_SOURCE_DIR}/cmake/finnish.pc.in\" \"\${finnish_pc}\" @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${finnish_pc}\")
  ")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${FINNISH_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${FINNISH_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${FINNISH_INSTALL_DOCDIR}/examples)

if(PROJECT_IS_TOP_LEVEL)
  include(${PROJECT_SOURCE_DIR}/cmake/packaging.cmake)
endif()
