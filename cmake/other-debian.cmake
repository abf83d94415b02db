# The other of the two Debian releases the project builds on (the list in
# debian-releases), for the tests that make a root of it:
# STRIPSUM_OTHER_DEBIAN, its number, and STRIPSUM_OTHER_SUITE, its name;
# both empty on a machine that runs neither release.  STRIPSUM_DEBIAN_NUMBERS
# names the releases, as "12 or 13", for saying so.
file(STRINGS /etc/os-release version_id REGEX "^VERSION_ID=")
string(REGEX REPLACE "^VERSION_ID=\"?([0-9]*).*" "\\1" version_id "${version_id}")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian-releases releases REGEX "^[0-9]+ [a-z]+$")
string(REGEX REPLACE " [a-z]+" "" STRIPSUM_DEBIAN_NUMBERS "${releases}")
list(JOIN STRIPSUM_DEBIAN_NUMBERS " or " STRIPSUM_DEBIAN_NUMBERS)
set(STRIPSUM_OTHER_DEBIAN)
set(STRIPSUM_OTHER_SUITE)
if("${releases}" MATCHES "(^|;)${version_id} ")
    foreach(release IN LISTS releases)
        string(REPLACE " " ";" release "${release}")
        list(GET release 0 number)
        if(NOT number STREQUAL version_id)
            set(STRIPSUM_OTHER_DEBIAN ${number})
            list(GET release 1 STRIPSUM_OTHER_SUITE)
        endif()
    endforeach()
endif()
