# The newest section of CHANGELOG.md is the release being built: its
# version must be the project's.  Read when the build is configured, and
# again as the first step of every install (and so of every package), since
# the file can change after the last configure.
#
# Needs STRIPSUM_CHANGELOG (the file) and STRIPSUM_VERSION; sets
# STRIPSUM_RELEASE_TIME, the one time everything the release dates carries
# (in seconds since 1970): SOURCE_DATE_EPOCH where the builder gives one,
# the newest section's time otherwise; and STRIPSUM_RELEASE_DATE, its day,
# as "December 13, 2026".  Given STRIPSUM_CONFIGURED_TIME, the time the
# build was configured with, it stops where the time is no longer that.
file(STRINGS ${STRIPSUM_CHANGELOG} sections REGEX "^## ")
list(GET sections 0 newest)
if(NOT newest MATCHES "^## ([^ ]+) \\(([0-9]+-[0-9]+-[0-9]+ [0-9]+:[0-9]+) UTC\\)$")
    message(FATAL_ERROR "CHANGELOG.md: the newest section should begin '## VERSION (YYYY-MM-DD HH:MM UTC)', not '${newest}'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL STRIPSUM_VERSION)
    message(FATAL_ERROR "CHANGELOG.md: the newest section is ${CMAKE_MATCH_1}, but the project version is "
                        "${STRIPSUM_VERSION}; add a section for ${STRIPSUM_VERSION} (or correct the version)")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is '$ENV{SOURCE_DATE_EPOCH}', not a number of seconds")
    endif()
    set(STRIPSUM_RELEASE_TIME $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_2} UTC" +%s
        OUTPUT_VARIABLE STRIPSUM_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
if(DEFINED STRIPSUM_CONFIGURED_TIME AND NOT STRIPSUM_RELEASE_TIME STREQUAL STRIPSUM_CONFIGURED_TIME)
    message(FATAL_ERROR "The release's time is now ${STRIPSUM_RELEASE_TIME}, but the build was configured with "
                        "${STRIPSUM_CONFIGURED_TIME} (SOURCE_DATE_EPOCH or CHANGELOG.md changed); configure again")
endif()
execute_process(COMMAND env LC_ALL=C date -u -d @${STRIPSUM_RELEASE_TIME} "+%B %-d, %Y"
    OUTPUT_VARIABLE STRIPSUM_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
