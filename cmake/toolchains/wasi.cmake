# Builds the programs as WebAssembly modules for WASI (wasm32-wasi), with
# clang against Debian's wasi-libc:
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasi.cmake ...
#
# (the release-wasi preset does just that).  They run under Node.js's WASI
# wherever CMake runs them.
include(${CMAKE_CURRENT_LIST_DIR}/../targets.cmake)
stripsum_describe_target(wasi)

# No operating system CMake knows: WASI is the whole of the system interface.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR ${STRIPSUM_TARGET_PROCESSOR})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${STRIPSUM_TARGET_TRIPLE})
set(CMAKE_EXE_LINKER_FLAGS_INIT ${STRIPSUM_TARGET_LINKER})
# Checks compile for the target without linking: what a program links is
# wasi.cmake's business.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(STRIPSUM_WASI ON CACHE INTERNAL "The programs are WebAssembly modules for WASI")
stripsum_find_emulator(CMAKE_CROSSCOMPILING_EMULATOR ${STRIPSUM_TARGET_EMULATOR})
find_program(CMAKE_STRIP llvm-strip REQUIRED)
