# Builds every target of targets.cmake with its own preset, in a folder of
# its own, as by hand.
#
#   stripsum_build_targets(TESTED | SHIPPED)
#
# TESTED builds each in build/<folder> (targets.cmake), where a build by hand would be,
# with its tests, warnings as errors, and what the tests of a target built
# elsewhere need of this build: its end-to-end test program, which runs a
# foreign target's programs through the emulator, and its own programs,
# against which the web page is checked.  SHIPPED builds nothing but what
# the release ships, each in <folder> in this build's folder.  Either way
# each build is configured afresh on every run, with its own options: it
# never takes a setting from an earlier configure, nor from what was done
# to its folder in between (the README's build without tests, in
# build/release), so no test is ever stale.  Each build
# shows its own progress; each is the project release-<target>.
include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)

function(stripsum_build_targets how)
    # TESTED builds the targets STRIPSUM_CHECKED_TARGETS names, if any.
    set(targets ${STRIPSUM_TARGETS})
    if(how STREQUAL "TESTED" AND STRIPSUM_CHECKED_TARGETS)
        set(targets ${STRIPSUM_CHECKED_TARGETS})
    endif()
    # Every file the builds take from outside, at the start, in one folder
    # for them all: a build with no network stops here, naming each it lacks.
    set(pins)
    foreach(target IN LISTS targets)
        stripsum_pins_of_target(pins_of_target ${target})
        list(APPEND pins ${pins_of_target})
    endforeach()
    stripsum_pinned_files(${pins})
    foreach(target IN LISTS targets)
        stripsum_describe_target(${target})
        set(options -DBUILD_TESTING=OFF -DSTRIPSUM_DOWNLOADS=${STRIPSUM_DOWNLOADS})
        set(needs)
        set(folder ${PROJECT_BINARY_DIR}/${STRIPSUM_TARGET_FOLDER})
        if(how STREQUAL "TESTED")
            set(options -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DSTRIPSUM_DOWNLOADS=${STRIPSUM_DOWNLOADS})
            set(folder ${PROJECT_SOURCE_DIR}/build/${STRIPSUM_TARGET_FOLDER})
            # A build for this machine has tests of its own.
            if(NOT STRIPSUM_TARGET_PRESET STREQUAL "release")
                list(APPEND options -DSTRIPSUM_END_TO_END_TESTS=$<TARGET_FILE:end_to_end_tests>)
                list(APPEND needs end_to_end_tests)
            endif()
            # The web page is checked against the programs run natively.
            if("web" IN_LIST STRIPSUM_TARGET_CHECKS)
                list(APPEND options -DSTRIPSUM_NATIVE_PROGRAMS=$<TARGET_FILE_DIR:stripsum>)
                list(APPEND needs stripsum stripsum-2)
            endif()
        endif()
        # The preset fixes the flags: none from the environment (CXXFLAGS,
        # LDFLAGS) reaches a build as the release ships it, nor the options
        # of the gzip and tar it runs.
        set(own_environment ${CMAKE_COMMAND} -E env --unset=CXXFLAGS --unset=LDFLAGS --unset=CFLAGS --unset=CPPFLAGS
            --unset=GZIP --unset=TAR_OPTIONS STRIPSUM_DEBIAN_ARCH=${target})
        ExternalProject_Add(release-${target}
            SOURCE_DIR ${PROJECT_SOURCE_DIR}
            BINARY_DIR ${folder}
            CONFIGURE_COMMAND ${own_environment}
                ${CMAKE_COMMAND} --fresh -S <SOURCE_DIR> -B <BINARY_DIR> --preset ${STRIPSUM_TARGET_PRESET}
                ${options}
            BUILD_COMMAND ${own_environment} ${CMAKE_COMMAND} --build <BINARY_DIR>
            INSTALL_COMMAND ""
            BUILD_ALWAYS ON
            USES_TERMINAL_CONFIGURE ON
            USES_TERMINAL_BUILD ON
            STEP_TARGETS configure
            DEPENDS ${needs})
        # A step that is never up to date, before the configure step: CMake
        # alone knows whether the folder's cache still holds these options.
        ExternalProject_Add_Step(release-${target} reconfigure
            COMMAND ${CMAKE_COMMAND} -E true
            ALWAYS ON
            DEPENDERS configure)
    endforeach()
endfunction()
