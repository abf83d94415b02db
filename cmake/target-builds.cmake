# Builds every target of targets.cmake with its own preset, in its own
# folder, build/<preset>, as by hand: one build per target, which the tests
# of every target (tests/targets) and the release (packaging/release) both
# use, so that a release made after the tests builds nothing again.
#
#   stripsum_build_targets(TESTED | SHIPPED)
#
# TESTED builds each with its tests, warnings as errors, and what the tests
# of a target built elsewhere need of this build: its end-to-end test
# program, which runs a foreign target's programs through the emulator, and
# its own programs, against which the web page is checked.  SHIPPED builds
# nothing but what the release ships.  Each build shows its own progress;
# each is the project release-<target>.
include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

function(stripsum_build_targets how)
    foreach(target IN LISTS STRIPSUM_TARGETS)
        stripsum_describe_target(${target})
        set(options -DBUILD_TESTING=OFF)
        set(needs)
        if(how STREQUAL "TESTED")
            set(options -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
            # A build for this machine has tests of its own.
            if(NOT STRIPSUM_TARGET_PRESET STREQUAL "release")
                list(APPEND options -DSTRIPSUM_END_TO_END_TESTS=$<TARGET_FILE:end_to_end_tests>)
                list(APPEND needs end_to_end_tests)
            endif()
            if(target STREQUAL "wasi")
                list(APPEND options -DSTRIPSUM_NATIVE_PROGRAMS=$<TARGET_FILE_DIR:stripsum>)
                list(APPEND needs stripsum stripsum-2)
            endif()
        endif()
        ExternalProject_Add(release-${target}
            SOURCE_DIR ${PROJECT_SOURCE_DIR}
            BINARY_DIR ${PROJECT_SOURCE_DIR}/build/${STRIPSUM_TARGET_PRESET}
            CONFIGURE_COMMAND ${CMAKE_COMMAND} -S <SOURCE_DIR> --preset ${STRIPSUM_TARGET_PRESET} ${options}
            BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
            INSTALL_COMMAND ""
            BUILD_ALWAYS ON
            USES_TERMINAL_CONFIGURE ON
            USES_TERMINAL_BUILD ON
            STEP_TARGETS configure
            DEPENDS ${needs})
    endforeach()
endfunction()
