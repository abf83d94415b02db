#include "tests/process.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/personality.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include <gtest/gtest.h>

namespace process {

namespace {

using clock = std::chrono::steady_clock;

struct pipe_ends {
    int read = -1;
    int write = -1;
};

pipe_ends make_pipe()
{
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0)
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return {ends[0], ends[1]};
}

void close_if_open(int& descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

// In the child, between fork and exec: only async-signal-safe calls.
void wire(const stream& how, int pipe_end, int target)
{
    switch (how.how) {
    case stream::kind::pipe:
        ::dup2(pipe_end, target);
        break;
    case stream::kind::descriptor:
        ::dup2(how.descriptor, target);
        break;
    case stream::kind::closed:
        ::close(target);
        break;
    }
}

// Milliseconds left until `deadline`, as poll takes them.
int milliseconds_until(clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Collects the child's status, killing it if it runs past the deadline.
// Leaves `wait_status` untouched, and fails the test, if there is no status
// to collect.
void wait_bounded(const std::string& program, pid_t child, clock::time_point deadline, std::chrono::milliseconds limit,
                  int& wait_status)
{
    constexpr timespec pause{0, 1'000'000};
    int options = WNOHANG;
    for (;;) {
        int status = 0;
        const pid_t waited = ::waitpid(child, &status, options);
        if (waited == child) {
            wait_status = status;
            return;
        }
        if (waited < 0 && errno != EINTR) {
            ADD_FAILURE() << "waitpid: " << std::strerror(errno);
            return;
        }
        if (options == WNOHANG && clock::now() >= deadline) {
            ADD_FAILURE() << program << " still running after " << limit.count() << " ms";
            ::kill(child, SIGKILL);
            options = 0;
        } else if (options == WNOHANG) {
            ::nanosleep(&pause, nullptr);
        }
    }
}

}  // namespace

bool outcome::exited_with(int status) const
{
    return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == status;
}

bool outcome::killed_by(int signal_number) const
{
    return WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal_number;
}

outcome run(const std::string& program, const invocation& how)
{
    return run(command{program}, how);
}

outcome run(const command& program, const invocation& how)
{
    if (program.empty()) {
        ADD_FAILURE() << "no program to run: the build names the programs under test in the environment";
        return {};
    }
    const std::string program_name = name(program);
    // The child may stop reading early; the parent must see EPIPE, not die.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));

    pipe_ends input = how.input_stream.how == stream::kind::pipe ? make_pipe() : pipe_ends{};
    pipe_ends output = how.output_stream.how == stream::kind::pipe ? make_pipe() : pipe_ends{};
    pipe_ends error = how.error_stream.how == stream::kind::pipe ? make_pipe() : pipe_ends{};
    if (how.output_reader_gone)
        close_if_open(output.read);

    std::vector<char*> argv;
    for (const auto& word : program)
        argv.push_back(const_cast<char*>(word.c_str()));
    for (const auto& argument : how.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(how.environment.size() + 1);
    for (const auto& variable : how.environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        for (int* descriptor : {&input.read, &input.write, &output.read, &output.write, &error.read, &error.write})
            close_if_open(*descriptor);
        return {};
    }
    if (child == 0) {
        wire(how.input_stream, input.read, STDIN_FILENO);
        wire(how.output_stream, output.write, STDOUT_FILENO);
        wire(how.error_stream, error.write, STDERR_FILENO);
        // Leave the child only the three standard descriptors it was given.
        for (int descriptor = STDERR_FILENO + 1; descriptor < 1024; ++descriptor)
            ::close(descriptor);
        static_cast<void>(::signal(SIGPIPE, SIG_DFL));  // the runner's own choice is not the child's
        for (const int signal_number : how.ignored_signals)
            static_cast<void>(::signal(signal_number, SIG_IGN));
        if (how.file_size_limit) {
            const rlimit limit{*how.file_size_limit, *how.file_size_limit};
            static_cast<void>(::setrlimit(RLIMIT_FSIZE, &limit));
        }
        if (how.fixed_addresses)
            static_cast<void>(::personality(ADDR_NO_RANDOMIZE));
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    close_if_open(input.read);
    close_if_open(output.write);
    close_if_open(error.write);
    const clock::time_point deadline = clock::now() + how.time_limit;

    outcome result;
    std::size_t written = 0;
    if (input.write >= 0 && how.input.empty() && !how.keep_input_open)
        close_if_open(input.write);
    // A child that stops reading must not hold the runner in a write: each
    // write takes only what the pipe has room for, and poll keeps the deadline.
    if (input.write >= 0)
        static_cast<void>(::fcntl(input.write, F_SETFL, ::fcntl(input.write, F_GETFL) | O_NONBLOCK));
    std::array<char, 65536> buffer;  // filled by read
    const std::array drained{std::pair{&output.read, &result.output}, std::pair{&error.read, &result.error}};
    // Feed the input and drain both outputs together, so that no pipe fills up and stalls.
    while (output.read >= 0 || error.read >= 0 || (input.write >= 0 && written < how.input.size())) {
        std::array<pollfd, 3> watched{{
            {output.read, POLLIN, 0},
            {error.read, POLLIN, 0},
            {written < how.input.size() ? input.write : -1, POLLOUT, 0},
        }};
        const int ready = ::poll(watched.data(), watched.size(), milliseconds_until(deadline));
        if (ready == 0)
            break;  // past the deadline: the wait below ends the child
        if (ready < 0)
            continue;
        for (std::size_t slot = 0; slot < drained.size(); ++slot) {
            if (watched[slot].revents == 0)
                continue;
            const auto [descriptor, text] = drained[slot];
            const ssize_t count = ::read(*descriptor, buffer.data(), buffer.size());
            if (count <= 0)
                close_if_open(*descriptor);
            else
                text->append(buffer.data(), static_cast<std::size_t>(count));
        }
        if (watched[2].revents != 0) {
            const ssize_t count = ::write(input.write, how.input.data() + written, how.input.size() - written);
            if (count >= 0)
                written += static_cast<std::size_t>(count);
            else if (errno != EAGAIN && errno != EINTR)
                written = how.input.size();  // the child has closed its input: fine
            if (written == how.input.size() && !how.keep_input_open)
                close_if_open(input.write);
        }
    }
    close_if_open(input.write);
    wait_bounded(program_name, child, deadline, how.time_limit, result.wait_status);
    close_if_open(output.read);
    close_if_open(error.read);
    return result;
}

}  // namespace process
