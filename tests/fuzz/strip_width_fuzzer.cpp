// Differential fuzzing of the strip-width reader: arbitrary bytes, handed
// over in pieces of arbitrary sizes, must give the same value or the same
// kind of error, after taking the same number of bytes, as a plain
// one-pass model of the reading rules.
//
// The first byte of each fuzz input chooses how the rest is cut up, and
// whether its bytes from 0x80 up stand for blanks: that way long runs of
// mixed blanks, the input the reader skips a word at a time, are common.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "console/strip_width_parser.hpp"
#include "tests/strip_width_model.hpp"

namespace {

using console::parsed_strip_width;

// Cuts the input into pieces whose sizes follow from `seed`, as reads of a
// pipe might deliver it.
parsed_strip_width in_pieces(std::string_view input, std::uint8_t seed)
{
    const std::size_t largest_piece = 1U + (seed % 64U);
    std::uint32_t state = 2654435761U * (seed + 1U);
    console::strip_width_parser parser;
    std::size_t taken = 0;
    std::size_t at = 0;
    while (at < input.size() && !parser.done()) {
        state ^= state << 13U;
        state ^= state >> 17U;
        state ^= state << 5U;
        const std::size_t piece = std::min<std::size_t>(1 + (state % largest_piece), input.size() - at);
        const std::size_t took = parser.take(std::span{input.substr(at, piece)});
        // A piece is either taken whole, or the outcome is known within it.
        if (took != piece && !parser.done())
            std::abort();
        taken += took;
        at += piece;
    }
    parser.end_of_input();
    return {parser.outcome(), taken};
}

// With the top bit of the first byte set, each byte from 0x80 up becomes
// one of the six blanks.
std::string blank_dense(std::string_view bytes)
{
    constexpr std::string_view blanks = " \t\n\v\f\r";
    std::string input{bytes};
    for (char& c : input) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80U)
            c = blanks[byte % blanks.size()];
    }
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view bytes{reinterpret_cast<const char*>(data + 1), size - 1};
    const std::string input = (data[0] & 0x80U) != 0 ? blank_dense(bytes) : std::string{bytes};
    const parsed_strip_width expected = strip_width_model::parse(input);
    if (console::parse_strip_width(input) != expected || in_pieces(input, data[0]) != expected)
        std::abort();
    return 0;
}
