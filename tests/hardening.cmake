# The hardening check on the programs as shipped, and on copies of stripsum
# each built without one of the measures: the check must notice every one
# missing, or it could pass on a build that lost it.  Other builds are not
# checked: a sanitizer puts its own code ahead of a function's first
# instruction, and only the release build is installed.
if(NOT STRIPSUM_MUSL)
    return()
endif()

set(hardening_options --static)
if(STRIPSUM_HAVE_CF_PROTECTION)
    list(APPEND hardening_options --branch-tracking)
endif()
set(hardening_test ${CMAKE_CURRENT_SOURCE_DIR}/hardening_test.sh)

add_test(NAME hardening COMMAND ${hardening_test} ${hardening_options} $<TARGET_FILE:stripsum> $<TARGET_FILE:stripsum-2>)

get_target_property(console_sources console SOURCES)
list(TRANSFORM console_sources PREPEND ${PROJECT_SOURCE_DIR}/console/)

# stripsum_without_<measure>: built as stripsum is, then the options given
# last, so that they win.  COMPILE options rebuild the console library too.
function(stripsum_add_weakened measure diagnostic)
    cmake_parse_arguments(PARSE_ARGV 2 weakened "" "" "COMPILE;LINK")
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
    # Usage requirements are applied in this order, so the weakening comes last.
    target_link_libraries(${name} PRIVATE stripsum_program_flags stripsum_program_linking ${name}_options)
    stripsum_expect_weakness(${name} "${diagnostic}")
endfunction()

function(stripsum_expect_weakness name diagnostic)
    add_test(NAME hardening_notices_${name} COMMAND ${hardening_test} ${hardening_options} $<TARGET_FILE:${name}>)
    set_tests_properties(hardening_notices_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${name}: ${diagnostic}")
endfunction()

stripsum_add_weakened(stack_protector "no stack-protector code" COMPILE -fno-stack-protector)
if(STRIPSUM_HAVE_CF_PROTECTION)
    stripsum_add_weakened(branch_tracking "no indirect-branch tracking" COMPILE -fcf-protection=none)
endif()
stripsum_add_weakened(relro "no RELRO segment" LINK LINKER:-z,norelro)
stripsum_add_weakened(bind_now "RELRO is partial" LINK LINKER:-z,lazy)
stripsum_add_weakened(noexec_stack "executable stack" LINK LINKER:-z,execstack)

# Linked against the host's C library, as a PIE and at a fixed address.
foreach(linking IN ITEMS pie no-pie)
    string(MAKE_C_IDENTIFIER stripsum_host_${linking} name)
    add_executable(${name} ${PROJECT_SOURCE_DIR}/stripsum/main.cpp)
    target_link_libraries(${name} PRIVATE console_host stripsum_flags)
    target_link_options(${name} PRIVATE -${linking})
endforeach()
stripsum_expect_weakness(stripsum_host_pie "needs a program interpreter")
stripsum_expect_weakness(stripsum_host_no_pie "not a position-independent executable")
