# The tool's readers of request and route files as a library of their own, shared by
# finnish-say and the readers' fuzz target. rapidjson checks a file's JSON and utfcpp its
# UTF-8; both are headers only (Debian packages rapidjson-dev and libutfcpp-dev).
if(TARGET finnish_readers)
  return()
endif()
find_path(FINNISH_RAPIDJSON_INCLUDE rapidjson/reader.h)
find_path(FINNISH_UTFCPP_INCLUDE utf8/core.h PATH_SUFFIXES utf8cpp)
if(NOT FINNISH_RAPIDJSON_INCLUDE OR NOT FINNISH_UTFCPP_INCLUDE)
  message(FATAL_ERROR "the tool's readers need rapidjson and utfcpp: install the Debian packages rapidjson-dev and "
                      "libutfcpp-dev (scripts/install-deps.sh)")
endif()
set(finnish_tools_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(finnish_readers STATIC
  ${finnish_tools_dir}/json_text.cpp ${finnish_tools_dir}/distance_text.cpp
  ${finnish_tools_dir}/fields.cpp ${finnish_tools_dir}/names.cpp ${finnish_tools_dir}/requests.cpp
  ${finnish_tools_dir}/request_reader.cpp ${finnish_tools_dir}/route.cpp ${finnish_tools_dir}/speak.cpp)
if(FINNISH_SANITIZE)
  # rapidjson's stack offsets its null pointer before its first allocation (in its header);
  # the rest of UndefinedBehaviorSanitizer's checks stay on.
  set_source_files_properties(${finnish_tools_dir}/json_text.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
endif()
target_include_directories(finnish_readers PUBLIC ${finnish_tools_dir})
target_include_directories(finnish_readers SYSTEM PRIVATE ${FINNISH_RAPIDJSON_INCLUDE} ${FINNISH_UTFCPP_INCLUDE})
target_link_libraries(finnish_readers PUBLIC finnish_subhost finnish_osrm_owned finnish_module_loader
                      PRIVATE finnish_warnings)
