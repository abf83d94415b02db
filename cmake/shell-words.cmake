# stripsum_shell_words(VARIABLE WORD...) sets VARIABLE to the words as one
# string that the shell splits into them again: each word that holds
# anything but letters, digits and a few safe marks in single quotes.  Build folders' paths may hold spaces.
function(stripsum_shell_words variable)
    set(words)
    foreach(word IN LISTS ARGN)
        if(NOT word MATCHES "^[A-Za-z0-9_./:=@%+,-]+$")
            string(REPLACE "'" "'\\''" word "${word}")
            set(word "'${word}'")
        endif()
        list(APPEND words "${word}")
    endforeach()
    list(JOIN words " " words)
    set(${variable} "${words}" PARENT_SCOPE)
endfunction()
