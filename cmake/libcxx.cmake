# libc++'s headers, which the shipped programs compile against on musl and
# on wasi-libc alike (they use only what headers define): those of the
# clang that builds them, or Debian's libc++-dev.  Sets
# STRIPSUM_LIBCXX_INCLUDE_DIR.
get_filename_component(clang_bin ${CMAKE_CXX_COMPILER} REALPATH)
get_filename_component(clang_prefix ${clang_bin} DIRECTORY)
get_filename_component(clang_prefix ${clang_prefix} DIRECTORY)
find_path(STRIPSUM_LIBCXX_INCLUDE_DIR __config PATHS ${clang_prefix}/include/c++/v1 /usr/include/c++/v1
    NO_DEFAULT_PATH REQUIRED)
