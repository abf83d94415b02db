# Read by cpack for each generator it runs.
#
# Every file in the packages carries the time of the release, not the time
# of packing, unless the caller has chosen a time of its own; cpack gives
# owners as root and orders entries by name.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_STRIPSUM_RELEASE_TIME})
endif()

# The Debian package also takes the component that holds lintian's
# overrides, which mean nothing elsewhere.
if(CPACK_GENERATOR STREQUAL "DEB")
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build_dir} stripsum debian /)
endif()
