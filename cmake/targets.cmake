# Every system the programs are built for, how they are tested there and
# what the release ships for each: each CPU Debian releases for, on musl,
# 64-bit Windows, and WebAssembly on WASI.  The one place that knows them:
# the toolchains (cmake/toolchains/), the native build, the builds of every
# target (target-builds.cmake), the tests, the release and docs/building.md
# (checked cell by cell by tests/facts_test.py) all read this table.
#
# A row for each target, in the order the release and its tests take them;
# adding or dropping a target is adding or dropping its row.  The columns:
#
#   PRESET         the preset that builds it; a Debian CPU's is release-cross,
#                  but on a machine of that CPU, where release builds it
#   TRIPLE         clang's target: CPU, system and ABI
#   PROCESSOR      CMake's name of the CPU, for a target with no Debian
#                  architecture (dpkg-architecture names the others')
#   DEBIAN         the Debian releases that have the architecture
#   CPU            the least CPU Debian builds the architecture for, in words
#   FLAGS          how clang is told that least CPU, where its target alone
#                  does not
#   LINKER         how clang is to link for it
#   COMPILER       the compiler, where it is not clang
#   EMULATOR       what runs the programs in the tests: qemu-user emulating
#                  the least CPU, with what qemu can take away of newer ones,
#                  so that code needing more fails (a property of -cpu that
#                  ends in ? is left out where the qemu at hand has none
#                  such); wine64; Node.js with the
#                  launcher the WASI tarball ships
#   WINESERVER     the server wine64 runs programs with
#   FULL_EMULATOR  qemu-user with every feature it has, where the programs
#                  carry code that only a newer CPU enforces
#   NEWER          assembler for one instruction of the next CPU up (a list of
#                  lines), which the emulator must refuse: the proof that it
#                  emulates no more than the least CPU.  A directive before
#                  the instruction lets the assembler take it; one after it,
#                  where the assembler has one, undoes that
#   PROBE          that instruction in words
#   SIGNAL         the signal it raises there: ILL, or FPE where the CPU
#                  reports a data exception
#   STACK          what enforces a non-executable stack on the architecture
#   CHECKS         the kinds of test its build runs, besides the unit tests
#                  a build for this machine's own CPU runs
#   SHIPS          what the release ships of it: the formats
#                  packaging/package.sh makes (deb, tarball, zip) and page,
#                  the web page on its own
#   RPM            RPM's name of the CPU, where Fedora, RHEL or openSUSE ship
#                  it: the release then ships an RPM package too
#   MUSL_FROM      for a CPU that Debian 12 or 13 has no musl for, the Debian
#                  release it is taken from on every host, as a purl names it,
#                  so that both hosts build it alike, and
#   PACKAGES       the packages of it the build takes: each its path in
#                  Debian's archive and its SHA-256 (downloads.cmake,
#                  debian-sysroot.cmake)
#
# The least CPUs are those Debian's own cross compilers are configured
# with.  What a table cannot know is asked of the system: where Debian's
# musl-dev for the architecture keeps libc.a, and which flags the compiler
# takes for it, are found by musl.cmake and by checks on the target.

set(STRIPSUM_TARGETS)
set(stripsum_target_columns PRESET TRIPLE PROCESSOR DEBIAN CPU FLAGS LINKER COMPILER EMULATOR WINESERVER
    FULL_EMULATOR NEWER PROBE SIGNAL STACK CHECKS SHIPS RPM MUSL_FROM PACKAGES)

# stripsum_target(NAME COLUMN VALUE... ...) adds the row of NAME.
function(stripsum_target name)
    cmake_parse_arguments(PARSE_ARGV 1 row "" "" "${stripsum_target_columns}")
    if(row_UNPARSED_ARGUMENTS OR NOT row_PRESET OR NOT row_TRIPLE OR NOT row_EMULATOR OR NOT row_SHIPS)
        message(FATAL_ERROR "targets.cmake: the row of ${name} has no PRESET, TRIPLE, EMULATOR or SHIPS, "
                            "or a column of no name: ${row_UNPARSED_ARGUMENTS}")
    endif()
    foreach(column IN LISTS stripsum_target_columns)
        set(stripsum_target_${name}_${column} "${row_${column}}" PARENT_SCOPE)
    endforeach()
    set(STRIPSUM_TARGETS ${STRIPSUM_TARGETS} ${name} PARENT_SCOPE)
