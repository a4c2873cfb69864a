# The functions the module exports, read from the one list in the public header
# (LANGLIB_FOR_EACH_EXPORT): FINNISH_EXPORTS, the langlib_ names in the list's order. The
# configure step writes the module-definition file and the version script from it; the
# export checks compare the built module with it. Stops when the list and the header's
# declarations (LANGLIB_API ... langlib_NAME) name different functions, so that neither
# can gain a function the other lacks.
set(finnish_exports_header ${CMAKE_CURRENT_LIST_DIR}/../include/finnish/langlib.h)
file(READ ${finnish_exports_header} finnish_exports_text)

# The macro's lines: its #define and every line continued from it by a backslash.
string(REGEX MATCH "#define LANGLIB_FOR_EACH_EXPORT\\(X\\)([^\n]*\\\\\n)*[^\n]*" finnish_exports_block
       "${finnish_exports_text}")
if(NOT finnish_exports_block)
  message(FATAL_ERROR "${finnish_exports_header} does not define LANGLIB_FOR_EACH_EXPORT(X)")
endif()
string(REGEX MATCHALL "[ \t]X\\([A-Za-z0-9]+," finnish_exports_rows "${finnish_exports_block}")
set(FINNISH_EXPORTS "")
foreach(finnish_exports_row IN LISTS finnish_exports_rows)
  string(REGEX REPLACE "^[ \t]X\\(([A-Za-z0-9]+),$" "langlib_\\1" finnish_exports_name "${finnish_exports_row}")
  list(APPEND FINNISH_EXPORTS ${finnish_exports_name})
endforeach()

string(REGEX MATCHALL "LANGLIB_API [^(;]*LANGLIB_CALL langlib_[A-Za-z0-9]+\\(" finnish_exports_declared
       "${finnish_exports_text}")
list(TRANSFORM finnish_exports_declared REPLACE "^.* (langlib_[A-Za-z0-9]+)\\($" "\\1")
set(finnish_exports_unlisted ${finnish_exports_declared})
list(REMOVE_ITEM finnish_exports_unlisted ${FINNISH_EXPORTS})
set(finnish_exports_undeclared ${FINNISH_EXPORTS})
list(REMOVE_ITEM finnish_exports_undeclared ${finnish_exports_declared})
set(finnish_exports_distinct ${FINNISH_EXPORTS})
list(REMOVE_DUPLICATES finnish_exports_distinct)
if(NOT FINNISH_EXPORTS OR NOT FINNISH_EXPORTS STREQUAL finnish_exports_distinct
   OR finnish_exports_unlisted OR finnish_exports_undeclared)
  message(FATAL_ERROR "${finnish_exports_header}: the list LANGLIB_FOR_EACH_EXPORT and the declarations differ\n"
                      "  declared, not listed: ${finnish_exports_unlisted}\n"
                      "  listed, not declared: ${finnish_exports_undeclared}\n"
                      "  listed: ${FINNISH_EXPORTS}")
endif()
