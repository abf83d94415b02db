# Makes the release: for each target, the release build by its preset, as
# by hand, and its packages (.deb, tarball and .rpm for each CPU, the ZIP
# for Windows, the tarball and the web page for WASI); then, beside them, the bill of materials, SHA256SUMS over
# everything, and, given a key, SHA256SUMS signed with minisign and the key
# to check it with.  Run by the dist target:
#
#   cmake -DSOURCE_DIR=... -DDIST_DIR=... -DTARGETS=amd64;...;windows-x64
#         -DVERSION=... -DSIGNING_KEY=... -P make-release.cmake
#
# Progress goes out target by target; a step that fails shows its output.
string(TIMESTAMP started "%s")
file(REMOVE_RECURSE ${DIST_DIR})
file(MAKE_DIRECTORY ${DIST_DIR})
# cpack packs in a folder of its own outside the tree: rpmbuild cannot work
# in a path with a space, which the tree's may have.
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE staging OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)

# Runs one step of a target quietly, keeping its output for when it fails.
function(step what)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SOURCE_DIR} OUTPUT_VARIABLE output ERROR_VARIABLE output
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dist: ${what} failed:\n${output}")
    endif()
endfunction()

list(LENGTH TARGETS count)
set(number 0)
set(embedded)
set(bundled)
foreach(target IN LISTS TARGETS)
    math(EXPR number "${number} + 1")
    string(TIMESTAMP begun "%s")
    # This machine's own CPU is the release preset's.
    if(target STREQUAL host)
        set(preset release)
    else()
        set(preset release-${target})
    endif()
    if(target STREQUAL "windows-x64")
        set(generators ZIP)
    elseif(target STREQUAL "wasi")
        set(generators TGZ)
    else()
        set(generators "DEB;TGZ;RPM")
    endif()
    message("dist: [${number}/${count}] ${target}: building with the ${preset} preset")
    step("configuring ${target}" ${CMAKE_COMMAND} --preset ${preset})
    step("building ${target}" ${CMAKE_COMMAND} --build --preset ${preset})
    set(build ${SOURCE_DIR}/build/${preset})
    foreach(generator IN LISTS generators)
        step("packing ${target} with ${generator}" ${CMAKE_CPACK_COMMAND} --config ${build}/CPackConfig.cmake
            -G ${generator} -B ${staging}/${target})
    endforeach()
    # The web page also on its own, to open straight from the download.
    if(target STREQUAL "wasi")
        file(COPY_FILE ${build}/web/stripsum.html ${staging}/${target}/stripsum-${VERSION}.html)
        list(APPEND bundled "${target}=${SOURCE_DIR}/web/package-lock.json")
    endif()
    file(GLOB packages ${staging}/${target}/*.deb ${staging}/${target}/*.tar.gz ${staging}/${target}/*.rpm
        ${staging}/${target}/*.zip ${staging}/${target}/*.html)
    file(COPY ${packages} DESTINATION ${DIST_DIR})
    list(APPEND embedded "${target}=${build}/packaging/embedded-libraries")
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

# The bill of materials names every file of the release, then SHA256SUMS
# every file, the bill included.
set(bom ${DIST_DIR}/stripsum-${VERSION}.cdx.json)
message("dist: the bill of materials, SHA256SUMS")
list(JOIN bundled "," bundled_packages)
step("writing the bill of materials" python3 ${CMAKE_CURRENT_LIST_DIR}/bill-of-materials.py --version=${VERSION}
    --release-time=${RELEASE_TIME} --sources=${SOURCE_DIR}/packaging/embedded-sources --release=${DIST_DIR}
    --packages=${staging}/packages --bundled=${bundled_packages} ${embedded} --output=${bom})
file(GLOB files RELATIVE ${DIST_DIR} ${DIST_DIR}/*)
list(SORT files)
execute_process(COMMAND sha256sum -- ${files} WORKING_DIRECTORY ${DIST_DIR} OUTPUT_FILE ${DIST_DIR}/SHA256SUMS
    COMMAND_ERROR_IS_FATAL ANY)

if(NOT SIGNING_KEY)
    set(SIGNING_KEY "$ENV{STRIPSUM_SIGNING_KEY}")
endif()
if(SIGNING_KEY)
    step("signing SHA256SUMS" ${CMAKE_CURRENT_LIST_DIR}/sign-release.sh ${SIGNING_KEY} ${DIST_DIR} ${VERSION})
    set(signed "signed with ${SIGNING_KEY}")
else()
    set(signed "not signed: no key was given (STRIPSUM_SIGNING_KEY)")
endif()
file(REMOVE_RECURSE ${staging})

file(GLOB files ${DIST_DIR}/*)
list(LENGTH files count)
string(TIMESTAMP now "%s")
math(EXPR took "${now} - ${started}")
message("dist: the release is in ${DIST_DIR}: ${count} files, ${signed}; made in ${took} s")
