# What the build takes from outside the tree, each file pinned in the
# source by its hash: riscv64's musl from Debian's archive (targets.cmake)
# and the web page's WASI shim from the npm registry (web/package-lock.json).
# All are kept in one folder of downloads, STRIPSUM_DOWNLOADS (as given to
# CMake or in the environment; downloads/ in the build folder unless
# given): a file there
# with the pinned hash is taken as it is, with no network; a missing one is
# fetched, and kept only if it has the pinned hash.  Where one cannot be
# had, the configure stops, naming every file it lacks, where it comes from,
# and where to put it, so that a build with no network can be readied by
# hand; no other bytes are ever taken in its place.
#
#   stripsum_pinned_files(NAME ALGORITHM HASH URL SHOWN [NAME ALGORITHM HASH URL SHOWN]...)
#
# ALGORITHM is one CMake's file() knows: SHA256, SHA512; SHOWN the hash as
# the pin's own file writes it, for the message of a file that is lacking
# (npm's integrity, sha512-BASE64).
if(DEFINED ENV{STRIPSUM_DOWNLOADS})
    set(default $ENV{STRIPSUM_DOWNLOADS})
else()
    set(default ${PROJECT_BINARY_DIR}/downloads)
endif()
set(STRIPSUM_DOWNLOADS ${default} CACHE PATH
    "The folder of the files the build takes from outside, each pinned by its hash (cmake/downloads.cmake)")
# A folder named relative to nothing is taken as relative to the build's.
cmake_path(ABSOLUTE_PATH STRIPSUM_DOWNLOADS BASE_DIRECTORY ${PROJECT_BINARY_DIR})

function(stripsum_pinned_files)
    set(lacking)
    while(ARGN)
        list(POP_FRONT ARGN name algorithm hash url shown)
        set(file ${STRIPSUM_DOWNLOADS}/${name})
        if(EXISTS ${file})
            file(${algorithm} ${file} found)
            if(NOT found STREQUAL hash)
                message(FATAL_ERROR "${file} is not the file the build is pinned to: its ${algorithm} is ${found}, "
                                    "not ${hash}.  Remove it, and the build fetches the right one.")
            endif()
            continue()
        endif()
        message(STATUS "Fetching ${name} from ${url}")
        file(MAKE_DIRECTORY ${STRIPSUM_DOWNLOADS})
        # The hash is checked here rather than by file(DOWNLOAD), which
        # reports a download that failed as a hash that differs.
        file(DOWNLOAD ${url} ${file}.part TLS_VERIFY ON STATUS status)
        list(GET status 0 code)
        list(GET status 1 why)
        if(code EQUAL 0)
            file(${algorithm} ${file}.part found)
            if(found STREQUAL hash)
                file(RENAME ${file}.part ${file})
                continue()
            endif()
            set(why "it came with the ${algorithm} ${found}")
        endif()
        file(REMOVE ${file}.part)
        string(APPEND lacking "\n  ${name}\n    ${shown}\n    from ${url}: ${why}")
    endwhile()
    if(lacking)
        message(FATAL_ERROR "The build lacks files it takes from outside, and cannot fetch them:${lacking}\n"
                            "Put each, with that hash, in ${STRIPSUM_DOWNLOADS} (or name another folder that "
                            "holds them as STRIPSUM_DOWNLOADS).")
    endif()
endfunction()

# The files of the pins above that a build for TARGET takes, as
# stripsum_pinned_files takes them, in VARIABLE: the Debian packages its
# row of targets.cmake pins, and, where it ships the web page, what the page
# bundles.
function(stripsum_pins_of_target variable target)
    include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/targets.cmake)
    stripsum_describe_target(${target})
    set(pins)
    while(STRIPSUM_TARGET_PACKAGES)
        list(POP_FRONT STRIPSUM_TARGET_PACKAGES path hash)
        get_filename_component(name ${path} NAME)
        # Plain http, as apt fetches: the SHA-256 pinned here, not the
        # connection, is what vouches for the file.
        list(APPEND pins ${name} SHA256 ${hash} http://deb.debian.org/debian/${path} "SHA-256 ${hash}")
    endwhile()
    if("page" IN_LIST STRIPSUM_TARGET_SHIPS)
        stripsum_locked_npm_packages(packages)
        while(packages)
            list(POP_FRONT packages folder name hash url integrity)
            list(APPEND pins ${name} SHA512 ${hash} ${url} "integrity ${integrity}")
        endwhile()
    endif()
    set(${variable} ${pins} PARENT_SCOPE)
endfunction()

# The npm packages the web page bundles, as web/package-lock.json pins them:
# FOLDER (where npm would install it, node_modules/...), NAME (of its
# tarball, as npm pack names it: @scope/name as scope-name), the SHA-512
# npm's integrity gives, the registry's URL of it, and the integrity.
function(stripsum_locked_npm_packages variable)
    set(found)
    file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../web/package-lock.json lock)
    string(JSON count LENGTH "${lock}" packages)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON folder MEMBER "${lock}" packages ${index})
        if(folder STREQUAL "")
            continue()  # the lock file's own project
        endif()
        string(REGEX REPLACE ".*node_modules/" "" package "${folder}")
        string(JSON version GET "${lock}" packages "${folder}" version)
        string(JSON integrity GET "${lock}" packages "${folder}" integrity)
        string(REGEX REPLACE "^.*/" "" base "${package}")
        string(REGEX REPLACE "^@" "" packed "${package}")
        string(REPLACE "/" "-" packed "${packed}")
        stripsum_npm_integrity_as_hex(hash "${integrity}")
        list(APPEND found ${folder} ${packed}-${version}.tgz ${hash}
            https://registry.npmjs.org/${package}/-/${base}-${version}.tgz ${integrity})
    endforeach()
    set(${variable} ${found} PARENT_SCOPE)
endfunction()

# npm's integrity, sha512-BASE64, as the hexadecimal digits CMake writes.
function(stripsum_npm_integrity_as_hex variable integrity)
    find_program(PYTHON3 python3 REQUIRED)
    execute_process(COMMAND ${PYTHON3} -c
        "import base64, sys; kind, digest = sys.argv[1].split('-', 1); assert kind == 'sha512'; print(base64.b64decode(digest).hex())"
        ${integrity} OUTPUT_VARIABLE hex OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} ${hex} PARENT_SCOPE)
endfunction()
