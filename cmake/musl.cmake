# The shipped programs on musl: compiled by clang for the target CPU against
# Debian's musl headers (musl-dev) and libc++'s headers (libc++-dev), and
# linked as static PIEs from musl's own start files and libc.a.  Nothing of a
# C++ runtime library is linked: the programs use only what headers define,
# without exceptions or run-time type information.  The target is the host's
# CPU unless a cross toolchain (cmake/toolchains/linux-musl.cmake) names
# another.
#
# Defines interface targets: stripsum_libc_compile, for everything built into
# a program, and stripsum_libc_link, for the programs themselves; and sets
# STRIPSUM_DEBIAN_ARCH and STRIPSUM_MUSL_TRIPLE (Debian's name for musl on
# that CPU).  What the link then puts into the programs is read from the
# linker's map (packaging/).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "STRIPSUM_MUSL needs clang++, which can compile for another C library; "
                        "this build uses ${CMAKE_CXX_COMPILER_ID}")
endif()
find_program(DPKG_QUERY dpkg-query REQUIRED)
if(NOT CMAKE_CROSSCOMPILING)
    find_program(DPKG dpkg REQUIRED)
    execute_process(COMMAND ${DPKG} --print-architecture
        OUTPUT_VARIABLE STRIPSUM_DEBIAN_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
    stripsum_describe_target(${STRIPSUM_DEBIAN_ARCH})
    # A cross toolchain puts these on every command line; here they are the programs' alone.
    set(target_options --target=${STRIPSUM_TARGET_TRIPLE} ${STRIPSUM_TARGET_FLAGS})
    set(target_link_options ${target_options} ${STRIPSUM_TARGET_LINKER})
endif()

# Where Debian's musl-dev for the target keeps its files, and so musl's name
# for the target: as installed, or, for a CPU that Debian 12 or 13 has no
# musl for, in a sysroot of the build's own, from the packages of the other
# release that targets.cmake pins (debian-sysroot.cmake).
set(STRIPSUM_MUSL_SYSROOT)
if(STRIPSUM_TARGET_MUSL_FROM)
    include(${CMAKE_CURRENT_LIST_DIR}/debian-sysroot.cmake)
    set(STRIPSUM_MUSL_SYSROOT ${PROJECT_BINARY_DIR}/${STRIPSUM_TARGET_MUSL_FROM}-${STRIPSUM_DEBIAN_ARCH})
    stripsum_debian_sysroot(${STRIPSUM_DEBIAN_ARCH} ${STRIPSUM_TARGET_MUSL_FROM} ${STRIPSUM_MUSL_SYSROOT})
    file(READ ${STRIPSUM_MUSL_SYSROOT}/packages musl_files)
    string(REGEX REPLACE "\t[^\n]*" "" musl_files "${musl_files}")
    set(status 0)
else()
    execute_process(COMMAND ${DPKG_QUERY} --listfiles musl-dev:${STRIPSUM_DEBIAN_ARCH}
        OUTPUT_VARIABLE musl_files RESULT_VARIABLE status ERROR_QUIET)
endif()
if(NOT status EQUAL 0 OR NOT musl_files MATCHES "\n(/usr/lib/([^/\n]+))/libc\\.a\n")
    message(FATAL_ERROR "musl-dev:${STRIPSUM_DEBIAN_ARCH} is not installed: "
                        "dpkg --add-architecture ${STRIPSUM_DEBIAN_ARCH} && apt-get update && "
                        "apt-get install musl-dev:${STRIPSUM_DEBIAN_ARCH}")
endif()
set(musl_lib_dir ${STRIPSUM_MUSL_SYSROOT}${CMAKE_MATCH_1})
set(STRIPSUM_MUSL_TRIPLE ${CMAKE_MATCH_2})

find_path(STRIPSUM_MUSL_INCLUDE_DIR stdlib.h PATHS ${STRIPSUM_MUSL_SYSROOT}/usr/include/${STRIPSUM_MUSL_TRIPLE}
    NO_DEFAULT_PATH REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/libcxx.cmake)
foreach(file rcrt1.o crt1.o Scrt1.o crti.o crtn.o libc.a libc.so)
    string(MAKE_C_IDENTIFIER ${file} variable)
    # Debian 12's musl keeps libc.so in /lib, which a merged /usr finds in /usr/lib but its package does not.
    find_file(STRIPSUM_MUSL_${variable} ${file} PATHS ${musl_lib_dir} ${STRIPSUM_MUSL_SYSROOT}/lib/${STRIPSUM_MUSL_TRIPLE}
        NO_DEFAULT_PATH REQUIRED)
endforeach()

add_library(stripsum_libc_compile INTERFACE)
target_compile_options(stripsum_libc_compile INTERFACE
    ${target_options}
    # Neither the host's C headers nor libstdc++'s, which are made for glibc.
    -nostdlibinc -nostdinc++
    # Quoted: the sysroot of a build (debian-sysroot.cmake) is in its folder, whose path may hold spaces.
    "SHELL:-isystem \"${STRIPSUM_LIBCXX_INCLUDE_DIR}\""
    "SHELL:-isystem \"${STRIPSUM_MUSL_INCLUDE_DIR}\""
    # libc++'s headers were configured for glibc; this tells them the truth.
    -D_LIBCPP_HAS_MUSL_LIBC)

# A CPU without a divide instruction (32-bit ARM, as Debian builds for it)
# needs the compiler's run-time routine for the one division by a variable,
# 600 / d.  The link is tried without one first, and a routine library is
# linked only where that fails: GCC's libgcc.a, which Debian's cross GCC
# (gcc-<triple>) brings, since clang's own for these CPUs cannot be
# installed beside the host's.
set(musl_link_line -nostdlib -static-pie ${STRIPSUM_MUSL_rcrt1_o} ${STRIPSUM_MUSL_crti_o})
set(STRIPSUM_MUSL_BUILTINS)
block(PROPAGATE STRIPSUM_MUSL_BUILTINS)
    list(JOIN target_options " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${target_link_options} ${musl_link_line})
    set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE)
    set(CMAKE_REQUIRED_QUIET ON)
    include(CheckCXXSourceCompiles)
    set(division "int main(int argc, char**) { return 600 / argc; }")
    set(CMAKE_REQUIRED_LIBRARIES ${STRIPSUM_MUSL_libc_a} ${STRIPSUM_MUSL_crtn_o})
    check_cxx_source_compiles("${division}" STRIPSUM_DIVIDES_WITHOUT_HELP)
    if(NOT STRIPSUM_DIVIDES_WITHOUT_HELP)
        execute_process(COMMAND ${STRIPSUM_DPKG_ARCHITECTURE} --host-arch ${STRIPSUM_DEBIAN_ARCH} --query DEB_HOST_GNU_TYPE
            OUTPUT_VARIABLE gnu_type OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
        file(GLOB libgcc /usr/lib/gcc-cross/${gnu_type}/*/libgcc.a)
        if(NOT libgcc)
            message(FATAL_ERROR "Dividing needs a run-time routine on ${STRIPSUM_DEBIAN_ARCH}: "
                                "apt-get install gcc-${gnu_type}")
        endif()
        # The newest GCC's, by version: gcc-cross/<triple>/12 after .../9.
        list(SORT libgcc COMPARE NATURAL)
        list(GET libgcc -1 STRIPSUM_MUSL_BUILTINS)
        set(CMAKE_REQUIRED_LIBRARIES ${STRIPSUM_MUSL_libc_a} ${STRIPSUM_MUSL_BUILTINS} ${STRIPSUM_MUSL_crtn_o})
        check_cxx_source_compiles("${division}" STRIPSUM_DIVIDES_WITH_LIBGCC)
        if(NOT STRIPSUM_DIVIDES_WITH_LIBGCC)
            message(FATAL_ERROR "Cannot link a division for ${STRIPSUM_DEBIAN_ARCH}, even with ${STRIPSUM_MUSL_BUILTINS}")
        endif()
        message(STATUS "Dividing on ${STRIPSUM_DEBIAN_ARCH} takes ${STRIPSUM_MUSL_BUILTINS}")
    endif()
endblock()

# The start files around the program's objects, libc.a after them: crti.o and
# crtn.o open and close _init and _fini, rcrt1.o relocates a static PIE.
add_library(stripsum_libc_link INTERFACE)
target_link_options(stripsum_libc_link INTERFACE ${target_link_options} ${musl_link_line})
target_link_libraries(stripsum_libc_link INTERFACE ${STRIPSUM_MUSL_libc_a} ${STRIPSUM_MUSL_BUILTINS}
    ${STRIPSUM_MUSL_crtn_o})

# Two other ways to link the same objects, for the hardening check's copies
# only: a PIE that loads musl's shared libc.so through a program interpreter,
# and a static executable at a fixed address.  Neither is run.
add_library(stripsum_musl_link_dynamic INTERFACE)
target_link_options(stripsum_musl_link_dynamic INTERFACE
    ${target_link_options} -nostdlib -pie LINKER:--dynamic-linker=/lib/ld-musl.so.1
    ${STRIPSUM_MUSL_Scrt1_o} ${STRIPSUM_MUSL_crti_o})
target_link_libraries(stripsum_musl_link_dynamic INTERFACE ${STRIPSUM_MUSL_libc_so} ${STRIPSUM_MUSL_BUILTINS}
    ${STRIPSUM_MUSL_crtn_o})

add_library(stripsum_musl_link_fixed INTERFACE)
target_link_options(stripsum_musl_link_fixed INTERFACE
    ${target_link_options} -nostdlib -static ${STRIPSUM_MUSL_crt1_o} ${STRIPSUM_MUSL_crti_o})
target_link_libraries(stripsum_musl_link_fixed INTERFACE ${STRIPSUM_MUSL_libc_a} ${STRIPSUM_MUSL_BUILTINS}
    ${STRIPSUM_MUSL_crtn_o})
