# Builds the programs for another CPU that Debian releases for, on musl:
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/linux-musl.cmake -DSTRIPSUM_DEBIAN_ARCH=arm64 ...
#
# (the release-cross preset does just that, for the STRIPSUM_DEBIAN_ARCH of
# its environment).  clang compiles for the
# target, so that every check the build makes tests the target, not the
# host; the programs run through qemu-user wherever CMake runs them.
set(STRIPSUM_DEBIAN_ARCH "" CACHE STRING "The Debian architecture to build for: arm64, armel, armhf, ...")
# A toolchain file is read again for each check the build compiles.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STRIPSUM_DEBIAN_ARCH)

include(${CMAKE_CURRENT_LIST_DIR}/../targets.cmake)
set(cpus)
foreach(target IN LISTS STRIPSUM_TARGETS)
    if(stripsum_target_${target}_PRESET STREQUAL "release-cross")
        list(APPEND cpus ${target})
    endif()
endforeach()
if(NOT STRIPSUM_DEBIAN_ARCH IN_LIST cpus)
    list(JOIN cpus ", " cpus)
    message(FATAL_ERROR "No Debian CPU to build for: set STRIPSUM_DEBIAN_ARCH to one of ${cpus} "
                        "(in the environment, for the release-cross preset)")
endif()
stripsum_describe_target("${STRIPSUM_DEBIAN_ARCH}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${STRIPSUM_TARGET_PROCESSOR})
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET ${STRIPSUM_TARGET_TRIPLE})
list(JOIN STRIPSUM_TARGET_FLAGS " " CMAKE_CXX_FLAGS_INIT)
list(JOIN STRIPSUM_TARGET_LINKER " " CMAKE_EXE_LINKER_FLAGS_INIT)
# Checks compile for the target without linking: what a program links is
# musl.cmake's business, and needs the target's start files.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
stripsum_find_emulator(CMAKE_CROSSCOMPILING_EMULATOR ${STRIPSUM_TARGET_EMULATOR})
# The host's binutils strip only what they can link; LLVM's strip any CPU.
find_program(CMAKE_STRIP llvm-strip REQUIRED)

