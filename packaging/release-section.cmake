# The newest section of CHANGELOG.md is the release being built: its
# version must be the project's.  Read when the build is configured, and
# again as the first step of every install (and so of every package), since
# the file can change after the last configure.
#
# Needs STRIPSUM_CHANGELOG (the file) and STRIPSUM_VERSION; sets
# STRIPSUM_RELEASE_TIME (the section's time, in seconds since 1970) and
# STRIPSUM_RELEASE_DATE (its day, as "December 13, 2026").
file(STRINGS ${STRIPSUM_CHANGELOG} sections REGEX "^## ")
list(GET sections 0 newest)
if(NOT newest MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+ [0-9]+:[0-9]+) UTC\\)$")
    message(FATAL_ERROR "CHANGELOG.md: the newest section should begin '## VERSION (YYYY-MM-DD HH:MM UTC)', not '${newest}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL STRIPSUM_VERSION)
    message(FATAL_ERROR "CHANGELOG.md: the newest section is ${CMAKE_MATCH_1}, but the project version is "
                        "${STRIPSUM_VERSION}; add a section for ${STRIPSUM_VERSION} (or correct the version)")
endif()
set(section_time "${CMAKE_MATCH_2} UTC")
execute_process(COMMAND date -u -d "${section_time}" +%s
    OUTPUT_VARIABLE STRIPSUM_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND env LC_ALL=C date -u -d "${section_time}" "+%B %-d, %Y"
    OUTPUT_VARIABLE STRIPSUM_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
