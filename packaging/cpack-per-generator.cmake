# Read by cpack for each generator it runs.
#
# Every file in the packages carries the time of the release, not the time
# of packing: the time the build was configured with, from CHANGELOG.md or
# the SOURCE_DATE_EPOCH given then.  The install that cpack runs first
# stops where a SOURCE_DATE_EPOCH given now differs from it
# (release-section.cmake).
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_STRIPSUM_RELEASE_TIME})
endif()

# The Debian package also takes the component that holds lintian's
# overrides, which mean nothing elsewhere.
if(CPACK_GENERATOR STREQUAL "DEB")
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build_dir} stripsum debian /)
endif()

# The RPM package's licence: ours, and that of every file the link put
# into the programs, as one SPDX expression, from the bill of materials.
if(CPACK_GENERATOR STREQUAL "RPM")
    execute_process(COMMAND ${CPACK_STRIPSUM_PYTHON} ${CPACK_STRIPSUM_BOM_SCRIPT} licence ${CPACK_STRIPSUM_BOM}
        OUTPUT_VARIABLE CPACK_RPM_PACKAGE_LICENSE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
