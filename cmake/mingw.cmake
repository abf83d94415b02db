# What the Windows programs carry besides our code: mingw-w64's start-up
# code and C runtime glue, whose licence wants its notices in every copy,
# and GCC's run-time routines and stack protector (libgcc, libssp), whose
# licence wants none.  Sets STRIPSUM_MINGW_COPYRIGHT to those notices, from
# the Debian package that holds the start-up code the compiler links.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=crt2.o
    OUTPUT_VARIABLE start_up OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(start_up ${start_up} REALPATH)
execute_process(COMMAND dpkg-query --search ${start_up}
    OUTPUT_VARIABLE owner RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT owner MATCHES "^([^:,]+)[:,]")
    message(FATAL_ERROR "No Debian package holds ${start_up}, so its notices cannot be found; "
                        "the programs must carry them.  Install mingw-w64-x86-64-dev.")
endif()
set(STRIPSUM_MINGW_COPYRIGHT /usr/share/doc/${CMAKE_MATCH_1}/copyright)
if(NOT EXISTS ${STRIPSUM_MINGW_COPYRIGHT})
    message(FATAL_ERROR "${CMAKE_MATCH_1} has no ${STRIPSUM_MINGW_COPYRIGHT}; the programs must carry its notices")
endif()
