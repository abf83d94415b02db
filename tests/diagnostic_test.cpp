// The words of every diagnostic, for both kinds of program.
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/diagnostic.hpp"

namespace {

using console::input_error;
using console::input_error_kind;

constexpr console::program example{
    .name = "example",
    .accepted = "a small integer",
    .accepts = nullptr,
    .area = nullptr,
};

TEST(Diagnostic, InputErrors)
{
    struct error_line {
        input_error error;
        std::string_view line;
    };
    const error_line cases[] = {
        {{input_error_kind::missing, 0}, "example: no strip width on standard input; expected a small integer\n"},
        {{input_error_kind::malformed, 0}, "example: strip width is not a decimal integer; expected a small integer\n"},
        {{input_error_kind::out_of_range, 0}, "example: strip width is out of range; expected a small integer\n"},
        {{input_error_kind::unreadable, EISDIR}, "example: cannot read standard input: Is a directory\n"},
    };
    for (const auto& [error, line] : cases)
        EXPECT_EQ(console::describe_input_error(example, error).line(), line);
}

TEST(Diagnostic, RejectedWidthShowsTheNumberItRead)
{
    EXPECT_EQ(console::describe_rejected_width(example, -2147483647 - 1).line(),
              "example: strip width -2147483648 is not allowed; expected a small integer\n");
}

TEST(Diagnostic, OutputError)
{
    EXPECT_EQ(console::describe_output_error(example, ENOSPC).line(),
              "example: cannot write standard output: No space left on device\n");
}

TEST(Diagnostic, AnOverlongLineIsCutButStillEndsTheLine)
{
    const std::string long_name(1000, 'n');
    const console::program long_named{.name = long_name, .accepted = "", .accepts = nullptr, .area = nullptr};
    const console::diagnostic message = console::describe_output_error(long_named, EPIPE);
    const std::string_view line = message.line();
    EXPECT_EQ(line.size(), 256U);
    EXPECT_EQ(line.substr(0, 255), std::string(255, 'n'));
    EXPECT_EQ(line.back(), '\n');
}

}  // namespace
