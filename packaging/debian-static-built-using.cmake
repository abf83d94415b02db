# Run by cpack after it has made the packages: names in each Debian
# package's Static-Built-Using field the source package whose code is linked
# into the programs, as Debian does for statically linked programs.  CPack
# writes no such field, so the package is unpacked, the field added, and the
# package built again by dpkg-deb with every time SOURCE_DATE_EPOCH's.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${tree}/DEBIAN/control control)
    string(REPLACE "\nDescription:" "\nStatic-Built-Using: ${CPACK_STRIPSUM_STATIC_BUILT_USING}\nDescription:"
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
