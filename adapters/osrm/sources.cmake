# The adapter's freestanding sources, for every build that compiles it (the library here,
# the WebAssembly build in js/).
set(FINNISH_OSRM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/osrm_adapter.cpp ${CMAKE_CURRENT_LIST_DIR}/utf8_text.cpp)
