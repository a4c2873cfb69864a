# Reads the version and grammar macros of the public header and stops the configure step
# when the version differs from project()'s. Sets FINNISH_GRAMMAR_ID,
# FINNISH_GRAMMAR_REVISION and FINNISH_SPEECH_FILE_ID for the DLL's version resource.
set(finnish_header ${PROJECT_SOURCE_DIR}/include/finnish/langlib.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${finnish_header})
file(STRINGS ${finnish_header} finnish_header_macros
     REGEX "^#define LANGLIB_(VERSION_[A-Z]+|GRAMMAR_ID|GRAMMAR_REVISION|SPEECH_FILE_ID) ")

function(finnish_header_macro name out)
  foreach(line IN LISTS finnish_header_macros)
    if(line MATCHES "^#define ${name} \"?([^\" ]+)\"?$")
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${finnish_header} does not define ${name}")
endfunction()

finnish_header_macro(LANGLIB_VERSION_MAJOR major)
finnish_header_macro(LANGLIB_VERSION_MINOR minor)
finnish_header_macro(LANGLIB_VERSION_PATCH patch)
finnish_header_macro(LANGLIB_VERSION_STRING string)
if(NOT "${major}.${minor}.${patch}" STREQUAL PROJECT_VERSION OR NOT string STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "the header's version (LANGLIB_VERSION_MAJOR/MINOR/PATCH ${major}.${minor}.${patch}, "
                      "LANGLIB_VERSION_STRING \"${string}\") is not project()'s ${PROJECT_VERSION}: "
                      "change both together")
endif()
finnish_header_macro(LANGLIB_GRAMMAR_ID FINNISH_GRAMMAR_ID)
finnish_header_macro(LANGLIB_GRAMMAR_REVISION FINNISH_GRAMMAR_REVISION)
finnish_header_macro(LANGLIB_SPEECH_FILE_ID FINNISH_SPEECH_FILE_ID)
