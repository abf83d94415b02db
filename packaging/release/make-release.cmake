# Makes the release from every target's build (cmake/target-builds.cmake
# builds them first): what each ships, packed by package.sh, and the web
# page on its own; the source tarball of the commit they are built from; beside
# them the bill of materials; SHA256SUMS over everything; and, given a key,
# SHA256SUMS signed with minisign.  Run by the dist target:
#
#   cmake -DSOURCE_DIR=... -DBUILDS_DIR=... -DDIST_DIR=... -DVERSION=... -DRELEASE_TIME=... -DPYTHON3=...
#         [-DSIGNING_KEY=...] -P make-release.cmake
#
# Progress goes out target by target; a step that fails shows its output.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/targets.cmake)
string(TIMESTAMP started "%s")
file(REMOVE_RECURSE ${DIST_DIR})
file(MAKE_DIRECTORY ${DIST_DIR})
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE staging OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# Only a release whose commit is known can be made again from its source.
execute_process(COMMAND ${SOURCE_DIR}/packaging/commit.sh --known ${SOURCE_DIR}
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dist: no release from a tree whose commit cannot be known")
endif()

# Runs one step quietly, keeping its output for when it fails.
function(step what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE output ERROR_VARIABLE output
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dist: ${what} failed:\n${output}")
    endif()
endfunction()

list(LENGTH STRIPSUM_TARGETS count)
math(EXPR count "${count} + 1")
set(number 0)
set(boms)
foreach(target IN LISTS STRIPSUM_TARGETS)
    math(EXPR number "${number} + 1")
    string(TIMESTAMP begun "%s")
    stripsum_describe_target(${target})
    set(build ${BUILDS_DIR}/${STRIPSUM_TARGET_FOLDER})
    set(formats ${STRIPSUM_TARGET_SHIPS})
    file(MAKE_DIRECTORY ${staging}/${target})
    if("page" IN_LIST formats)
        list(REMOVE_ITEM formats page)
        file(COPY_FILE ${build}/web/stripsum-page.html ${staging}/${target}/stripsum-${VERSION}-page.html)
    endif()
    step("packing ${target}" ${SOURCE_DIR}/packaging/package.sh ${build} ${staging}/${target} ${formats})
    file(GLOB packages ${staging}/${target}/*.deb ${staging}/${target}/*.tar.gz ${staging}/${target}/*.rpm
        ${staging}/${target}/*.zip ${staging}/${target}/*.html)
    file(COPY ${packages} DESTINATION ${DIST_DIR})
    list(APPEND boms "${target}=${build}/packaging/stripsum.cdx.json")
    set(names)
    foreach(package IN LISTS packages)
        get_filename_component(name ${package} NAME)
        list(APPEND names ${name})
        # Which target each file of the release is for, for the bill of materials.
        file(APPEND ${staging}/packages "${target}\t${name}\n")
    endforeach()
    string(TIMESTAMP now "%s")
    math(EXPR took "${now} - ${begun}")
    list(JOIN names ", " names)
    message("dist: [${number}/${count}] ${target}: ${names} (${took} s)")
endforeach()

step("packing the source" ${SOURCE_DIR}/packaging/source-tarball.sh ${SOURCE_DIR} ${VERSION} ${RELEASE_TIME}
    ${DIST_DIR}/stripsum-${VERSION}.tar.gz)
file(APPEND ${staging}/packages "source\tstripsum-${VERSION}.tar.gz\n")
# What made it, beside it.
execute_process(COMMAND ${SOURCE_DIR}/packaging/buildinfo.sh ${VERSION}
    OUTPUT_FILE ${DIST_DIR}/stripsum-${VERSION}.buildinfo COMMAND_ERROR_IS_FATAL ANY)
file(APPEND ${staging}/packages "buildinfo\tstripsum-${VERSION}.buildinfo\n")
message("dist: [${count}/${count}] the source: stripsum-${VERSION}.tar.gz, commit ${commit}")

# The bill of materials names every file of the release, then SHA256SUMS
# every file, the bill included.
message("dist: the bill of materials, SHA256SUMS")
step("writing the bill of materials" ${PYTHON3} -B ${SOURCE_DIR}/packaging/bom.py release --version=${VERSION}
    --time=${RELEASE_TIME} --maintainer=${MAINTAINER} --commit=${commit} --release=${DIST_DIR}
    --packages=${staging}/packages --output=${DIST_DIR}/stripsum-${VERSION}.cdx.json ${boms})
file(GLOB files RELATIVE ${DIST_DIR} ${DIST_DIR}/*)
list(SORT files)
execute_process(COMMAND sha256sum -- ${files} WORKING_DIRECTORY ${DIST_DIR} OUTPUT_FILE ${DIST_DIR}/SHA256SUMS
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${staging})

# Signing asks for the key's password on the terminal, where the key has one.
if(NOT SIGNING_KEY)
    set(SIGNING_KEY "$ENV{STRIPSUM_SIGNING_KEY}")
endif()
if(SIGNING_KEY)
    message("dist: signing SHA256SUMS with ${SIGNING_KEY}")
    execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/sign-release.sh ${SIGNING_KEY} ${DIST_DIR} ${VERSION}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dist: signing SHA256SUMS with ${SIGNING_KEY} failed")
    endif()
    set(signed "signed with ${SIGNING_KEY}")
else()
    set(signed "not signed: no key was given (STRIPSUM_SIGNING_KEY)")
endif()

file(GLOB files ${DIST_DIR}/*)
list(LENGTH files count)
string(TIMESTAMP now "%s")
math(EXPR took "${now} - ${started}")
message("dist: the release is in ${DIST_DIR}: ${count} files, ${signed}; made in ${took} s")
