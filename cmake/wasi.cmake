# The programs as WebAssembly modules for WASI: compiled by clang against
# Debian's wasi-libc headers and libc++'s headers (libc++-dev), and linked
# from wasi-libc's start file for a command and its libc.a, with clang's
# run-time routines for wasm32 (libclang-rt-dev-wasm32) after them for
# whatever the code needs of them.  As on musl, nothing of a C++ run-time
# library is linked.
#
# Defines the interface targets stripsum_libc_compile, for everything built
# into a program, and stripsum_libc_link, for the programs themselves.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "A WASI build needs clang++; this build uses ${CMAKE_CXX_COMPILER_ID}")
endif()

find_path(STRIPSUM_WASI_INCLUDE_DIR stdlib.h PATHS /usr/include/wasm32-wasi NO_DEFAULT_PATH REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/libcxx.cmake)
find_file(STRIPSUM_WASI_crt1_command_o crt1-command.o PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH REQUIRED)
find_file(STRIPSUM_WASI_libc_a libc.a PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH REQUIRED)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} --target=wasm32-wasi -print-resource-dir
    OUTPUT_VARIABLE resource_dir OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_file(STRIPSUM_WASI_BUILTINS libclang_rt.builtins-wasm32.a PATHS ${resource_dir}/lib/wasi NO_DEFAULT_PATH)
if(NOT STRIPSUM_WASI_BUILTINS)
    message(FATAL_ERROR "clang's run-time routines for wasm32 are missing: apt-get install libclang-rt-dev-wasm32")
endif()

add_library(stripsum_libc_compile INTERFACE)
target_compile_options(stripsum_libc_compile INTERFACE
    -nostdlibinc -nostdinc++
    "SHELL:-isystem \"${STRIPSUM_LIBCXX_INCLUDE_DIR}\""
    "SHELL:-isystem \"${STRIPSUM_WASI_INCLUDE_DIR}\""
    # libc++'s headers were configured for glibc with threads; wasi-libc is
    # musl's descendant, and a WASI command has one thread.
    -D_LIBCPP_HAS_MUSL_LIBC -D_LIBCPP_HAS_NO_THREADS)

add_library(stripsum_libc_link INTERFACE)
target_link_options(stripsum_libc_link INTERFACE -nostdlib ${STRIPSUM_WASI_crt1_command_o})
target_link_libraries(stripsum_libc_link INTERFACE ${STRIPSUM_WASI_libc_a} ${STRIPSUM_WASI_BUILTINS})
