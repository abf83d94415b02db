# Read by cpack for each generator it runs.  The Debian package also takes
# the component that holds lintian's overrides, which mean nothing elsewhere.
if(CPACK_GENERATOR STREQUAL "DEB")
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build_dir)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS ${build_dir} stripsum debian /)
endif()
