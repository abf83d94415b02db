# Every system the programs are built for, how they run there and what the
# release ships for each: each CPU Debian releases for, on musl, 64-bit
# Windows, and WebAssembly on WASI.  The one place that knows them, used by
# the toolchains (cmake/toolchains/), the native build, the builds of every
# target (target-builds.cmake), the release and their tests.

# Every target, in the order the release and its tests take them.
set(STRIPSUM_TARGETS amd64 arm64 armel armhf i386 mips64el mipsel ppc64el riscv64 s390x windows-x64 wasi)

# stripsum_describe_target(ARCH) sets, for the Debian architecture ARCH,
# windows-x64 or wasi:
#   STRIPSUM_TARGET_PRESET     the preset that builds it: release on a machine
#                              of that architecture; elsewhere release-cross,
#                              with STRIPSUM_DEBIAN_ARCH=ARCH in the
#                              environment; release-windows-x64, release-wasi
#   STRIPSUM_TARGET_FOLDER     the folder of build/ that preset builds in:
#                              release, release-ARCH, release-windows-x64,
#                              release-wasi
#   STRIPSUM_TARGET_SHIPS      what the release ships of its build: the
#                              formats packaging/package.sh makes (deb,
#                              tarball, rpm, zip) and, for WASI, page, the
#                              web page on its own
#   STRIPSUM_TARGET_PROCESSOR  the GNU name of the CPU, from dpkg-architecture
#   STRIPSUM_TARGET_TRIPLE     clang's target: CPU, system and ABI
#   STRIPSUM_TARGET_FLAGS      the least CPU Debian builds that architecture for
#   STRIPSUM_TARGET_LINKER     how clang is to link for it
#   STRIPSUM_TARGET_EMULATOR   qemu-user and the CPU it emulates: that least
#                              CPU, with what qemu can take away of newer
#                              ones, so that code needing more fails its
#                              tests (a list, for CMAKE_CROSSCOMPILING_EMULATOR);
#                              wine64 for Windows; Node.js with a launcher
#                              for WASI
#   STRIPSUM_TARGET_NEWER_INSTRUCTION
#                              assembler for one instruction of the next CPU
#                              up (a list of lines), which the emulator must
#                              refuse: the proof that it emulates no more
#                              than the least CPU
#   STRIPSUM_TARGET_NEWER_SIGNAL
#                              the signal that instruction raises there: ILL,
#                              or FPE where the CPU reports a data exception
#   STRIPSUM_TARGET_FULL_EMULATOR
#                              qemu-user emulating every feature it has, where
#                              the programs carry code that only a newer CPU
#                              enforces (arm64's pointer authentication)
#   STRIPSUM_TARGET_MUSL_FROM  for a CPU this machine's Debian has no musl
#                              for, the Debian release musl is taken from,
#                              as a purl names it (debian-13), and
#   STRIPSUM_TARGET_DEBIAN_PACKAGES
#                              the packages of it the build takes, each as
#                              its path in Debian's archive and its SHA-256
#                              (downloads.cmake, debian-sysroot.cmake)
#   STRIPSUM_TARGET_RPM_ARCH   RPM's name for the CPU, as Fedora, RHEL and
#                              openSUSE name their packages' architecture;
#                              unset where no RPM distribution ships the CPU,
#                              and no RPM is made
# and for Windows, which has no Debian architecture, instead of the linker
#   STRIPSUM_TARGET_COMPILER   Debian's mingw-w64 g++
#   STRIPSUM_TARGET_WINESERVER the server wine64 runs programs with
# What a table cannot know is asked of the system: where Debian's musl-dev
# for the architecture keeps libc.a, and which flags the compiler takes for
# it, are found by musl.cmake and by checks on the target.

