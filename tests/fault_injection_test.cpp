// Faults that real pipes and files do not produce on demand: a read or write
// interrupted by a signal, a read that fails, a close of standard output that
// fails.  strace injects them into real runs of the programs, one system call
// at a time, so the programs carry no test hooks of their own.
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/expected_areas.hpp"
#include "tests/expected_messages.hpp"
#include "tests/process.hpp"
#include "tests/scratch_folder.hpp"
#include "tests/under_test.hpp"

namespace {

using expected_areas::formula_printed;
using expected_areas::loop_printed;
using expected_messages::stripsum_2_says;
using expected_messages::stripsum_says;
namespace messages = console::messages;

const process::command stripsum = under_test::program("STRIPSUM");
const process::command stripsum_2 = under_test::program("STRIPSUM_2");
const std::string strace = under_test::variable("STRACE");

// The C library the programs are built on says EIO in its own words.
const std::string_view io_error = under_test::on_musl() ? "I/O error" : "Input/output error";

struct traced_run {
    process::outcome outcome;
    std::string log;  // strace's account of the calls traced
};

traced_run run_traced(const process::command& program, const std::string& input, const std::string& expression)
{
    const testing_support::scratch_folder scratch{"stripsum-strace"};
    const std::string log = (scratch.path() / "log").string();
    process::invocation how;
    how.arguments = {"-o", log, "-e", expression};
    how.arguments.insert(how.arguments.end(), program.begin(), program.end());
    how.input = input;
    // LeakSanitizer cannot work under ptrace; in a sanitizer build it would
    // fail every traced run.  The programs allocate nothing to leak.
    how.environment = {"ASAN_OPTIONS=detect_leaks=0"};
    // With a sanitizer's runtime the number of calls made before the
    // program's own depends on where memory lands.
    how.fixed_addresses = true;
    auto outcome = process::run(strace, how);
    std::stringstream text;
    text << std::ifstream{log}.rdbuf();
    return {std::move(outcome), text.str()};
}

// Whether `line` of strace's log is a call of `syscall` on `descriptor`.
bool is_call_on(std::string_view line, std::string_view syscall, int descriptor)
{
    const std::string call = std::string{syscall} + "(" + std::to_string(descriptor);
    return line.starts_with(call)
           && (line.substr(call.size()).starts_with(",") || line.substr(call.size()).starts_with(")"));
}

// strace's lines for the calls of `syscall` on `descriptor`.
std::vector<std::string> calls_on(const std::string& log, std::string_view syscall, int descriptor)
{
    std::vector<std::string> calls;
    std::istringstream lines{log};
    for (std::string line; std::getline(lines, line);) {
        if (is_call_on(line, syscall, descriptor))
            calls.push_back(line);
    }
    return calls;
}

// Which call of `syscall` (counting from 1, as strace's when= does) is the
// program's first on `descriptor`.  Found from a run without faults, since the
// dynamic loader and a sanitizer's runtime make calls of their own before it.
int first_call_on(const process::command& program, const std::string& input, std::string_view syscall, int descriptor)
{
    const auto traced = run_traced(program, input, "trace=" + std::string{syscall});
    EXPECT_TRUE(traced.outcome.exited_with(0)) << traced.outcome.error;
    std::istringstream lines{traced.log};
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(std::string{syscall} + "(")) {
            ++count;
            if (is_call_on(line, syscall, descriptor))
                return count;
        }
    }
    ADD_FAILURE() << process::name(program) << " made no " << syscall << " call on descriptor " << descriptor;
    return 0;
}

TEST(FaultInjection, TheProgramsAnswerEveryFault)
{
    // Under qemu-user each system call of the program is one of qemu's.  (Not
    // under Wine, whose own calls retry and translate before the program sees
    // anything: the build does not run this test for Windows.)
    ASSERT_FALSE(strace.empty()) << "no strace: apt-get install strace";
    const auto probe = run_traced(stripsum, "7", "trace=none").outcome;
    if (probe.error.find("Operation not permitted") != std::string::npos)
        GTEST_SKIP() << "strace cannot trace here (ptrace is not permitted): " << probe.error;
    ASSERT_TRUE(probe.exited_with(0)) << probe.error;

    struct fault_case {
        const process::command& program;
        std::string_view syscall;  // a read is of standard input, a write or close of standard output
        std::string_view fault;    // what strace's inject= puts in place of the call
        std::string output;
        std::string error;
        int status;
    };
    const fault_case cases[] = {
        // A call interrupted before it did anything is made again.
        {stripsum, "read", "error=EINTR", loop_printed(7), "", 0},
        {stripsum_2, "write", "error=EINTR", formula_printed(7), "", 0},
        // On Linux an interrupted close has closed the descriptor all the same
        // (musl's close already reports it as done; glibc's does not).
        {stripsum, "close", "error=EINTR", loop_printed(7), "", 0},
        {stripsum, "read", "error=EIO", "", stripsum_says(messages::unreadable, io_error), 1},
        {stripsum_2, "write", "error=EIO", "", stripsum_2_says(messages::unwritable, io_error), 1},
        // The area is out, but whether it reached its place is not known.
        {stripsum, "close", "error=EIO", loop_printed(7), stripsum_says(messages::unwritable, io_error), 1},
    };
    for (const auto& [program, syscall, fault, output, error, status] : cases) {
        const int descriptor = syscall == "read" ? STDIN_FILENO : STDOUT_FILENO;
        const int when = first_call_on(program, "7", syscall, descriptor);
        std::string inject = "inject=";
        inject.append(syscall).append(":").append(fault).append(":when=").append(std::to_string(when));
        SCOPED_TRACE(testing::Message() << process::name(program) << " under " << inject);
        const auto [ran, log] = run_traced(program, "7", inject);
        const auto calls = calls_on(log, syscall, descriptor);
        const bool hit =
            std::ranges::any_of(calls, [](const std::string& call) { return call.ends_with("(INJECTED)"); });
        EXPECT_TRUE(hit) << "the fault did not land on descriptor " << descriptor << ":\n" << log;
        // strace's injected fault leaves the descriptor open, so a second close
        // would succeed here; on Linux the first has closed it, and a second
        // could fail a good run or close a descriptor opened meanwhile.
        EXPECT_LE(calls_on(log, "close", STDOUT_FILENO).size(), 1U) << "standard output closed twice:\n" << log;
        EXPECT_EQ(ran.output, output);
        EXPECT_EQ(ran.error, error);
        EXPECT_TRUE(ran.exited_with(status)) << "wait status " << ran.wait_status;
    }
}

}  // namespace