endfunction()

stripsum_target(amd64
    PRESET release-cross  TRIPLE x86_64-linux-musl  DEBIAN 12 13  CPU x86-64
    LINKER -fuse-ld=lld
    EMULATOR qemu-x86_64-static -cpu qemu64  # x86-64 with SSE2, no SSE4 or AVX
    NEWER "vpxor %xmm0, %xmm0, %xmm0"  PROBE "`vpxor` (AVX)"  SIGNAL ILL
    STACK "enforced on every CPU of the architecture"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball  RPM x86_64)

stripsum_target(arm64
    PRESET release-cross  TRIPLE aarch64-linux-musl  DEBIAN 12 13  CPU ARMv8-A 64-bit
    LINKER -fuse-ld=lld
    # ARMv8.0: no atomics of ARMv8.1, no pointer authentication, which -cpu max has.
    EMULATOR qemu-aarch64-static -cpu cortex-a53  FULL_EMULATOR qemu-aarch64-static -cpu max
    NEWER ".arch_extension lse" "cas w0, w0, [sp]" ".arch_extension nolse"  # memory unchanged
    PROBE "`cas` (an ARMv8.1 atomic)"  SIGNAL ILL
    STACK "enforced on every CPU of the architecture"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball  RPM aarch64)

stripsum_target(armel
    PRESET release-cross  TRIPLE armv5te-linux-musleabi  DEBIAN 12 13  CPU "ARMv5TE, soft float"
    LINKER -fuse-ld=lld
    EMULATOR qemu-arm-static -cpu arm926  # no floating-point unit
    NEWER ".arch armv6" "rev r0, r0" ".arch armv5te"  PROBE "`rev` (ARMv6)"  SIGNAL ILL
    STACK "not enforced: ARMv5 has no execute-never bit"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball)

stripsum_target(armhf
    PRESET release-cross  TRIPLE armv7a-linux-musleabihf  DEBIAN 12 13  CPU ARMv7-A with VFPv3-D16
    FLAGS -mfpu=vfpv3-d16 -mthumb  LINKER -fuse-ld=lld
    # Without integer division or NEON, and, where qemu can take them away
    # (Debian 13's; not Debian 12's 7.2), the Cortex-A8's sixteen further
    # double registers (VFPv3-D32).
    EMULATOR qemu-arm-static -cpu cortex-a8,neon=off,vfp-d32=off?
    NEWER ".fpu neon" "vmov.i32 q0, #0" ".fpu vfpv3-d16"  PROBE "`vmov.i32` on a quad register (NEON)"  SIGNAL ILL
    STACK "enforced on every CPU of the architecture"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball  RPM armv7hl)

stripsum_target(i386
    PRESET release-cross  TRIPLE i686-linux-musl  DEBIAN 12 13  CPU i686
    LINKER -fuse-ld=lld
    EMULATOR qemu-i386-static -cpu pentium2  # i686 without SSE
    NEWER "xorps %xmm0, %xmm0"  PROBE "`xorps` (SSE)"  SIGNAL ILL
    STACK "enforced by CPUs with NX under a PAE kernel (Pentium 4 and later), not by older ones"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball  RPM i686)

stripsum_target(mips64el
    PRESET release-cross  TRIPLE mips64el-linux-musl  DEBIAN 12  CPU MIPS64 release 2
    FLAGS -march=mips64r2  LINKER -fuse-ld=lld
    EMULATOR qemu-mips64el-static -cpu MIPS64R2-generic
    NEWER ".set push" ".set mips64r6" "bitswap $2, $3" ".set pop"  PROBE "`bitswap` (release 6)"  SIGNAL ILL
    STACK "enforced only by CPUs with execute-inhibit (RIXI)"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball
    # Debian 13 has no mips64el; Debian 12 has, and its musl.
    MUSL_FROM debian-12
    PACKAGES
        pool/main/m/musl/musl-dev_1.2.3-1_mips64el.deb
        c312b7b1b896ca379e07854100f551492f1ca4be033dfd9a3ae554b4fff87573
        pool/main/m/musl/musl_1.2.3-1_mips64el.deb
        1a64136a8efe2351eb94b43b1204380dee83c0ff6d3a7b1d4b8e6fe2ea939f14)

