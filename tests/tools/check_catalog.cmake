# Writes the phrasebook page, opens it in headless Chromium and checks what the browser
# rendered: every section, the script's case count, a search given in the address, and a
# screenshot kept beside it as a test artefact.
#   cmake -DTOOL=... -DCHROMIUM=... -DOUT=dir -DSECTIONS=a,b,c -P check_catalog.cmake
string(REPLACE "," ";" SECTIONS "${SECTIONS}")
set(page ${OUT}/phrasebook.html)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TOOL} --catalog ${page} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "wrote .*: ([0-9]+) cases in ([0-9]+) groups")
  message(FATAL_ERROR "finnish-say --catalog failed (${rc}):\n${out}${err}")
endif()
set(cases ${CMAKE_MATCH_1})
list(LENGTH SECTIONS groups)
if(NOT CMAKE_MATCH_2 EQUAL groups)
  message(FATAL_ERROR "the page has ${CMAKE_MATCH_2} groups, the test knows ${groups}: ${SECTIONS}")
endif()

set(browser ${CHROMIUM} --headless --no-sandbox --disable-gpu --disable-extensions --no-first-run
            --user-data-dir=${OUT}/chromium-profile)
function(render url)
  execute_process(COMMAND ${browser} --dump-dom ${url} OUTPUT_VARIABLE dom ERROR_VARIABLE noise
                  RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "chromium could not render ${url} (${rc}):\n${noise}")
  endif()
  set(dom "${dom}" PARENT_SCOPE)
endfunction()

render("file://${page}")
file(WRITE ${OUT}/phrasebook-dom.html "${dom}")
if(NOT dom MATCHES "data-ready=\"${cases}\"")
  message(FATAL_ERROR "the page's script did not run over its ${cases} cases (see ${OUT}/phrasebook-dom.html)")
endif()
if(NOT dom MATCHES "${cases} of ${cases} cases shown")
  message(FATAL_ERROR "the page does not show its case count (see ${OUT}/phrasebook-dom.html)")
endif()
foreach(section ${SECTIONS})
  if(NOT dom MATCHES "<section id=\"${section}\"[^>]*>[^<]*<h2>[^<]+<small>\\(([0-9]+)\\)</small>")
    message(FATAL_ERROR "the rendered page has no section ${section} with its cases")
  endif()
  if(CMAKE_MATCH_1 EQUAL 0)
    message(FATAL_ERROR "the section ${section} is empty")
  endif()
endforeach()
# A few sentences a reviewer expects, one per kind of column.
foreach(words "käänny oikealle" "liikenneympyrässä" "kaistalla" "kirkon kohdalla" "reitilläsi" "päässä"
              "Suomi" "lähellä kohdetta Tampere")
  string(FIND "${dom}" "${words}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the rendered page does not say \"${words}\"")
  endif()
endforeach()

# A search of two words given in the address: only the three synagogue rows hold both.
render("file://${page}?q=synagogue%20Keskus")
if(NOT dom MATCHES "3 of ${cases} cases shown")
  string(REGEX MATCH "[0-9]+ of [0-9]+ cases shown" shown "${dom}")
  message(FATAL_ERROR "searching for \"synagogue Keskus\": \"${shown}\", expected 3 of ${cases}")
endif()

execute_process(COMMAND ${browser} --window-size=1280,2400 --screenshot=${OUT}/phrasebook.png "file://${page}"
                OUTPUT_QUIET ERROR_VARIABLE noise RESULT_VARIABLE rc TIMEOUT 120)
file(SIZE ${OUT}/phrasebook.png size)
if(NOT rc EQUAL 0 OR size LESS 10000)
  message(FATAL_ERROR "no screenshot of the page (${rc}, ${size} bytes):\n${noise}")
endif()
message(STATUS "rendered ${cases} cases in ${groups} sections; screenshot ${OUT}/phrasebook.png")
