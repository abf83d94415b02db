# Makes the release from every target's build (cmake/target-builds.cmake
# builds them first): what each ships, packed by package.sh, and the web
# page on its own; the source tarball of the commit they are built from, and
# the source RPM package made from it; beside them the bill of materials;
# SHA256SUMS over everything; given a key, SHA256SUMS signed with minisign;
# and last the record of what made it all, stripsum-VERSION.buildinfo.  Run
# by the dist target:
#
#   cmake -DSOURCE_DIR=... -DBUILDS_DIR=... -DDIST_DIR=... -DVERSION=... -DRELEASE_TIME=... -DPYTHON3=...
#         -DSOURCE_TARBALL=... -DSTARTED=... [-DSIGNING_KEY=...] -P make-release.cmake
#
# SOURCE_TARBALL is the source tarball a copy of the source was unpacked
# from, where the source is no git checkout; STARTED the time the dist
# build began.  Progress goes out target by target; a step that fails
# shows its output.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/targets.cmake)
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

# The source: what git archive gives for the commit, or, for a copy made
# by git archive, the tarball it was unpacked from, which the configure
# has proven to hold the copy's files.
set(tarball ${DIST_DIR}/stripsum-${VERSION}.tar.gz)
if(SOURCE_TARBALL)
    file(COPY_FILE ${SOURCE_TARBALL} ${tarball})
else()
    step("packing the source" ${SOURCE_DIR}/packaging/source-tarball.sh ${SOURCE_DIR} ${VERSION} ${tarball})
endif()
file(APPEND ${staging}/packages "source\tstripsum-${VERSION}.tar.gz\n")
# The source RPM package, whose recipe gives each CPU's licence.
set(rpm_boms)
foreach(target IN LISTS STRIPSUM_TARGETS)
    stripsum_describe_target(${target})
    if(STRIPSUM_TARGET_RPM)
        list(APPEND rpm_boms
            ${STRIPSUM_TARGET_RPM}:${target}=${BUILDS_DIR}/${STRIPSUM_TARGET_FOLDER}/packaging/stripsum.cdx.json)
        set(changelog ${BUILDS_DIR}/${STRIPSUM_TARGET_FOLDER}/packaging/rpm-changelog)
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -P ${SOURCE_DIR}/cmake/right-bound.cmake OUTPUT_VARIABLE bound
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${PYTHON3} -B ${SOURCE_DIR}/packaging/rpm-recipe.py ${SOURCE_DIR}/packaging/stripsum.rpm.in
    ${SOURCE_DIR} ${VERSION} ${bound} ${changelog} ${rpm_boms} OUTPUT_FILE ${staging}/stripsum.rpm
    COMMAND_ERROR_IS_FATAL ANY)
step("packing the source RPM package" ${SOURCE_DIR}/packaging/source-rpm.sh ${staging}/stripsum.rpm ${tarball}
    ${RELEASE_TIME} ${DIST_DIR})
file(APPEND ${staging}/packages "source\tstripsum-${VERSION}-1.src.rpm\n")
message("dist: [${count}/${count}] the source: stripsum-${VERSION}.tar.gz and stripsum-${VERSION}-1.src.rpm, "
        "commit ${commit}")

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

# What made it, last: it sums every file of the release, and is no part of
# what SHA256SUMS sums, since it differs wherever the release is made again.
set(builds)
foreach(target IN LISTS STRIPSUM_TARGETS)
    stripsum_describe_target(${target})
    list(APPEND builds ${BUILDS_DIR}/${STRIPSUM_TARGET_FOLDER})
endforeach()
execute_process(COMMAND ${PYTHON3} -B ${SOURCE_DIR}/packaging/buildinfo.py --version=${VERSION} --release=${DIST_DIR}
    ${builds} OUTPUT_FILE ${staging}/buildinfo COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${staging}/buildinfo ${DIST_DIR}/stripsum-${VERSION}.buildinfo)
file(REMOVE_RECURSE ${staging})

# Every file readable by all, whatever the umask it was made under.
file(GLOB files ${DIST_DIR}/*)
file(CHMOD ${files} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(LENGTH files count)
string(TIMESTAMP now "%s")
math(EXPR took "${now} - ${STARTED}")
message("dist: the release is in ${DIST_DIR}: ${count} files, ${signed}; made in ${took} s")