stripsum_target(mipsel
    PRESET release-cross  TRIPLE mipsel-linux-musl  DEBIAN 12  CPU MIPS32 release 2
    FLAGS -march=mips32r2  LINKER -fuse-ld=lld
    EMULATOR qemu-mipsel-static -cpu 24Kf  # with a floating-point unit
    NEWER ".set push" ".set mips32r6" "bitswap $2, $3" ".set pop"  PROBE "`bitswap` (release 6)"  SIGNAL ILL
    STACK "enforced only by CPUs with execute-inhibit (RIXI)"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball
    # Debian 13 has no mipsel; Debian 12 has, and its musl.
    MUSL_FROM debian-12
    PACKAGES
        pool/main/m/musl/musl-dev_1.2.3-1_mipsel.deb
        732444f0d84eea5e106ae651a8b24e9e5c34af05a64cfa13b5df9d6a984e642d
        pool/main/m/musl/musl_1.2.3-1_mipsel.deb
        3cd614018557ea9a6b80a8ce36583e203e1505c29981ac534ea7c2bf30477433)

stripsum_target(ppc64el
    PRESET release-cross  TRIPLE powerpc64le-linux-musl  DEBIAN 12 13  CPU POWER8
    FLAGS -mcpu=power8  LINKER -fuse-ld=lld
    EMULATOR qemu-ppc64le-static -cpu power8
    NEWER "darn 0, 1"  PROBE "`darn` (POWER9)"  SIGNAL ILL
    STACK "enforced on every CPU of the architecture"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball  RPM ppc64le)

stripsum_target(riscv64
    PRESET release-cross  TRIPLE riscv64-linux-musl  DEBIAN 13  CPU RV64GC
    # Debian 12's lld 14 cannot relax RISC-V code, so clang must not ask it to.
    FLAGS -march=rv64gc -mabi=lp64d -mno-relax  LINKER -fuse-ld=lld
    # Without the bit manipulation (Zba, Zbb, Zbc, Zbs) qemu's rv64 has.
    EMULATOR qemu-riscv64-static -cpu rv64,zba=false,zbb=false,zbc=false,zbs=false
    # clz t0, t0 (Zbb), as its encoding: Debian 12's clang 14 assembles it for no RV64GC.
    NEWER ".word 0x60029293"  PROBE "`clz` (Zbb)"  SIGNAL ILL
    STACK "enforced on every CPU of the architecture"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball  RPM riscv64
    # Debian 12 has no riscv64; Debian 13 has, and its musl.
    MUSL_FROM debian-13
    PACKAGES
        pool/main/m/musl/musl-dev_1.2.5-3.1~deb13u1_riscv64.deb
        1666931c146dd7fec5902c7ecfbf0c8566528362c922a1cfa4ed91c6d3bc97ce
        pool/main/m/musl/musl_1.2.5-3.1~deb13u1_riscv64.deb
        cf37655ccee8fb3726f33c27929e61a792d9051c46af7d1883ed1f4d3363e784)

stripsum_target(s390x
    PRESET release-cross  TRIPLE s390x-linux-musl  DEBIAN 12 13  CPU z196
    FLAGS -march=z196
    # lld has no SystemZ back end; binutils has.
    LINKER --ld-path=/usr/bin/s390x-linux-gnu-ld
    # qemu cannot emulate the z196's cryptographic functions, so it runs its
    # own model, less the z13's vector facility (and its enhancements).
    EMULATOR qemu-s390x-static -cpu qemu,vx=off,vxeh=off,vxeh2=off
    NEWER ".machine push" ".machine z13" "vzero %v0" ".machine pop"  PROBE "`vzero` (the z13's vector facility)"
    SIGNAL FPE  # a vector instruction with the facility off is a data exception
    STACK "enforced from the z14 on, which has instruction-execution protection, not by the z196 to the z13"
    CHECKS end_to_end documentation hardening packages  SHIPS deb tarball  RPM s390x)

# Debian's mingw-w64 GCC, with no threads library (the win32 flavour), and
# wine64, which Debian installs outside the PATH.
stripsum_target(windows-x64
    PRESET release-windows-x64  TRIPLE x86_64-w64-mingw32  PROCESSOR AMD64
    COMPILER x86_64-w64-mingw32-g++-win32
    EMULATOR /usr/lib/wine/wine64  WINESERVER /usr/lib/wine/wineserver64
    CHECKS end_to_end documentation hardening packages  SHIPS zip)

