# The README's table of guidance record fields must be what finnish-say --fields prints (the
# tool's own table), between the two marker lines.
#   cmake -DTOOL=... -DREADME=README.md -P check_readme_fields.cmake
execute_process(COMMAND ${TOOL} --fields OUTPUT_VARIABLE table RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "finnish-say --fields failed (${rc})")
endif()
file(READ ${README} readme)
set(begin "<!-- the guidance fields: finnish-say --fields -->\n")
set(end "<!-- end of the guidance fields -->")
string(FIND "${readme}" "${begin}" from)
string(FIND "${readme}" "${end}" to)
if(from EQUAL -1 OR to EQUAL -1)
  message(FATAL_ERROR "${README} lacks the marker lines around the guidance fields:\n${begin}${end}")
endif()
string(LENGTH "${begin}" skip)
math(EXPR from "${from} + ${skip}")
math(EXPR length "${to} - ${from}")
string(SUBSTRING "${readme}" ${from} ${length} written)
if(NOT written STREQUAL table)
  message(FATAL_ERROR "The README's guidance fields differ from the tool's table. Put the output of "
                      "finnish-say --fields between the marker lines. The table is:\n${table}")
endif()