function(stripsum_describe_target arch)
    execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
    if(arch STREQUAL host)
        set(STRIPSUM_TARGET_PRESET release PARENT_SCOPE)
        set(STRIPSUM_TARGET_FOLDER release PARENT_SCOPE)
    elseif(arch MATCHES "^(windows-x64|wasi)$")
        set(STRIPSUM_TARGET_PRESET release-${arch} PARENT_SCOPE)
        set(STRIPSUM_TARGET_FOLDER release-${arch} PARENT_SCOPE)
    else()
        set(STRIPSUM_TARGET_PRESET release-cross PARENT_SCOPE)
        set(STRIPSUM_TARGET_FOLDER release-${arch} PARENT_SCOPE)
    endif()
    # Windows: Debian's mingw-w64 GCC, with no threads library (the win32
    # flavour), and wine64, which Debian installs outside the PATH.
    if(arch STREQUAL "windows-x64")
        set(STRIPSUM_TARGET_PROCESSOR AMD64 PARENT_SCOPE)
        set(STRIPSUM_TARGET_TRIPLE x86_64-w64-mingw32 PARENT_SCOPE)
        set(STRIPSUM_TARGET_COMPILER x86_64-w64-mingw32-g++-win32 PARENT_SCOPE)
        set(STRIPSUM_TARGET_EMULATOR /usr/lib/wine/wine64 PARENT_SCOPE)
        set(STRIPSUM_TARGET_WINESERVER /usr/lib/wine/wineserver64 PARENT_SCOPE)
        set(STRIPSUM_TARGET_SHIPS zip PARENT_SCOPE)
        return()
    endif()
    # WebAssembly: every runtime runs the same instructions, so there is no
    # least CPU to prove.  Node.js is the WASI runtime Debian has; the
    # launcher is the one the WASI tarball ships.
    if(arch STREQUAL "wasi")
        set(STRIPSUM_TARGET_PROCESSOR wasm32 PARENT_SCOPE)
        set(STRIPSUM_TARGET_TRIPLE wasm32-wasi PARENT_SCOPE)
        set(STRIPSUM_TARGET_LINKER -fuse-ld=lld PARENT_SCOPE)
        set(STRIPSUM_TARGET_EMULATOR node ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/wasi-run.mjs
            PARENT_SCOPE)
        set(STRIPSUM_TARGET_SHIPS tarball page PARENT_SCOPE)
        return()
    endif()

    # RPM packages only for the CPUs that RPM distributions ship: Fedora,
    # RHEL and openSUSE build for x86_64, aarch64, ppc64le and s390x, Fedora
    # and openSUSE for riscv64, Fedora also for i686 (its 32-bit libraries)
    # and openSUSE for armv7hl; none for ARMv5 or MIPS.
    #
    # The baselines are those Debian's own cross compilers are configured
    # with.  A directive before an instruction lets the assembler take it for
    # a CPU the build is not for; one after it, where the assembler has one,
    # undoes that for the rest of the file.
    set(linker -fuse-ld=lld)
    set(signal ILL)
    set(full_emulator)
    set(rpm_arch)
    set(musl_from)
    set(debian_packages)
    if(arch STREQUAL "amd64")
        set(triple x86_64-linux-musl)
        set(rpm_arch x86_64)
        set(emulator qemu-x86_64-static -cpu qemu64)  # x86-64 with SSE2, no SSE4 or AVX
        set(newer "vpxor %xmm0, %xmm0, %xmm0")  # AVX
    elseif(arch STREQUAL "arm64")
        set(triple aarch64-linux-musl)
        set(rpm_arch aarch64)
        set(emulator qemu-aarch64-static -cpu cortex-a53)  # ARMv8.0: no atomics of ARMv8.1, no pointer authentication
        set(newer ".arch_extension lse" "cas w0, w0, [sp]" ".arch_extension nolse")  # ARMv8.1 atomic; memory unchanged
        set(full_emulator qemu-aarch64-static -cpu max)
    elseif(arch STREQUAL "armel")
        set(triple armv5te-linux-musleabi)
        set(emulator qemu-arm-static -cpu arm926)  # ARMv5TE, no floating-point unit
        set(newer ".arch armv6" "rev r0, r0" ".arch armv5te")  # ARMv6
    elseif(arch STREQUAL "armhf")
        set(triple armv7a-linux-musleabihf)
        set(rpm_arch armv7hl)
        set(flags -mfpu=vfpv3-d16 -mthumb)
        # ARMv7-A without integer division or NEON.  qemu cannot take away
        # the Cortex-A8's sixteen further double registers (VFPv3-D32).
        set(emulator qemu-arm-static -cpu cortex-a8,neon=off)
        set(newer ".fpu neon" "vmov.i32 q0, #0" ".fpu vfpv3-d16")  # NEON
    elseif(arch STREQUAL "i386")
        set(triple i686-linux-musl)
        set(rpm_arch i686)
        set(emulator qemu-i386-static -cpu pentium2)  # i686 without SSE
        set(newer "xorps %xmm0, %xmm0")  # SSE
    elseif(arch STREQUAL "mips64el")
        set(triple mips64el-linux-musl)
        set(flags -march=mips64r2)
        set(emulator qemu-mips64el-static -cpu MIPS64R2-generic)
        set(newer ".set push" ".set mips64r6" "bitswap $2, $3" ".set pop")  # release 6
    elseif(arch STREQUAL "mipsel")
        set(triple mipsel-linux-musl)
        set(flags -march=mips32r2)
        set(emulator qemu-mipsel-static -cpu 24Kf)  # MIPS32 release 2 with a floating-point unit
        set(newer ".set push" ".set mips32r6" "bitswap $2, $3" ".set pop")  # release 6
    elseif(arch STREQUAL "ppc64el")
        set(triple powerpc64le-linux-musl)
        set(rpm_arch ppc64le)
        set(flags -mcpu=power8)
        set(emulator qemu-ppc64le-static -cpu power8)
        set(newer "darn 0, 1")  # POWER9 (ISA 3.0)
    elseif(arch STREQUAL "riscv64")
        set(triple riscv64-linux-musl)
        set(rpm_arch riscv64)
        # lld 14 cannot relax RISC-V code, so clang must not ask it to.
        set(flags -march=rv64gc -mabi=lp64d -mno-relax)
        # RV64GC, without the bit manipulation (Zba, Zbb, Zbc, Zbs) qemu's rv64 has.
        set(emulator qemu-riscv64-static -cpu rv64,zba=false,zbb=false,zbc=false,zbs=false)
        # clz t0, t0 (Zbb), as its encoding: clang 14's assembler takes it for no RV64GC.
        set(newer ".word 0x60029293")
        # Debian 12 has no riscv64; Debian 13 has, and its musl.
        set(musl_from debian-13)
        set(debian_packages
            pool/main/m/musl/musl-dev_1.2.5-3.1~deb13u1_riscv64.deb
            1666931c146dd7fec5902c7ecfbf0c8566528362c922a1cfa4ed91c6d3bc97ce
            pool/main/m/musl/musl_1.2.5-3.1~deb13u1_riscv64.deb
            cf37655ccee8fb3726f33c27929e61a792d9051c46af7d1883ed1f4d3363e784)
    elseif(arch STREQUAL "s390x")
        set(triple s390x-linux-musl)
        set(rpm_arch s390x)
        set(flags -march=z196)
        # qemu cannot emulate the z196's cryptographic functions, so it runs
        # its own model, less the z13's vector facility (and its
        # enhancement), which that model has.
        set(emulator qemu-s390x-static -cpu qemu,vx=off,vxeh=off)
        set(newer ".machine push" ".machine z13" "vzero %v0" ".machine pop")  # z13 vector facility
        set(signal FPE)  # a vector instruction with the facility off is a data exception
        # lld has no SystemZ back end; binutils has.
        set(linker --ld-path=/usr/bin/s390x-linux-gnu-ld)
    else()
        message(FATAL_ERROR "No description of the target '${arch}'; "
                            "known: ${STRIPSUM_TARGETS}")
    endif()

    find_program(STRIPSUM_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
    execute_process(COMMAND ${STRIPSUM_DPKG_ARCHITECTURE} --host-arch ${arch} --query DEB_HOST_GNU_CPU
        OUTPUT_VARIABLE processor OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)

    set(STRIPSUM_TARGET_PROCESSOR ${processor} PARENT_SCOPE)
    set(STRIPSUM_TARGET_TRIPLE ${triple} PARENT_SCOPE)
    set(STRIPSUM_TARGET_FLAGS ${flags} PARENT_SCOPE)
    set(STRIPSUM_TARGET_LINKER ${linker} PARENT_SCOPE)
    set(STRIPSUM_TARGET_EMULATOR ${emulator} PARENT_SCOPE)
    set(STRIPSUM_TARGET_NEWER_INSTRUCTION ${newer} PARENT_SCOPE)
    set(STRIPSUM_TARGET_NEWER_SIGNAL ${signal} PARENT_SCOPE)
    set(STRIPSUM_TARGET_FULL_EMULATOR ${full_emulator} PARENT_SCOPE)
    set(STRIPSUM_TARGET_RPM_ARCH ${rpm_arch} PARENT_SCOPE)
    set(STRIPSUM_TARGET_MUSL_FROM ${musl_from} PARENT_SCOPE)
    set(STRIPSUM_TARGET_DEBIAN_PACKAGES ${debian_packages} PARENT_SCOPE)
    if(rpm_arch)
        set(STRIPSUM_TARGET_SHIPS deb tarball rpm PARENT_SCOPE)
    else()
        set(STRIPSUM_TARGET_SHIPS deb tarball PARENT_SCOPE)
    endif()
endfunction()

# Sets `variable` to an emulator's words with its program by its full path:
# tests start it without a shell.
function(stripsum_find_emulator variable)
    if(ARGN)
        list(POP_FRONT ARGN program)
        find_program(STRIPSUM_EMULATOR_${program} ${program} REQUIRED)
        set(${variable} ${STRIPSUM_EMULATOR_${program}} ${ARGN} PARENT_SCOPE)
    endif()
endfunction()
