# What the Windows programs carry besides our code, found from the compiler
# that links them: mingw-w64's start-up code and C runtime glue, and GCC's
# run-time routines and stack protector (libgcc, libssp).  Sets
# STRIPSUM_MINGW_COPYRIGHT to the notices the mingw-w64 runtime requires
# in every copy, from the Debian package that holds it.
function(stripsum_package_of file variable)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${file}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    get_filename_component(path ${path} REALPATH)
    execute_process(COMMAND dpkg-query --search ${path}
        OUTPUT_VARIABLE owner RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:,]+)[:,]")
        message(FATAL_ERROR "No Debian package holds ${path}, so its notices cannot be found; "
                            "the programs must carry them.  Install mingw-w64-x86-64-dev.")
    endif()
    set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

stripsum_package_of(crt2.o mingw_package)
set(STRIPSUM_MINGW_COPYRIGHT /usr/share/doc/${mingw_package}/copyright)
if(NOT EXISTS ${STRIPSUM_MINGW_COPYRIGHT})
    message(FATAL_ERROR "${mingw_package} has no ${STRIPSUM_MINGW_COPYRIGHT}; the programs must carry its notices")
endif()
