# Prints the table of targets.cmake as JSON, for the scripts that check what
# else names the targets:
#
#   cmake -P cmake/describe-targets.cmake
#
# An array of the rows, in the table's order, each an object of the
# target's NAME and its columns as stripsum_describe_target gives them
# (FOLDER, and the preset for this machine, among them): each column a list
# of strings, empty where the row leaves the cell empty.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
set(table "[]")
set(number 0)
foreach(target IN LISTS STRIPSUM_TARGETS)
    stripsum_describe_target(${target})
    string(JSON row SET "{}" NAME "\"${target}\"")
    foreach(column IN LISTS stripsum_target_columns ITEMS FOLDER)
        set(cells "[]")
        set(index 0)
        foreach(cell IN LISTS STRIPSUM_TARGET_${column})
            string(REPLACE "\\" "\\\\" cell "${cell}")
            string(REPLACE "\"" "\\\"" cell "${cell}")
            string(JSON cells SET "${cells}" ${index} "\"${cell}\"")
            math(EXPR index "${index} + 1")
        endforeach()
        string(JSON row SET "${row}" ${column} "${cells}")
    endforeach()
    string(JSON table SET "${table}" ${number} "${row}")
    math(EXPR number "${number} + 1")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${table}")
