# Run by cpack after it has made the packages: each is made again from its
# own contents in a fixed form, so that the same files give the same bytes
# on any filesystem (pack.py), the tarball naming the commit it is built
# from.  The Debian package also gets the fields CPack does not write as
# Debian's tools do: Installed-Size, and, for statically linked programs,
# Static-Built-Using, which names the sources of what the link put in.

# A package that could not be made again is not left behind to be taken
# for one that was: each step that fails removes what CPack made.
function(stop_unless_done status step)
    if(NOT status EQUAL 0)
        file(REMOVE ${CPACK_PACKAGE_FILES})
        message(FATAL_ERROR "${step} failed; the packages cpack made are removed")
    endif()
endfunction()

if(CPACK_STRIPSUM_STATIC AND CPACK_GENERATOR STREQUAL "DEB")
    execute_process(COMMAND ${CPACK_STRIPSUM_PYTHON} ${CPACK_STRIPSUM_BOM_SCRIPT} static-built-using ${CPACK_STRIPSUM_BOM}
        OUTPUT_VARIABLE static_built_using OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    stop_unless_done("${status}" "Reading Static-Built-Using from ${CPACK_STRIPSUM_BOM}")
    set(static_built_using --static-built-using=${static_built_using})
endif()
execute_process(COMMAND ${CPACK_STRIPSUM_PYTHON} ${CPACK_STRIPSUM_PACK_SCRIPT} commit ${CPACK_STRIPSUM_SOURCE_DIR}
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
stop_unless_done("${status}" "Naming the commit of ${CPACK_STRIPSUM_SOURCE_DIR}")
execute_process(COMMAND ${CPACK_STRIPSUM_PYTHON} ${CPACK_STRIPSUM_PACK_SCRIPT} repack --time=$ENV{SOURCE_DATE_EPOCH}
        "--comment=stripsum ${CPACK_STRIPSUM_VERSION}, commit ${commit}" ${static_built_using} ${CPACK_PACKAGE_FILES}
    RESULT_VARIABLE status)
stop_unless_done("${status}" "Making the packages again in the fixed form")
