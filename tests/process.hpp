// Runs a built program the way a shell would, with its standard streams
// wired to pipes, files or nothing at all, and collects what it did.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace process {

// A program and the words before its own arguments: just its path, or an
// emulator that runs it and the emulator's options.
using command = std::vector<std::string>;

// Where a standard stream of the child goes.
struct stream {
    enum class kind : std::uint8_t { pipe, descriptor, closed };
    kind how = kind::pipe;
    int descriptor = -1;  // with kind::descriptor: the parent's descriptor to hand over

    static stream from(int descriptor) { return {kind::descriptor, descriptor}; }
    static stream closed() { return {kind::closed, -1}; }
};

struct invocation {
    std::vector<std::string> arguments;            // after the program's name
    std::vector<std::string> environment;          // the child's whole environment
    std::string input;                             // written to standard input when it is a pipe
    bool keep_input_open = false;                  // leave the input pipe open until the child ends
    bool output_reader_gone = false;               // the output pipe's read end is closed before the child starts
    std::vector<int> ignored_signals;              // all others are at their default action
    std::optional<rlim_t> file_size_limit;         // bytes the child may write to a file
    bool fixed_addresses = false;                  // no address-space randomization: runs repeat call for call
    std::chrono::milliseconds time_limit{30'000};  // after this the child is killed and the test fails
    stream input_stream;
    stream output_stream;
    stream error_stream;
};

struct outcome {
    // Reads as neither an exit nor a signal, so that a status the runner never
    // collected cannot pass for one.
    static constexpr int not_collected = -1;

    std::string output;  // what it wrote to a standard output pipe
    std::string error;   // what it wrote to a standard error pipe
    int wait_status = not_collected;

    [[nodiscard]] bool exited_with(int status) const;
    [[nodiscard]] bool killed_by(int signal_number) const;
};

// The program a command runs, to name it in messages.
inline std::string name(const command& program)
{
    return program.empty() ? std::string{"(no program)"} : program.back();
}

// Runs `program` (the last word of the command) to its end.  Fails the calling test, and kills the child,
// if it is still running after the time limit, which is generous: it catches
// a hang, not a slow run.
outcome run(const command& program, const invocation& how);
outcome run(const std::string& program, const invocation& how);

}  // namespace process
