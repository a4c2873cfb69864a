# WebAssembly (wasm32, ILP32) with clang 14 and wasm-ld: the module, the OSRM adapter and the
# shim as one standalone .wasm without a C library. Headers come from Debian's wasi-libc and
# libc++-14-dev-wasm32 packages; only header-only parts of them are used.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# A test program cannot be linked without a C library; compile checks build a library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
