# Installed on Linux, as Debian lays it out: the manual page compressed and
# found under both names, the licence with the notices of what is linked in
# as a Debian copyright file, CHANGELOG.md as a Debian changelog (and as the
# RPM package's %changelog).

# One manual page for both programs, found under either name.
add_custom_command(OUTPUT stripsum.1.gz
    COMMAND ${GZIP} -9n -c ${PROJECT_BINARY_DIR}/docs/stripsum.1 > stripsum.1.gz
    DEPENDS ${PROJECT_BINARY_DIR}/docs/stripsum.1
    VERBATIM)
file(CREATE_LINK stripsum.1.gz ${CMAKE_CURRENT_BINARY_DIR}/stripsum-2.1.gz SYMBOLIC)
set(manual_pages ${CMAKE_CURRENT_BINARY_DIR}/stripsum.1.gz ${CMAKE_CURRENT_BINARY_DIR}/stripsum-2.1.gz)

# Each step its own command, so that the build stops where one fails.
# The Debian changelog is kept as it is too: dpkg-gencontrol reads the
# package's version from it.
add_custom_command(OUTPUT changelog changelog.gz
    COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/changelog.py debian ${STRIPSUM_CHANGELOG} ${STRIPSUM_MAINTAINER}
        ${STRIPSUM_RELEASE_TIME} > changelog.new
    COMMAND ${CMAKE_COMMAND} -E rename changelog.new changelog
    COMMAND ${GZIP} -9n -c changelog > changelog.gz
    DEPENDS changelog.py ${STRIPSUM_CHANGELOG}
    VERBATIM)

add_custom_command(OUTPUT rpm-changelog
    COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/changelog.py rpm ${STRIPSUM_CHANGELOG} ${STRIPSUM_MAINTAINER}
        ${STRIPSUM_RELEASE_TIME} > rpm-changelog.new
    COMMAND ${CMAKE_COMMAND} -E rename rpm-changelog.new rpm-changelog
    DEPENDS changelog.py ${STRIPSUM_CHANGELOG}
    VERBATIM)

# The programs carry the code the link put in, so its notices go with them.
add_custom_command(OUTPUT copyright
    COMMAND ${PYTHON3} ${STRIPSUM_BOM_SCRIPT} copyright --sources=${CMAKE_CURRENT_SOURCE_DIR}/embedded-sources
        ${STRIPSUM_BOM_SYSROOT} ${STRIPSUM_BOM} ${PROJECT_SOURCE_DIR}/LICENSE > copyright.new
    COMMAND ${CMAKE_COMMAND} -E rename copyright.new copyright
    DEPENDS ${STRIPSUM_BOM_SCRIPT} ${PROJECT_SOURCE_DIR}/LICENSE ${STRIPSUM_BOM} embedded-sources
    VERBATIM)
add_custom_target(packaging_files ALL
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/stripsum.1.gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        ${CMAKE_CURRENT_BINARY_DIR}/rpm-changelog ${CMAKE_CURRENT_BINARY_DIR}/copyright)

install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
