# musl for a CPU that Debian 12 or 13 has no musl-dev for (riscv64 on 12,
# mips64el and mipsel on 13): the musl-dev and musl packages of the release
# that has the architecture, pinned by their hashes in targets.cmake and taken from
# the folder of downloads (downloads.cmake).  They are unpacked into a
# sysroot in the build tree, once per build tree, with a list of the
# package each file comes from for the bill of materials (packaging/bom.py
# reads it).  Debian 12's lld 14 does not know some relocations the newer
# GCC writes into debug information (R_RISCV_SET_ULEB128), so the start
# files and libc.a are stripped of it, which a link of the programs drops
# anyway, and the list says so.
#
#   stripsum_debian_sysroot(ARCH DISTRIBUTION SYSROOT)
#
# DISTRIBUTION is the release the packages are from, as a purl names it:
# debian-12, debian-13.
function(stripsum_debian_sysroot arch distribution sysroot)
    set(list ${sysroot}/packages)
    if(EXISTS ${list})
        return()
    endif()
    stripsum_pins_of_target(pins ${arch})
    stripsum_pinned_files(${pins})
    set(packages)
    while(pins)
        list(POP_FRONT pins name algorithm hash url shown)
        list(APPEND packages ${STRIPSUM_DOWNLOADS}/${name})
    endwhile()
    message(STATUS "Unpacking Debian's musl for ${arch} into ${sysroot}")
    file(REMOVE_RECURSE ${sysroot})
    file(MAKE_DIRECTORY ${sysroot})

    find_program(STRIPSUM_LLVM_OBJCOPY llvm-objcopy REQUIRED)
    set(format [[${Package}\t${source:Package}\t${source:Version}\t${Version}\t${Architecture}]])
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
endfunction()
