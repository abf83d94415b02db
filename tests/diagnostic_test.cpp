// Each diagnostic is the message of the table its cause calls for, with the
// program's name and its fields filled in, for both kinds of program.
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/diagnostic.hpp"
#include "console/messages.hpp"
#include "tests/expected_messages.hpp"

namespace {

using console::input_error;
using console::input_error_kind;
namespace messages = console::messages;

constexpr console::program example{
    .name = "example",
    .accepted = "a small integer",
    .accepts = nullptr,
    .area = nullptr,
};

std::string example_says(std::string_view message, std::string_view detail = {})
{
    return expected_messages::line(example.name, example.accepted, message, detail);
}

TEST(Diagnostic, FillsInEveryFieldAndLeavesTheRest)
{
    const console::diagnostic filled{
        example, "{width} {accepted}: {reason} {unknown} {open", {.width = -2147483647 - 1, .reason = "Broken"}};
    EXPECT_EQ(filled.line(), "example: -2147483648 a small integer: Broken  {open\n");
}

TEST(Diagnostic, InputErrors)
{
    struct error_line {
        input_error error;
        std::string line;
    };
    const error_line cases[] = {
        {{input_error_kind::missing, 0}, example_says(messages::missing)},
        {{input_error_kind::malformed, 0}, example_says(messages::malformed)},
        {{input_error_kind::out_of_range, 0}, example_says(messages::out_of_range)},
        {{input_error_kind::unreadable, EISDIR}, example_says(messages::unreadable, "Is a directory")},
    };
    for (const auto& [error, line] : cases)
        EXPECT_EQ(console::describe_input_error(example, error).line(), line);
}

TEST(Diagnostic, RejectedWidthShowsTheNumberItRead)
{
    EXPECT_EQ(console::describe_rejected_width(example, -2147483647 - 1).line(),
              example_says(messages::not_allowed, "-2147483648"));
}

TEST(Diagnostic, OutputError)
{
    EXPECT_EQ(console::describe_output_error(example, ENOSPC).line(),
              example_says(messages::unwritable, "No space left on device"));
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
