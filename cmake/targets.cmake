# Every system the programs are built for and how they run there: each CPU
# Debian releases for, on musl, and 64-bit Windows.  The one place that
# knows them, used by the cross toolchains (cmake/toolchains/) and by the
# native build.
#
# stripsum_describe_target(ARCH) sets, for the Debian architecture ARCH, or
# windows-x64:
#   STRIPSUM_TARGET_PROCESSOR  the GNU name of the CPU, from dpkg-architecture
#   STRIPSUM_TARGET_TRIPLE     clang's target: CPU, system and ABI
#   STRIPSUM_TARGET_FLAGS      the least CPU Debian builds that architecture for
#   STRIPSUM_TARGET_LINKER     how clang is to link for it
#   STRIPSUM_TARGET_EMULATOR   qemu-user and the CPU it emulates, which should
#                              be that least CPU, so that code needing more
#                              fails its tests (a list, for
#                              CMAKE_CROSSCOMPILING_EMULATOR); wine64 for
#                              Windows
# and for Windows, which has no Debian architecture, instead of the linker
#   STRIPSUM_TARGET_COMPILER   Debian's mingw-w64 g++
#   STRIPSUM_TARGET_WINESERVER the server wine64 runs programs with
# What a table cannot know is asked of the system: where Debian's musl-dev
# for the architecture keeps libc.a, and which flags the compiler takes for
# it, are found by musl.cmake and by checks on the target.

function(stripsum_describe_target arch)
    # Windows: Debian's mingw-w64 GCC, with no threads library (the win32
    # flavour), and wine64, which Debian installs outside the PATH.
    if(arch STREQUAL "windows-x64")
        set(STRIPSUM_TARGET_PROCESSOR AMD64 PARENT_SCOPE)
        set(STRIPSUM_TARGET_TRIPLE x86_64-w64-mingw32 PARENT_SCOPE)
        set(STRIPSUM_TARGET_COMPILER x86_64-w64-mingw32-g++-win32 PARENT_SCOPE)
        set(STRIPSUM_TARGET_EMULATOR /usr/lib/wine/wine64 PARENT_SCOPE)
        set(STRIPSUM_TARGET_WINESERVER /usr/lib/wine/wineserver64 PARENT_SCOPE)
        return()
    endif()

    # The baselines are those Debian's own cross compilers are configured with.
    set(linker -fuse-ld=lld)
    if(arch STREQUAL "amd64")
        set(triple x86_64-linux-musl)
        set(emulator qemu-x86_64-static -cpu qemu64)
    elseif(arch STREQUAL "arm64")
        set(triple aarch64-linux-musl)
        set(emulator qemu-aarch64-static -cpu cortex-a53)  # ARMv8.0: no pointer authentication
    elseif(arch STREQUAL "armel")
        set(triple armv5te-linux-musleabi)
        set(emulator qemu-arm-static -cpu arm926)  # ARMv5TE, no floating-point unit
    elseif(arch STREQUAL "armhf")
        set(triple armv7a-linux-musleabihf)
        set(flags -mfpu=vfpv3-d16 -mthumb)
        set(emulator qemu-arm-static -cpu cortex-a8)  # ARMv7-A without integer division
    elseif(arch STREQUAL "i386")
        set(triple i686-linux-musl)
        set(emulator qemu-i386-static -cpu pentium2)  # i686 without SSE
    elseif(arch STREQUAL "mips64el")
        set(triple mips64el-linux-musl)
        set(flags -march=mips64r2)
        set(emulator qemu-mips64el-static -cpu MIPS64R2-generic)
    elseif(arch STREQUAL "mipsel")
        set(triple mipsel-linux-musl)
        set(flags -march=mips32r2)
        set(emulator qemu-mipsel-static -cpu 24Kf)  # MIPS32 release 2 with a floating-point unit
    elseif(arch STREQUAL "ppc64el")
        set(triple powerpc64le-linux-musl)
        set(flags -mcpu=power8)
        set(emulator qemu-ppc64le-static -cpu power8)
    elseif(arch STREQUAL "s390x")
        set(triple s390x-linux-musl)
        set(flags -march=z196)
        # qemu cannot emulate the z196's cryptographic functions, so it runs
        # its own model, which has every instruction the z196 has.
        set(emulator qemu-s390x-static)
        # lld has no SystemZ back end; binutils has.
        set(linker --ld-path=/usr/bin/s390x-linux-gnu-ld)
    else()
        message(FATAL_ERROR "No description of the target '${arch}'; "
                            "known: amd64 arm64 armel armhf i386 mips64el mipsel ppc64el s390x windows-x64")
    endif()

    find_program(STRIPSUM_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
    execute_process(COMMAND ${STRIPSUM_DPKG_ARCHITECTURE} --host-arch ${arch} --query DEB_HOST_GNU_CPU
        OUTPUT_VARIABLE processor OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)

    set(STRIPSUM_TARGET_PROCESSOR ${processor} PARENT_SCOPE)
    set(STRIPSUM_TARGET_TRIPLE ${triple} PARENT_SCOPE)
    set(STRIPSUM_TARGET_FLAGS ${flags} PARENT_SCOPE)
    set(STRIPSUM_TARGET_LINKER ${linker} PARENT_SCOPE)
    set(STRIPSUM_TARGET_EMULATOR ${emulator} PARENT_SCOPE)
endfunction()
