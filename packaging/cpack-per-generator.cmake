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

# The RPM package's licence: ours, and that of every source whose code the
# link put into the programs, as one SPDX expression.
if(CPACK_GENERATOR STREQUAL "RPM")
    file(STRINGS ${CPACK_STRIPSUM_EMBEDDED_LIST} embedded)
    file(STRINGS ${CPACK_STRIPSUM_EMBEDDED_SOURCES} table REGEX "^[^#]")
    set(licences MIT)
    foreach(line IN LISTS embedded)
        string(REGEX REPLACE "^[^\t]*\t([^\t]*)\t.*$" "\\1" source "${line}")
        foreach(row IN LISTS table)
            if(row MATCHES "^${source}\t([^\t]+)\t")
                list(APPEND licences "${CMAKE_MATCH_1}")
            endif()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES licences)
    list(JOIN licences " AND " CPACK_RPM_PACKAGE_LICENSE)
endif()
