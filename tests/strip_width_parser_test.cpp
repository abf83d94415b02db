// The "%d" reading rules: what is taken, what is left, and every way the
// input can fail to hold a number, fed whole and in pieces of every size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/strip_width_parser.hpp"

namespace console {

// Lets a failed expectation show what was parsed rather than raw bytes.
void PrintTo(const parsed_strip_width& parsed, std::ostream* out)
{
    if (parsed.outcome)
        *out << "value " << *parsed.outcome;
    else
        *out << "error " << static_cast<int>(parsed.outcome.error());
    *out << ", taken " << parsed.taken;
}

}  // namespace console

namespace {

using console::input_error_kind;
using console::parsed_strip_width;
using console::unexpected;

parsed_strip_width ok(std::int32_t value, std::size_t taken)
{
    return {value, taken};
}

parsed_strip_width fails(input_error_kind kind, std::size_t taken)
{
    return {unexpected{kind}, taken};
}

// Feeds `input` to a parser `piece` bytes at a time, as reads might deliver it.
parsed_strip_width parse_in_pieces(std::string_view input, std::size_t piece)
{
    console::strip_width_parser parser;
    std::size_t taken = 0;
    for (std::size_t at = 0; at < input.size() && !parser.done(); at += piece)
        taken += parser.take(std::span{input.substr(at, piece)});
    parser.end_of_input();
    return {parser.outcome(), taken};
}

struct parser_case {
    std::string_view input;
    parsed_strip_width expected;
};

const parser_case cases[] = {
    // numbers, and how much of the input they take
    {"600", ok(600, 3)},
    {"0", ok(0, 1)},
    {"+10", ok(10, 3)},
    {"-10", ok(-10, 3)},
    {" \t\n\v\f\r42", ok(42, 8)},
    {"\n\n\n  \t 7\n", ok(7, 8)},
    {"10 20", ok(10, 2)},
    {"12abc", ok(12, 2)},
    {"0x10", ok(0, 1)},
    {"0000000000000000000000000042", ok(42, 28)},
    {"011111111", ok(11111111, 9)},  // zeros are skipped a word at a time: a word of ones is no zeros
    {"-0", ok(0, 2)},
    {"2147483647", ok(2147483647, 10)},
    {"-2147483648", ok(-2147483647 - 1, 11)},
    {"-000000000002147483648 ", ok(-2147483647 - 1, 22)},
    // no number at all
    {"", fails(input_error_kind::missing, 0)},
    {" \n\t\r\v\f", fails(input_error_kind::missing, 6)},
    {"+", fails(input_error_kind::missing, 1)},
    {"  -", fails(input_error_kind::missing, 3)},
    {"abc", fails(input_error_kind::malformed, 0)},
    {"  x1", fails(input_error_kind::malformed, 2)},
    {"-\n5", fails(input_error_kind::malformed, 1)},
    {"+-1", fails(input_error_kind::malformed, 1)},
    {"- 1", fails(input_error_kind::malformed, 1)},
    {"\x1b[2J7", fails(input_error_kind::malformed, 0)},
    {std::string_view{"\0007", 2}, fails(input_error_kind::malformed, 0)},  // NUL, then 7
    {"\2407", fails(input_error_kind::malformed, 0)},  // no-break space (0xa0), then 7: not a blank in "C"
    // too large: every digit is still taken, and the byte after them is left
    {"2147483648", fails(input_error_kind::out_of_range, 10)},
    {"-2147483649", fails(input_error_kind::out_of_range, 11)},
    {"99999999999 20", fails(input_error_kind::out_of_range, 11)},
    {"00000000004294967296x", fails(input_error_kind::out_of_range, 20)},
    {"-99999999999999999999999999999999999999\n", fails(input_error_kind::out_of_range, 39)},
};

// Names a case by its input, spelled so that it stays on one printable line.
void PrintTo(const parser_case& tested, std::ostream* out)
{
    constexpr std::string_view hex = "0123456789abcdef";
    *out << '"';
    for (const char c : tested.input.substr(0, 24)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > ' ' && byte < 0x7f && c != '"' && c != '\\')
            *out << c;
        else
            *out << "\\x" << hex[byte >> 4U] << hex[byte & 15U];
    }
    *out << (tested.input.size() > 24 ? "\"..." : "\"");
}

class StripWidthParser : public testing::TestWithParam<parser_case> {};

TEST_P(StripWidthParser, Whole)
{
    EXPECT_EQ(console::parse_strip_width(GetParam().input), GetParam().expected);
}

// A read may deliver any number of bytes; the outcome must not depend on it.
TEST_P(StripWidthParser, InPiecesOfEverySize)
{
    const std::string_view input = GetParam().input;
    for (std::size_t piece = 1; piece <= std::max<std::size_t>(input.size(), 1); ++piece) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(parse_in_pieces(input, piece), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StripWidthParser, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<parser_case>& param) {
                             return "case" + std::to_string(param.index);
                         });

TEST(StripWidthParserLong, BlanksAndZerosOfAnyLengthBeforeTheNumber)
{
    for (const char filler : {' ', '\n', '0'}) {
        SCOPED_TRACE(static_cast<int>(filler));
        const std::string input = std::string(1 << 20, filler) + "7 tail";
        EXPECT_EQ(console::parse_strip_width(input), ok(7, input.size() - 5));
    }
}

// Blanks are skipped a word at a time: runs of every mix and length up to a
// few words, cut into pieces of every size up to two words, put the end of
// a run and the edge of a piece at every offset within a word.
TEST(StripWidthParserLong, MixedBlankRunsAcrossEveryPieceBoundary)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string input;
        for (std::size_t i = 0; i < length; ++i)
            input += blanks[(i * 7 + length) % blanks.size()];
        input += "-7 \t";
        for (std::size_t piece = 1; piece <= 17; ++piece) {
            SCOPED_TRACE(testing::Message() << "run of " << length << ", pieces of " << piece);
            EXPECT_EQ(parse_in_pieces(input, piece), ok(-7, length + 2));
        }
    }
}

TEST(StripWidthParserLong, ANumberTooLargeIsReadToItsLastDigit)
{
    const std::string input = "-" + std::string(1 << 20, '9') + " tail";
    EXPECT_EQ(console::parse_strip_width(input), fails(input_error_kind::out_of_range, input.size() - 5));
}

TEST(StripWidthParserLong, StopsTakingOnceTheOutcomeIsKnown)
{
    console::strip_width_parser parser;
    const std::string_view number = "7 ";
    EXPECT_EQ(parser.take(std::span{number}), 1U);
    ASSERT_TRUE(parser.done());
    EXPECT_EQ(parser.take(std::span{number.substr(1)}), 0U);
    EXPECT_EQ(*parser.outcome(), 7);
}

}  // namespace