# Every WebAssembly runtime runs the same instructions, so there is no least
# CPU to prove, and a module has no hardening of a native program to check
# (see the top CMakeLists.txt).  Node.js is the WASI runtime Debian has.
stripsum_target(wasi
    PRESET release-wasi  TRIPLE wasm32-wasi  PROCESSOR wasm32  LINKER -fuse-ld=lld
    EMULATOR node ${CMAKE_CURRENT_LIST_DIR}/../packaging/wasi-run.mjs
    CHECKS end_to_end documentation packages web  SHIPS tarball page)

# stripsum_describe_target(NAME) sets STRIPSUM_TARGET_<COLUMN> to each cell
# of the row of NAME, and besides:
#   STRIPSUM_TARGET_PRESET     release, on a machine of the target's CPU
#   STRIPSUM_TARGET_FOLDER     the folder of build/ its preset builds in:
#                              release, or release-NAME
#   STRIPSUM_TARGET_PROCESSOR  for a Debian CPU, its GNU name, from
#                              dpkg-architecture
#   STRIPSUM_TARGET_SHIPS      with rpm, where it has an RPM architecture
function(stripsum_describe_target name)
    if(NOT name IN_LIST STRIPSUM_TARGETS)
        message(FATAL_ERROR "No row for the target '${name}' in targets.cmake; known: ${STRIPSUM_TARGETS}")
    endif()
    foreach(column IN LISTS stripsum_target_columns)
        set(STRIPSUM_TARGET_${column} "${stripsum_target_${name}_${column}}")
    endforeach()
    set(STRIPSUM_TARGET_FOLDER release-${name})
    if(STRIPSUM_TARGET_DEBIAN)
        execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE host OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
        if(name STREQUAL host)
            set(STRIPSUM_TARGET_PRESET release)
            set(STRIPSUM_TARGET_FOLDER release)
        endif()
        find_program(STRIPSUM_DPKG_ARCHITECTURE dpkg-architecture REQUIRED)
        execute_process(COMMAND ${STRIPSUM_DPKG_ARCHITECTURE} --host-arch ${name} --query DEB_HOST_GNU_CPU
            OUTPUT_VARIABLE STRIPSUM_TARGET_PROCESSOR OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    if(STRIPSUM_TARGET_RPM)
        list(APPEND STRIPSUM_TARGET_SHIPS rpm)
    endif()
    foreach(column IN LISTS stripsum_target_columns ITEMS FOLDER)
        set(STRIPSUM_TARGET_${column} "${STRIPSUM_TARGET_${column}}" PARENT_SCOPE)
    endforeach()
endfunction()

# Sets `variable` to an emulator's words with its program by its full path:
# tests start it without a shell.  Of qemu's CPU, a property that ends in ?
# is kept where this qemu knows it: asked to run /dev/null with it, qemu
# fails for the file, not for want of such a property.  (A path that does
# not exist will not do: qemu 7.2 gives up on it before it reads the CPU.)
function(stripsum_find_emulator variable)
    if(ARGN)
        list(POP_FRONT ARGN program)
        find_program(STRIPSUM_EMULATOR_${program} ${program} REQUIRED)
        set(words)
        foreach(word IN LISTS ARGN)
            if(word MATCHES "\\?")
                string(REPLACE "," ";" properties "${word}")
                set(kept)
                foreach(property IN LISTS properties)
                    if(property MATCHES "^(.*)\\?$")
                        set(property ${CMAKE_MATCH_1})
                        string(JOIN "," tried ${kept} ${property})
                        execute_process(COMMAND ${STRIPSUM_EMULATOR_${program}} -cpu ${tried} /dev/null
                            OUTPUT_VARIABLE said ERROR_VARIABLE said)
                        string(REGEX REPLACE "=.*" "" name "${property}")
                        if(said MATCHES "Property '[^']*\\.${name}' not found")
                            message(STATUS "${program} has no ${property}: it runs the programs without it")
                            continue()
                        endif()
                    endif()
                    list(APPEND kept ${property})
                endforeach()
                string(JOIN "," word ${kept})
            endif()
            list(APPEND words ${word})
        endforeach()
        set(${variable} ${STRIPSUM_EMULATOR_${program}} ${words} PARENT_SCOPE)
    endif()
endfunction()
