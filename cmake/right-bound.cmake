# The right bound of the span the programs add rectangles over, from 0: each
# program's header states its own, as right_bound (stripsum/area.hpp,
# stripsum-2/area.hpp), and the two must agree.  This reads it there for
# everything else that speaks of it: the manual, the packages'
# descriptions, the web page and the tests' reference.
#
#   include(cmake/right-bound.cmake)    sets STRIPSUM_RIGHT_BOUND
#   cmake -P cmake/right-bound.cmake    prints it
set(stripsum_bounds)
foreach(header IN ITEMS stripsum/area.hpp stripsum-2/area.hpp)
    set(path ${CMAKE_CURRENT_LIST_DIR}/../${header})
    file(STRINGS ${path} line REGEX "^inline constexpr std::int32_t right_bound = [0-9]+;$")
    if(NOT line MATCHES "= ([0-9]+)")
        message(FATAL_ERROR "${header} states no right_bound as 'inline constexpr std::int32_t right_bound = N;'")
    endif()
    list(APPEND stripsum_bounds ${CMAKE_MATCH_1})
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    endif()
endforeach()
list(REMOVE_DUPLICATES stripsum_bounds)
list(LENGTH stripsum_bounds count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "The two programs' right bounds differ (${stripsum_bounds}): both add up the same span")
endif()
set(STRIPSUM_RIGHT_BOUND ${stripsum_bounds})
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${STRIPSUM_RIGHT_BOUND})
endif()
