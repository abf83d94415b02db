# musl for a CPU that this machine's Debian has no musl-dev for (riscv64 on
# Debian 12): the musl-dev and musl packages of a later Debian release for
# that architecture, fetched by apt-get download under an apt
# configuration of this build's own, so that the machine's own sources
# stay as they are, and checked by apt against the archive's keys
# (debian-archive-keyring).  They are unpacked into a sysroot in the build
# tree, once per build tree, with a list of the package each file comes
# from for the bill of materials (packaging/bom.py reads it).  lld 14 does
# not know some relocations the newer GCC writes into debug information
# (R_RISCV_SET_ULEB128), so the start files and libc.a are stripped of it,
# which a link of the programs drops anyway, and the list says so.
#
#   stripsum_debian_sysroot(ARCH SUITE SYSROOT)
#
# Fails, saying why, where the archive cannot be reached.
function(stripsum_debian_sysroot arch suite sysroot)
    set(list ${sysroot}/packages)
    if(EXISTS ${list})
        return()
    endif()
    message(STATUS "Fetching musl for ${arch} from Debian ${suite} into ${sysroot}")
    set(apt ${sysroot}.apt)
    file(REMOVE_RECURSE ${sysroot} ${apt})
    file(MAKE_DIRECTORY ${apt}/lists/partial ${apt}/cache/archives/partial ${apt}/parts ${apt}/debs)
    file(TOUCH ${apt}/status)
    file(WRITE ${apt}/sources.list
        "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian ${suite} main\n")
    file(WRITE ${apt}/apt.conf "Dir::State \"${apt}\";\nDir::State::Lists \"${apt}/lists\";
Dir::State::status \"${apt}/status\";\nDir::Cache \"${apt}/cache\";\nDir::Etc::SourceList \"${apt}/sources.list\";
Dir::Etc::SourceParts \"${apt}/parts\";\nDir::Etc::Preferences \"/dev/null\";\nDir::Etc::PreferencesParts \"${apt}/parts\";
APT::Architecture \"${arch}\";\nAPT::Architectures { \"${arch}\"; };\nAcquire::Languages \"none\";
APT::Sandbox::User \"root\";\n")
    foreach(step "update" "download;musl-dev:${arch};musl:${arch}")
        execute_process(COMMAND ${CMAKE_COMMAND} -E env APT_CONFIG=${apt}/apt.conf apt-get -q ${step}
            WORKING_DIRECTORY ${apt}/debs RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT status EQUAL 0 OR output MATCHES "\nW: ")
            message(FATAL_ERROR "Cannot fetch musl for ${arch} from Debian ${suite} (apt-get ${step}); "
                                "deb.debian.org must be reachable:\n${output}")
        endif()
    endforeach()
    # The release's number, as the distribution a purl names: debian-13.
    file(GLOB release_files ${apt}/lists/*_InRelease)
    file(STRINGS ${release_files} version REGEX "^Version: [0-9]+")
    string(REGEX REPLACE "^Version: ([0-9]+).*$" "debian-\\1" distribution "${version}")

    find_program(STRIPSUM_LLVM_OBJCOPY llvm-objcopy REQUIRED)
    set(format [[${Package}\t${source:Package}\t${source:Version}\t${Version}\t${Architecture}]])
    file(GLOB packages ${apt}/debs/*.deb)
    set(rows)
    foreach(package IN LISTS packages)
        execute_process(COMMAND dpkg-deb -x ${package} ${sysroot} COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND dpkg-deb --show "--showformat=${format}" ${package}
            OUTPUT_VARIABLE fields COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND dpkg-deb --fsys-tarfile ${package} COMMAND tar -t OUTPUT_VARIABLE files
            COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE "\n$" "" files "${files}")
        string(REPLACE "\n" ";" files "${files}")
        foreach(file IN LISTS files)
            if(NOT file MATCHES "/$")
                string(REGEX REPLACE "^\\./" "/" file "${file}")
                set(changed -)
                if(file MATCHES "/usr/lib/[^/]+/(libc\\.a|[^/]*crt[^/]*\\.o)$")
                    execute_process(COMMAND ${STRIPSUM_LLVM_OBJCOPY} --strip-debug ${sysroot}${file}
                        COMMAND_ERROR_IS_FATAL ANY)
                    set(changed "stripped of its debug information")
                endif()
                string(APPEND rows "${file}\t${fields}\t${distribution}\t${changed}\n")
            endif()
        endforeach()
    endforeach()
    # Only a whole list marks the sysroot as made.
    file(WRITE ${list}.new
        "# FILE\tPACKAGE\tSOURCE\tSOURCE_VERSION\tVERSION\tARCHITECTURE\tDISTRIBUTION\tCHANGED\n${rows}")
    file(RENAME ${list}.new ${list})
    file(REMOVE_RECURSE ${apt})
endfunction()
