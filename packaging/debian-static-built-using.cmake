# Run by cpack after it has made the packages: names in each Debian
# package's Static-Built-Using field the source packages whose code the link
# put into the programs (the list embedded-libraries.sh writes), as Debian
# does for statically linked programs.  CPack writes no such field, so the
# package is unpacked, the field added, and the package built again by
# dpkg-deb with every time SOURCE_DATE_EPOCH's.
file(STRINGS ${CPACK_STRIPSUM_EMBEDDED_LIST} embedded)
set(sources)
foreach(line IN LISTS embedded)
    string(REPLACE "\t" ";" fields "${line}")
    list(GET fields 1 source)
    list(GET fields 2 version)
    list(APPEND sources "${source} (= ${version})")
endforeach()
list(REMOVE_DUPLICATES sources)
list(SORT sources)
list(JOIN sources ", " static_built_using)
if(NOT static_built_using)
    message(FATAL_ERROR "${CPACK_STRIPSUM_EMBEDDED_LIST} lists nothing: statically linked programs carry a C library")
endif()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${tree}/DEBIAN/control control)
    string(REPLACE "\nDescription:" "\nStatic-Built-Using: ${static_built_using}\nDescription:"
        control "${control}")
    file(WRITE ${tree}/DEBIAN/control "${control}")
    # dpkg-deb only lowers later times to SOURCE_DATE_EPOCH; unpacking made
    # the top folder's time, and writing the control file's, new.
    execute_process(COMMAND find ${tree} -exec touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} {} +
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${package}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
