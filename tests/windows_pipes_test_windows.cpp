// The Windows programs on pipes that Windows makes itself: the end-to-end
// tests hand a program POSIX pipes through Wine, which end in a read of no
// bytes, while a Windows pipe ends in ERROR_BROKEN_PIPE, and a write to one
// whose reader is gone fails with ERROR_NO_DATA.  This program, built for
// Windows and run under Wine beside the programs, starts each of them with
// standard input, output and error on pipes from CreatePipe.
//
//   windows_pipes_test STRIPSUM STRIPSUM_2
//
// Exits 0 when every case gives the expected output, message and status.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <windows.h>

#include "tests/expected_areas.hpp"
#include "tests/expected_messages.hpp"

namespace {

struct outcome {
    std::string output;
    std::string error;
    DWORD status = 0;
};

// A handle that closes itself.
class handle {
public:
    handle() = default;
    explicit handle(HANDLE value) : value_{value} {}
    ~handle() { reset(); }
    handle(const handle&) = delete;
    handle& operator=(const handle&) = delete;

    [[nodiscard]] HANDLE get() const { return value_; }
    HANDLE* put()
    {
        reset();
        return &value_;
    }
    void reset()
    {
        if (value_ != nullptr)
            ::CloseHandle(value_);
        value_ = nullptr;
    }

private:
    HANDLE value_ = nullptr;
};

// A pipe whose `child_end` the child inherits and whose other end stays here.
struct pipe {
    handle read_end;
    handle write_end;

    explicit pipe(bool child_reads)
    {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        if (::CreatePipe(read_end.put(), write_end.put(), &inheritable, 0) == FALSE)
            static_cast<void>(std::fprintf(stderr, "CreatePipe failed: %lu\n", ::GetLastError()));
        // Only the child's end is inherited, or the child would keep its own pipe open.
        ::SetHandleInformation(child_reads ? write_end.get() : read_end.get(), HANDLE_FLAG_INHERIT, 0);
    }
};

std::string read_all(HANDLE from)
{
    std::string text;
    char buffer[256];
    DWORD count = 0;
    while (::ReadFile(from, buffer, sizeof buffer, &count, nullptr) != FALSE && count > 0)
        text.append(buffer, count);
    return text;
}

// Runs `program` with `input` on a Windows pipe that is closed after it;
// with `reader_gone`, standard output's reader is gone before the child starts.
outcome run(const char* program, std::string_view input, bool reader_gone = false)
{
    pipe in{true};
    pipe out{false};
    pipe err{false};
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = in.read_end.get();
    start.hStdOutput = out.write_end.get();
    start.hStdError = err.write_end.get();
    std::string command_line = std::string{"\""} + program + "\"";
    PROCESS_INFORMATION started{};
    outcome result;
    if (reader_gone)
        out.read_end.reset();
    if (::CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &started)
        == FALSE) {
        result.error = "CreateProcess failed: " + std::to_string(::GetLastError());
        result.status = ~DWORD{0};
        return result;
    }
    handle process{started.hProcess};
    handle thread{started.hThread};
    // The child holds its own ends now.
    in.read_end.reset();
    out.write_end.reset();
    err.write_end.reset();
    DWORD written = 0;
    ::WriteFile(in.write_end.get(), input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
    in.write_end.reset();
    if (!reader_gone)
        result.output = read_all(out.read_end.get());
    result.error = read_all(err.read_end.get());
    ::WaitForSingleObject(process.get(), INFINITE);
    ::GetExitCodeProcess(process.get(), &result.status);
    return result;
}

int failures = 0;

// The system's words for an error, as a program should report it.
std::string words_for(DWORD error)
{
    char words[256];
    const DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                          MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), words, sizeof words, nullptr);
    std::string text{words, length};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

void expect(const char* program, std::string_view input, const outcome& expected, bool reader_gone = false)
{
    const outcome actual = run(program, input, reader_gone);
    if (actual.output == expected.output && actual.error == expected.error && actual.status == expected.status)
        return;
    ++failures;
    std::printf("%s < \"%.*s\"%s:\n  expected output \"%s\", error \"%s\", status %lu\n"
                "  actual   output \"%s\", error \"%s\", status %lu\n",
                program, static_cast<int>(input.size()), input.data(), reader_gone ? " (output's reader gone)" : "",
                expected.output.c_str(), expected.error.c_str(), expected.status, actual.output.c_str(),
                actual.error.c_str(), actual.status);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        static_cast<void>(std::fprintf(stderr, "usage: windows_pipes_test STRIPSUM STRIPSUM_2\n"));
        return 2;
    }
    const char* stripsum = argv[1];
    const char* stripsum_2 = argv[2];
    // The number ends with the input, so only the end of the pipe ends it.
    expect(stripsum, "7", {expected_areas::loop_printed(7), "", 0});
    const std::int32_t wide = -expected_areas::right_bound;
    expect(stripsum_2, std::to_string(wide), {expected_areas::formula_printed(wide), "", 0});
    expect(stripsum, "  \r\n", {"", expected_messages::stripsum_says(console::messages::missing), 1});
    // ERROR_NO_DATA, in the words of the system it runs on: Windows' "The
    // pipe is being closed.", Wine's "Pipe closed.".
    expect(stripsum, "7",
           {"", expected_messages::stripsum_says(console::messages::unwritable, words_for(ERROR_NO_DATA)), 1}, true);
    if (failures == 0)
        std::printf("the programs on Windows pipes: as expected\n");
    return failures == 0 ? 0 : 1;
}
