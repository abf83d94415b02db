# The shipped programs on musl: compiled by clang for <cpu>-linux-musl against
# Debian's musl headers (musl-dev) and libc++'s headers (libc++-dev), and
# linked as static PIEs from musl's own start files and libc.a.  Nothing of a
# C++ runtime library is linked: the programs use only what headers define,
# without exceptions or run-time type information.
#
# Defines interface targets: stripsum_musl_compile, for everything built into
# a program, and stripsum_musl_link, for the programs themselves.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "STRIPSUM_MUSL needs clang++, which can compile for another C library; "
                        "this build uses ${CMAKE_CXX_COMPILER_ID}")
endif()

set(musl_triple ${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
get_filename_component(clang_bin ${CMAKE_CXX_COMPILER} REALPATH)
get_filename_component(clang_prefix ${clang_bin} DIRECTORY)
get_filename_component(clang_prefix ${clang_prefix} DIRECTORY)

find_path(STRIPSUM_MUSL_INCLUDE_DIR stdlib.h PATHS /usr/include/${musl_triple} /usr/lib/musl/include
    NO_DEFAULT_PATH REQUIRED)
find_path(STRIPSUM_LIBCXX_INCLUDE_DIR __config PATHS ${clang_prefix}/include/c++/v1 /usr/include/c++/v1
    NO_DEFAULT_PATH REQUIRED)
foreach(file rcrt1.o crt1.o Scrt1.o crti.o crtn.o libc.a libc.so)
    string(MAKE_C_IDENTIFIER ${file} variable)
    find_file(STRIPSUM_MUSL_${variable} ${file} PATHS /usr/lib/${musl_triple} /lib/${musl_triple} /usr/lib/musl/lib
        NO_DEFAULT_PATH REQUIRED)
endforeach()

add_library(stripsum_musl_compile INTERFACE)
target_compile_options(stripsum_musl_compile INTERFACE
    --target=${musl_triple}
    # Neither the host's C headers nor libstdc++'s, which are made for glibc.
    -nostdlibinc -nostdinc++
    "SHELL:-isystem ${STRIPSUM_LIBCXX_INCLUDE_DIR}"
    "SHELL:-isystem ${STRIPSUM_MUSL_INCLUDE_DIR}"
    # libc++'s headers were configured for glibc; this tells them the truth.
    -D_LIBCPP_HAS_MUSL_LIBC)

# The start files around the program's objects, libc.a after them: crti.o and
# crtn.o open and close _init and _fini, rcrt1.o relocates a static PIE.
add_library(stripsum_musl_link INTERFACE)
target_link_options(stripsum_musl_link INTERFACE
    --target=${musl_triple} -nostdlib -static-pie ${STRIPSUM_MUSL_rcrt1_o} ${STRIPSUM_MUSL_crti_o})
target_link_libraries(stripsum_musl_link INTERFACE ${STRIPSUM_MUSL_libc_a} ${STRIPSUM_MUSL_crtn_o})

# Two other ways to link the same objects, for the hardening check's copies
# only: a PIE that loads musl's shared libc.so through a program interpreter,
# and a static executable at a fixed address.  Neither is run.
add_library(stripsum_musl_link_dynamic INTERFACE)
target_link_options(stripsum_musl_link_dynamic INTERFACE
    --target=${musl_triple} -nostdlib -pie LINKER:--dynamic-linker=/lib/ld-musl.so.1
    ${STRIPSUM_MUSL_Scrt1_o} ${STRIPSUM_MUSL_crti_o})
target_link_libraries(stripsum_musl_link_dynamic INTERFACE ${STRIPSUM_MUSL_libc_so} ${STRIPSUM_MUSL_crtn_o})

add_library(stripsum_musl_link_fixed INTERFACE)
target_link_options(stripsum_musl_link_fixed INTERFACE
    --target=${musl_triple} -nostdlib -static ${STRIPSUM_MUSL_crt1_o} ${STRIPSUM_MUSL_crti_o})
target_link_libraries(stripsum_musl_link_fixed INTERFACE ${STRIPSUM_MUSL_libc_a} ${STRIPSUM_MUSL_crtn_o})

# Which Debian package holds the libc.a linked in, and so whose notices the
# programs must carry and which source they are built using.
find_program(DPKG_QUERY dpkg-query REQUIRED)
execute_process(COMMAND ${DPKG_QUERY} --search ${STRIPSUM_MUSL_libc_a}
    OUTPUT_VARIABLE owner RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:]+:[^:]+): ")
    message(FATAL_ERROR "No Debian package holds ${STRIPSUM_MUSL_libc_a}, so its licence notice cannot be found; "
                        "the programs must carry it.  Install musl-dev.")
endif()
set(musl_package ${CMAKE_MATCH_1})
execute_process(COMMAND ${DPKG_QUERY} --show "--showformat=\${source:Package}\\n\${source:Version}\\n\${Package}" ${musl_package}
    OUTPUT_VARIABLE fields OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" fields "${fields}")
list(GET fields 0 STRIPSUM_MUSL_SOURCE)
list(GET fields 1 STRIPSUM_MUSL_VERSION)
list(GET fields 2 package_name)
set(STRIPSUM_MUSL_COPYRIGHT /usr/share/doc/${package_name}/copyright)
if(NOT EXISTS ${STRIPSUM_MUSL_COPYRIGHT})
    message(FATAL_ERROR "${musl_package} has no ${STRIPSUM_MUSL_COPYRIGHT}; the programs must carry musl's notice")
endif()
