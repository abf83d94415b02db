// The built programs, run through real pipes and files: exact bytes on
// standard output, nothing on standard error, and the exit status.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/descriptor.hpp"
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

constexpr std::int32_t bound = expected_areas::right_bound;
constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

// Paths of the programs under test, given by the build.
const process::command stripsum = under_test::program("STRIPSUM");
const process::command stripsum_2 = under_test::program("STRIPSUM_2");

process::outcome run_with_input(const process::command& program, std::string input)
{
    process::invocation how;
    how.input = std::move(input);
    return process::run(program, how);
}

void expect_area(const process::outcome& ran, std::string_view area)
{
    EXPECT_EQ(ran.output, area);
    EXPECT_EQ(ran.error, "");
    EXPECT_TRUE(ran.exited_with(0)) << "wait status " << ran.wait_status;
}

void expect_failure(const process::outcome& ran, std::string_view diagnostic)
{
    EXPECT_EQ(ran.output, "");
    EXPECT_EQ(ran.error, diagnostic);
    EXPECT_TRUE(ran.exited_with(1)) << "wait status " << ran.wait_status;
}

// A temporary regular file holding `text`, open for reading and writing.
class scratch_file {
public:
    explicit scratch_file(std::string_view text = "")
    {
        std::string path = testing::TempDir() + "stripsum-input-XXXXXX";
        descriptor_ = ::mkstemp(path.data());
        EXPECT_GE(descriptor_, 0);
        ::unlink(path.c_str());
        EXPECT_EQ(::write(descriptor_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::lseek(descriptor_, 0, SEEK_SET);
    }
    ~scratch_file() { ::close(descriptor_); }
    scratch_file(const scratch_file&) = delete;
    scratch_file& operator=(const scratch_file&) = delete;

    [[nodiscard]] int descriptor() const { return descriptor_; }

    // What the file holds.
    [[nodiscard]] std::string contents() const
    {
        ::lseek(descriptor_, 0, SEEK_SET);
        return rest();
    }

    // Whatever a program reading it left unread.
    [[nodiscard]] std::string rest() const
    {
        std::string text;
        char c = 0;
        while (::read(descriptor_, &c, 1) == 1)
            text.push_back(c);
        return text;
    }

private:
    int descriptor_ = -1;
};

TEST(EndToEnd, ReadsAndWrites)
{
    struct program_input_output {
        const process::command& program;
        std::string input;
        std::string output;
    };
    const program_input_output cases[] = {
        {stripsum, std::to_string(bound), loop_printed(bound)},
        {stripsum, "1", loop_printed(1)},
        {stripsum, "7", loop_printed(7)},
        {stripsum, std::to_string(bound - 1), loop_printed(bound - 1)},
        {stripsum, "2147483647", loop_printed(int_max)},
        {stripsum, "\t \n\n\n   7\n", loop_printed(7)},
        {stripsum, "+10", loop_printed(10)},
        {stripsum, "10 1", loop_printed(10)},
        {stripsum, "10abc", loop_printed(10)},
        {stripsum, "0000000000000000000000010\n", loop_printed(10)},
        {stripsum_2, "7", formula_printed(7)},
        {stripsum_2, std::to_string(bound - 1), formula_printed(bound - 1)},
        {stripsum_2, "2147483647", formula_printed(int_max)},
        {stripsum_2, "-1", formula_printed(-1)},
        {stripsum_2, std::to_string(-bound), formula_printed(-bound)},
        {stripsum_2, std::to_string(-bound - 1), formula_printed(-bound - 1)},
        {stripsum_2, "-2147483648", formula_printed(int_min)},
        {stripsum_2, "\n\n  +10 20", formula_printed(10)},
    };
    for (const auto& [program, input, output] : cases) {
        SCOPED_TRACE(std::string{process::name(program)}.append(" < ").append(input));
        expect_area(run_with_input(program, input), output);
    }
}

TEST(EndToEnd, BothPrintTheSameOnEveryDivisorOfTheBound)
{
    for (const std::int32_t strip_width : expected_areas::divisors_of_the_bound()) {
        SCOPED_TRACE(strip_width);
        const std::string expected = loop_printed(strip_width);
        EXPECT_EQ(formula_printed(strip_width), expected);
        expect_area(run_with_input(stripsum, std::to_string(strip_width)), expected);
        expect_area(run_with_input(stripsum_2, std::to_string(strip_width)), expected);
    }
}

// The exercise's worked values, typed here and nowhere else: the reference
// and both programs must give each of them.
TEST(EndToEnd, TheWorkedExamples)
{
    struct worked {
        std::int32_t strip_width;
        std::string_view stripsum;  // empty where stripsum refuses the width
        std::string_view stripsum_2;
    };
    constexpr worked cases[] = {
        {1, "71820100", "71820100"},   {2, "71640400", "71640400"},   {3, "71460900", "71460900"},
        {4, "71281600", "71281600"},   {5, "71102500", "71102500"},   {6, "70923600", "70923600"},
        {8, "70566400", "70566400"},   {10, "70210000", "70210000"},  {12, "69854400", "69854400"},
        {15, "69322500", "69322500"},  {20, "68440000", "68440000"},  {24, "67737600", "67737600"},
        {25, "67562500", "67562500"},  {30, "66690000", "66690000"},  {40, "64960000", "64960000"},
        {50, "63250000", "63250000"},  {60, "61560000", "61560000"},  {75, "59062500", "59062500"},
        {100, "55000000", "55000000"}, {120, "51840000", "51840000"}, {150, "47250000", "47250000"},
        {200, "40000000", "40000000"}, {300, "27000000", "27000000"}, {600, "0", "0"},
        {7, "71458905", "68980730"},   {599, "214921799", "0"},       {-1, "", "72180100"},
        {-600, "", "216000000"},
    };
    for (const auto& [strip_width, loop, formula] : cases) {
        SCOPED_TRACE(strip_width);
        const std::string input = std::to_string(strip_width);
        if (!loop.empty()) {
            EXPECT_EQ(loop_printed(strip_width), loop) << "the reference";
            expect_area(run_with_input(stripsum, input), loop);
        }
        EXPECT_EQ(formula_printed(strip_width), formula) << "the reference";
        expect_area(run_with_input(stripsum_2, input), formula);
    }
}

struct input_diagnostic {
    std::string input;
    std::string diagnostic;
};

TEST(EndToEnd, StripsumRejectsWhatHoldsNoAcceptedWidth)
{
    const input_diagnostic cases[] = {
        {"", stripsum_says(messages::missing)},
        {" \n\t\n", stripsum_says(messages::missing)},
        {"-", stripsum_says(messages::missing)},
        {"- 5", stripsum_says(messages::malformed)},
        {"ten", stripsum_says(messages::malformed)},
        // Ctrl-Z, which Windows' text mode would take for the end of the input
        {"\x1a"
         "7",
         stripsum_says(messages::malformed)},
        {"2147483648", stripsum_says(messages::out_of_range)},
        {std::string(100000, '0') + "99999999999", stripsum_says(messages::out_of_range)},
        {"0", stripsum_says(messages::not_allowed, "0")},
        {"-5", stripsum_says(messages::not_allowed, "-5")},
        {"-2147483648", stripsum_says(messages::not_allowed, "-2147483648")},
    };
    for (const auto& [input, diagnostic] : cases) {
        SCOPED_TRACE(input.substr(0, 40));
        expect_failure(run_with_input(stripsum, input), diagnostic);
    }
}

TEST(EndToEnd, Stripsum2RejectsWhatHoldsNoAcceptedWidth)
{
    const input_diagnostic cases[] = {
        {"", stripsum_2_says(messages::missing)},           {"+", stripsum_2_says(messages::missing)},
        {"x", stripsum_2_says(messages::malformed)},        {"-2147483649", stripsum_2_says(messages::out_of_range)},
        {"0", stripsum_2_says(messages::not_allowed, "0")}, {"-0", stripsum_2_says(messages::not_allowed, "0")},
    };
    for (const auto& [input, diagnostic] : cases) {
        SCOPED_TRACE(input);
        expect_failure(run_with_input(stripsum_2, input), diagnostic);
    }
}

TEST(EndToEnd, InputNeverReachesTheTerminal)
{
    const auto ran = run_with_input(stripsum, "\x1b]0;owned\x07\x1b[2J");
    EXPECT_TRUE(ran.exited_with(1));
    EXPECT_EQ(ran.error.find('\x1b'), std::string::npos) << ran.error;
    EXPECT_EQ(ran.error.find("owned"), std::string::npos) << ran.error;
}

TEST(EndToEnd, ArgumentsAndEnvironmentChangeNothing)
{
    process::invocation how;
    how.input = "7";
    how.arguments = {"--help", "-h", std::to_string(bound)};
    how.environment = {"POSIXLY_CORRECT=1", "STRIPSUM=" + std::to_string(bound), "PATH=/nonexistent"};
    expect_area(process::run(stripsum, how), loop_printed(7));
    expect_area(process::run(stripsum_2, how), formula_printed(7));

    how.input = "seven";
    expect_failure(process::run(stripsum, how), stripsum_says(messages::malformed));
}

// The programs never set a locale, so the system's words in a message are
// the "C" locale's whatever the environment asks for.  A German locale is
// built for the test, and cat, which does set its locale from the
// environment, shows that the same environment changes the words of a
// program that lets it.  Only glibc can read such a locale, so the build
// runs this test only for programs built on glibc.
TEST(EndToEnd, TheSystemsWordsStayInTheCLocale)
{
    const testing_support::scratch_folder scratch{"stripsum-locales"};
    const std::filesystem::path& locales = scratch.path();
    process::invocation build_locale;
    build_locale.arguments = {"-i", "de_DE", "-f", "UTF-8", "-c", (locales / "de_DE.UTF-8").string()};
    const auto built = process::run("/usr/bin/localedef", build_locale);
    ASSERT_TRUE(built.exited_with(0)) << "localedef could not build de_DE.UTF-8 (apt-get install locales): "
                                      << built.output << built.error;

    const testing_support::descriptor directory{".", O_RDONLY | O_DIRECTORY};
    ASSERT_GE(directory.number(), 0);
    process::invocation how;
    how.environment = {"LOCPATH=" + locales.string(), "LC_ALL=de_DE.UTF-8"};
    how.input_stream = process::stream::from(directory.number());

    const auto translated = process::run("/bin/cat", how);
    ASSERT_NE(translated.error.find(": Ist ein Verzeichnis\n"), std::string::npos)
        << "the locale does not change the system's words: " << translated.error;

    expect_failure(process::run(stripsum, how), stripsum_says(messages::unreadable, "Is a directory"));
    expect_failure(process::run(stripsum_2, how), stripsum_2_says(messages::unreadable, "Is a directory"));
}

// Far more than one read's worth of blanks or zeros, crossing many refills.
TEST(EndToEnd, LongLeadingBlanksAndZerosThroughAPipe)
{
    for (const char filler : {' ', '\n', '0'}) {
        SCOPED_TRACE(static_cast<int>(filler));
        expect_area(run_with_input(stripsum, std::string(3 << 20, filler) + "7 and more"), loop_printed(7));
    }
}

// The number is complete at the first byte after it; the program must not
// wait for the writer to close the pipe.
TEST(EndToEnd, AnswersWithoutWaitingForEndOfInput)
{
    process::invocation how;
    how.input = "10\n";
    how.keep_input_open = true;
    expect_area(process::run(stripsum, how), loop_printed(10));
    expect_area(process::run(stripsum_2, how), formula_printed(10));
}

// On a regular file what follows the number is left for the next reader,
// as in { stripsum; cat; } < file, also when the number is too large.
TEST(EndToEnd, LeavesTheRestOfAFileUnread)
{
    struct input_rest {
        std::string input;
        std::string_view rest;
        bool read;
    };
    const input_rest cases[] = {
        {"10 20", " 20", true},
        {"10\r\n20", "\r\n20", true},  // Windows' text mode would read CR LF as one byte
        {std::string(200000, ' ') + "10 20", " 20", true},
        {"99999999999 20", " 20", false},
        {"-" + std::string(200000, '9') + "\n20", "\n20", false},
    };
    for (const auto& [input, rest, read] : cases) {
        SCOPED_TRACE(input.substr(0, 20));
        const scratch_file file{input};
        process::invocation how;
        how.input_stream = process::stream::from(file.descriptor());
        const auto ran = process::run(stripsum, how);
        if (read)
            expect_area(ran, loop_printed(10));
        else
            expect_failure(ran, stripsum_says(messages::out_of_range));
        EXPECT_EQ(file.rest(), rest);
    }
}

TEST(EndToEnd, UnreadableInput)
{
    const testing_support::descriptor directory{".", O_RDONLY | O_DIRECTORY};
    const testing_support::descriptor write_only{"/dev/null", O_WRONLY};
    ASSERT_GE(directory.number(), 0);
    ASSERT_GE(write_only.number(), 0);
    // The system's words for the error: POSIX's; those Windows' own
    // FormatMessage gives under Wine for the error Wine reports (on Windows
    // itself a missing or write-only handle is ERROR_INVALID_HANDLE or
    // ERROR_ACCESS_DENIED, in Windows' longer words); or wasi-libc's for the
    // error Node.js's WASI reports, which for a closed input is none: it
    // reads /dev/null in its place.
    struct input_diagnostic_stream {
        process::stream input;
        std::string_view posix_words;
        std::string_view wine_words;
        std::string_view wasi_words;
    };
    const input_diagnostic_stream cases[] = {
        {process::stream::closed(), "Bad file descriptor", "Invalid function.", ""},
        {process::stream::from(directory.number()), "Is a directory", "Invalid function.", "Bad file descriptor"},
        {process::stream::from(write_only.number()), "Bad file descriptor", "Invalid handle.", "Bad file descriptor"},
    };
    for (const auto& [input, posix_words, wine_words, wasi_words] : cases) {
        std::string_view words = posix_words;
        if (under_test::on_windows())
            words = wine_words;
        else if (under_test::on_wasi())
            words = wasi_words;
        SCOPED_TRACE(posix_words);
        const std::string diagnostic =
            words.empty() ? stripsum_says(messages::missing) : stripsum_says(messages::unreadable, words);
        process::invocation how;
        how.input_stream = input;
        expect_failure(process::run(stripsum, how), diagnostic);
    }
}

TEST(EndToEnd, AResultThatCannotBeWrittenIsAFailure)
{
    const testing_support::descriptor full{"/dev/full", O_WRONLY};
    ASSERT_GE(full.number(), 0);
    // Windows' FormatMessage words, as Wine gives them, for ERROR_DISK_FULL
    // and ERROR_INVALID_HANDLE.
    const bool windows = under_test::on_windows();
    const std::string full_words = windows ? "Disk full." : "No space left on device";
    const std::string closed_words = windows ? "Invalid handle." : "Bad file descriptor";
    process::invocation how;
    how.input = "7";
    how.output_stream = process::stream::from(full.number());
    expect_failure(process::run(stripsum, how), stripsum_says(messages::unwritable, full_words));
    expect_failure(process::run(stripsum_2, how), stripsum_2_says(messages::unwritable, full_words));

    how.output_stream = process::stream::closed();
    if (under_test::on_wasi()) {
        // Node.js writes it to the /dev/null it put in the stream's place.
        expect_area(process::run(stripsum, how), "");
        return;
    }
    expect_failure(process::run(stripsum, how), stripsum_says(messages::unwritable, closed_words));
}

TEST(EndToEnd, APipeWithNoReader)
{
    process::invocation how;
    how.input = "7";
    how.output_reader_gone = true;

    // Windows has no SIGPIPE: the write fails, under Wine with
    // ERROR_PIPE_NOT_CONNECTED, in Wine's words (on Windows with
    // ERROR_NO_DATA, "The pipe is being closed.").
    if (under_test::on_windows()) {
        expect_failure(process::run(stripsum, how), stripsum_says(messages::unwritable, "Pipe not connected."));
        return;
    }
    how.ignored_signals = {SIGPIPE};
    expect_failure(process::run(stripsum, how), stripsum_says(messages::unwritable, "Broken pipe"));

    // With the default action the program dies like any other filter would;
    // WASI has no signals, and Node.js ignores SIGPIPE, so the write fails.
    how.ignored_signals = {};
    const auto ran = process::run(stripsum, how);
    if (under_test::on_wasi()) {
        expect_failure(ran, stripsum_says(messages::unwritable, "Broken pipe"));
        return;
    }
    EXPECT_TRUE(ran.killed_by(SIGPIPE)) << "wait status " << ran.wait_status;
    EXPECT_EQ(ran.error, "");
}

// A file size limit lets the first write through only in part; the next
// raises SIGXFSZ, which kills the program at its default action and is
// otherwise a write error (always under Node.js, which ignores it).  Either
// way the part written stays.
TEST(EndToEnd, AWriteCutShortByAFileSizeLimit)
{
    for (const bool ignored : {true, false}) {
        SCOPED_TRACE(ignored ? "SIGXFSZ ignored" : "SIGXFSZ at its default");
        const scratch_file output;
        process::invocation how;
        how.input = "7";
        how.output_stream = process::stream::from(output.descriptor());
        how.file_size_limit = 3;
        if (ignored)
            how.ignored_signals = {SIGXFSZ};
        const auto ran = process::run(stripsum, how);
        EXPECT_EQ(output.contents(), loop_printed(7).substr(0, 3));
        if (ignored || under_test::on_wasi()) {
            EXPECT_EQ(ran.error, stripsum_says(messages::unwritable, "File too large"));
            EXPECT_TRUE(ran.exited_with(1)) << "wait status " << ran.wait_status;
        } else {
            EXPECT_EQ(ran.error, "");
            EXPECT_TRUE(ran.killed_by(SIGXFSZ)) << "wait status " << ran.wait_status;
        }
    }
}

TEST(EndToEnd, NowhereToWriteAtAll)
{
    process::invocation how;
    how.input = "7";
    how.output_stream = process::stream::closed();
    how.error_stream = process::stream::closed();
    EXPECT_TRUE(process::run(stripsum, how).exited_with(1));
    EXPECT_TRUE(process::run(stripsum_2, how).exited_with(1));
}

// The programs run on the least CPU their build is for, and only there: an
// instruction of the next CPU up, run the way the programs are, must raise
// the signal that CPU raises for it.  Were the emulator's model too
// generous, or the programs run without the emulator on a machine that runs
// foreign programs by itself, code needing a newer CPU would pass unseen.
TEST(LeastCpu, AnInstructionOfTheNextCpuUpIsRefused)
{
    const process::command probe = under_test::program("STRIPSUM_NEWER_CPU_PROBE");
    const std::string signal_name = under_test::variable("STRIPSUM_NEWER_CPU_SIGNAL");
    ASSERT_FALSE(probe.empty()) << "no STRIPSUM_NEWER_CPU_PROBE given";
    ASSERT_TRUE(signal_name == "ILL" || signal_name == "FPE") << "STRIPSUM_NEWER_CPU_SIGNAL is '" << signal_name << "'";
    const auto ran = process::run(probe, {});
    EXPECT_TRUE(ran.killed_by(signal_name == "ILL" ? SIGILL : SIGFPE))
        << process::name(probe) << " was not killed by SIG" << signal_name << ": wait status " << ran.wait_status
        << ", " << ran.error;
}

// With SIGCHLD ignored the kernel reaps the child itself and its status is
// lost.  The runner must fail the test then, not report a clean exit.  The
// child is a host program: this is a test of the runner, and an emulator
// (Wine, which manages processes of its own) would test itself instead.
process::outcome run_a_child_whose_status_is_lost()
{
    process::invocation how;
    how.arguments = {"printed"};
    return process::run("/bin/echo", how);
}

TEST(ProcessRunner, AStatusNeverCollectedIsNoExit)
{
    static process::outcome ran;
    const auto previous = std::signal(SIGCHLD, SIG_IGN);
    EXPECT_NONFATAL_FAILURE(ran = run_a_child_whose_status_is_lost(), "waitpid: No child processes");
    static_cast<void>(std::signal(SIGCHLD, previous));
    EXPECT_EQ(ran.output, "printed\n");
    EXPECT_FALSE(ran.exited_with(0));
    EXPECT_FALSE(ran.killed_by(SIGKILL));
}

// A child that stops reading its input must not hold the runner past the
// time limit, however much input is still to be written.
process::outcome run_a_child_that_never_reads()
{
    process::invocation how;
    how.arguments = {"60"};
    how.input = std::string(std::size_t{4} << 20, ' ');  // far more than a pipe holds
    how.time_limit = std::chrono::milliseconds{300};
    return process::run("/bin/sleep", how);
}

TEST(ProcessRunner, AChildThatStopsReadingIsStoppedAtTheLimit)
{
    static process::outcome ran;
    EXPECT_NONFATAL_FAILURE(ran = run_a_child_that_never_reads(), "still running after 300 ms");
    EXPECT_TRUE(ran.killed_by(SIGKILL)) << "wait status " << ran.wait_status;
}

}  // namespace
