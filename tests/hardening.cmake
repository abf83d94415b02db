# The hardening check on the programs as shipped, and on copies of stripsum
# each made without one of the measures: the check must notice every one
# missing, or it could pass on a build that lost it: ELF programs on musl,
# PE programs for Windows, each with the measures of its system.  Other
# builds are not checked: a sanitizer puts its own code ahead of a function's first
# instruction, and only the release builds are installed.
if(NOT WIN32 AND NOT STRIPSUM_MUSL)
    return()
endif()
set(hardening_test ${CMAKE_CURRENT_SOURCE_DIR}/hardening_test.sh)

if(STRIPSUM_HAVE_BRANCH_PROTECTION)
    set(hardening_options --return-address-signing)
endif()
add_test(NAME hardening COMMAND ${hardening_test} ${hardening_options} $<TARGET_FILE:stripsum> $<TARGET_FILE:stripsum-2>)
set_tests_properties(hardening PROPERTIES LABELS hardening)

# The check on `program` must fail, saying `diagnostic`.
function(stripsum_expect_weakness name program diagnostic)
    add_test(NAME hardening_notices_${name} COMMAND ${hardening_test} ${hardening_options} ${program})
    set_tests_properties(hardening_notices_${name} PROPERTIES PASS_REGULAR_EXPRESSION ": ${diagnostic}"
        LABELS hardening)
endfunction()

get_target_property(console_sources console SOURCES)
list(TRANSFORM console_sources PREPEND ${PROJECT_SOURCE_DIR}/console/)

# stripsum_without_<measure>: built as stripsum is, then the options given
# last, so that they win, or linked another way.  COMPILE options rebuild the
# console library too.
function(stripsum_add_weakened measure diagnostic)
    cmake_parse_arguments(PARSE_ARGV 2 weakened "" "LINKING" "COMPILE;LINK")
    set(name stripsum_without_${measure})
    add_library(${name}_options INTERFACE)
    target_compile_options(${name}_options INTERFACE ${weakened_COMPILE})
    target_link_options(${name}_options INTERFACE ${weakened_LINK})
    if(weakened_COMPILE)
        add_executable(${name} ${PROJECT_SOURCE_DIR}/stripsum/main.cpp ${console_sources})
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    else()
        add_executable(${name} ${PROJECT_SOURCE_DIR}/stripsum/main.cpp)
        target_link_libraries(${name} PRIVATE console)
    endif()
    if(NOT weakened_LINKING)
        set(weakened_LINKING stripsum_program_linking)
    endif()
    # Usage requirements are applied in this order, so the weakening comes last.
    target_link_libraries(${name} PRIVATE stripsum_program_flags ${weakened_LINKING} ${name}_options)
    stripsum_expect_weakness(${measure} $<TARGET_FILE:${name}> "${diagnostic}")
endfunction()

stripsum_add_weakened(stack_protector "no stack-protector code" COMPILE -fno-stack-protector)

if(WIN32)
    stripsum_add_weakened(dynamic_base "no DYNAMIC_BASE" LINK LINKER:--disable-dynamicbase)
    stripsum_add_weakened(high_entropy_va "no HIGH_ENTROPY_VA" LINK LINKER:--disable-high-entropy-va)
    stripsum_add_weakened(nx_compat "no NX_COMPAT" LINK LINKER:--disable-nxcompat)
    # Linked as GCC links by default, with its stack protector as a DLL.
    add_library(stripsum_windows_link_dynamic INTERFACE)
    target_link_libraries(stripsum_windows_link_dynamic INTERFACE ssp)
    stripsum_add_weakened(static_linking "needs DLLs that are not part of Windows" LINKING stripsum_windows_link_dynamic)
    return()
endif()

if(STRIPSUM_HAVE_BRANCH_PROTECTION)
    stripsum_add_weakened(return_address_signing "no return-address signing" COMPILE -mbranch-protection=none)
endif()
stripsum_add_weakened(relro "no RELRO segment" LINK LINKER:-z,norelro)
stripsum_add_weakened(bind_now "RELRO is partial" LINK LINKER:-z,lazy)
stripsum_add_weakened(noexec_stack "executable stack" LINK LINKER:-z,execstack)
stripsum_add_weakened(position_independence "not a position-independent executable" LINKING stripsum_musl_link_fixed)
# Loaded by musl's dynamic linker: both an interpreter and a shared library,
# each a check of its own.
stripsum_add_weakened(static_linking "needs a program interpreter" LINKING stripsum_musl_link_dynamic)
stripsum_expect_weakness(shared_libraries $<TARGET_FILE:stripsum_without_static_linking> "needs shared libraries")

# No linker leaves the GNU_STACK header out on every CPU; the copy is made
# from the shipped program instead.
set(without_gnu_stack ${CMAKE_CURRENT_BINARY_DIR}/stripsum-without-gnu-stack)
add_custom_command(OUTPUT ${without_gnu_stack}
    COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/without_gnu_stack.py $<TARGET_FILE:stripsum> ${without_gnu_stack}
    DEPENDS stripsum without_gnu_stack.py
    VERBATIM)
add_custom_target(stripsum_without_gnu_stack ALL DEPENDS ${without_gnu_stack})
stripsum_expect_weakness(gnu_stack ${without_gnu_stack} "no GNU_STACK header")
