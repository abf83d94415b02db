# Builds the programs for 64-bit Windows with Debian's mingw-w64 GCC, as
# console programs that need nothing but Windows' own DLLs:
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/windows-x64.cmake ...
#
# (the release-windows-x64 preset does just that).  They run under wine64
# wherever CMake runs them, in a Wine prefix of the build's own, never the
# user's, with Wine's debugging output off.
include(${CMAKE_CURRENT_LIST_DIR}/../targets.cmake)
stripsum_describe_target(windows-x64)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${STRIPSUM_TARGET_PROCESSOR})
set(CMAKE_CXX_COMPILER ${STRIPSUM_TARGET_COMPILER})
set(STRIPSUM_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(STRIPSUM_WINESERVER ${STRIPSUM_TARGET_WINESERVER})
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEPREFIX=${STRIPSUM_WINE_PREFIX} WINEDEBUG=-all
    ${STRIPSUM_TARGET_EMULATOR})
