# The other of the two Debian releases the project builds on, for the
# tests that make a root of it: STRIPSUM_OTHER_DEBIAN, its number, and
# STRIPSUM_OTHER_SUITE, its name; both empty on a machine that runs
# neither release.
file(STRINGS /etc/os-release version_id REGEX "^VERSION_ID=")
string(REGEX REPLACE "^VERSION_ID=\"?([0-9]*).*" "\\1" version_id "${version_id}")
set(STRIPSUM_OTHER_DEBIAN)
set(STRIPSUM_OTHER_SUITE)
if(version_id STREQUAL "12")
    set(STRIPSUM_OTHER_DEBIAN 13)
    set(STRIPSUM_OTHER_SUITE trixie)
elseif(version_id STREQUAL "13")
    set(STRIPSUM_OTHER_DEBIAN 12)
    set(STRIPSUM_OTHER_SUITE bookworm)
endif()
