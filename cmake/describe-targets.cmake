# Prints targets.cmake's description of every target, a line each, for the
# scripts that check what else names them:
#
#   cmake -P cmake/describe-targets.cmake
#
# TARGET PRESET FOLDER TRIPLE MUSL_FROM, separated by tabs; MUSL_FROM is "-"
# where the machine's own Debian has musl for the CPU, and for Windows and
# WASI, which take none.
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
foreach(target IN LISTS STRIPSUM_TARGETS)
    stripsum_describe_target(${target})
    if(NOT STRIPSUM_TARGET_MUSL_FROM)
        set(STRIPSUM_TARGET_MUSL_FROM -)
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo
        "${target}\t${STRIPSUM_TARGET_PRESET}\t${STRIPSUM_TARGET_FOLDER}\t${STRIPSUM_TARGET_TRIPLE}\t${STRIPSUM_TARGET_MUSL_FROM}")
endforeach()
