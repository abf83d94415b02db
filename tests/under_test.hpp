// The programs under test, as the build names them in the environment, so
// that one host test program can run the programs built for any CPU:
//
//   STRIPSUM, STRIPSUM_2   the programs' paths
//   STRIPSUM_EMULATOR      what runs them on another system, its words
//                          separated by spaces as the shell separates them,
//                          a word that holds a space in single quotes
//                          (qemu-user and its options, wine64, or Node.js
//                          with the WASI launcher); unset natively
//   STRIPSUM_LIBC          the C library they are built on: musl, glibc,
//                          msvcrt or wasi-libc
//   STRIPSUM_SYSTEM        the system they run on, as CMake names it: Linux,
//                          Windows, or WASI for WebAssembly
//   STRACE                 strace's path, for the fault-injection test
//   STRIPSUM_NEWER_CPU_PROBE  a program that runs one instruction the least
//                          CPU lacks, and STRIPSUM_NEWER_CPU_SIGNAL the signal
//                          (ILL or FPE) that CPU raises for it
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/process.hpp"

namespace under_test {

inline std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string{value};
}

// The emulator's words, if any, then the program named by `name`.  Empty when
// the variable is not set, which process::run reports as a failure.
inline process::command program(const char* name)
{
    const std::string path = variable(name);
    if (path.empty())
        return {};
    process::command words;
    // Blanks end a word, but for those between single quotes, which go.
    std::string word;
    bool quoted = false;
    bool in_word = false;
    for (const char c : variable("STRIPSUM_EMULATOR")) {
        if (c == '\'') {
            quoted = !quoted;
            in_word = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (in_word)
                words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word)
        words.push_back(word);
    words.push_back(path);
    return words;
}

inline bool on_musl()
{
    return variable("STRIPSUM_LIBC") == "musl";
}

inline bool on_windows()
{
    return variable("STRIPSUM_SYSTEM") == "Windows";
}

// WebAssembly modules, run by Node.js's WASI: the streams are Node.js's,
// which ignores SIGPIPE and SIGXFSZ and puts /dev/null in place of a closed
// standard stream before the program starts.
inline bool on_wasi()
{
    return variable("STRIPSUM_SYSTEM") == "WASI";
}

}  // namespace under_test
