// Skipping runs of bytes a 64-bit word at a time.  Long input is nothing but
// blanks or zeros ahead of the number, and one test per eight bytes lets
// reading keep pace with a pipe.  These functions only find where such a run
// of whole words ends; the byte-at-a-time rules in strip_width_parser.hpp
// remain the statement of what a blank is, and are proven to agree there.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace console::word_at_a_time {

inline constexpr std::size_t word_size = sizeof(std::uint64_t);
inline constexpr std::uint64_t each_byte = 0x0101010101010101U;  // a byte value times this fills every byte
inline constexpr std::uint64_t high_bits = 0x80 * each_byte;

// Eight bytes as one word; the optimizer makes this a single load.  The
// tests below look at each byte alone, so byte order does not matter.
constexpr std::uint64_t load(std::span<const char, word_size> bytes) noexcept
{
    std::array<char, word_size> word{};
    std::copy_n(bytes.begin(), word_size, word.begin());
    return std::bit_cast<std::uint64_t>(word);
}

// The high bit of each byte of the result is set where that byte of `word` is
// a blank: space (0x20), or tab through carriage return (0x09 to 0x0d).
// Bytes are compared through their low seven bits, where adding a constant
// below 0x80 cannot carry into the next byte; bytes at 0x80 and above are
// never blanks.
constexpr std::uint64_t blank_bytes(std::uint64_t word) noexcept
{
    const std::uint64_t low = word & ~high_bits;
    const std::uint64_t not_space = (low ^ (0x20 * each_byte)) + (0x7f * each_byte);  // high bit: byte != 0x20
    const std::uint64_t from_tab = low + ((0x80 - 0x09) * each_byte);                 // high bit: byte >= 0x09
    const std::uint64_t past_return = low + ((0x80 - 0x0e) * each_byte);              // high bit: byte >= 0x0e
    return (~not_space | (from_tab & ~past_return)) & ~word & high_bits;
}

// How many bytes at the front of `bytes` lie in whole words that pass `test`.
template <class WordTest>
constexpr std::size_t whole_words_where(std::span<const char> bytes, WordTest test) noexcept
{
    std::size_t at = 0;
    while (bytes.size() - at >= word_size && test(load(bytes.subspan(at).first<word_size>())))
        at += word_size;
    return at;
}

// How many bytes at the front of `bytes` lie in whole words of nothing but blanks.
constexpr std::size_t whole_blank_words(std::span<const char> bytes) noexcept
{
    return whole_words_where(bytes, [](std::uint64_t word) { return blank_bytes(word) == high_bits; });
}

// How many bytes at the front of `bytes` lie in whole words of nothing but `repeated`.
constexpr std::size_t whole_words_of(std::span<const char> bytes, char repeated) noexcept
{
    const std::uint64_t pattern = each_byte * static_cast<unsigned char>(repeated);
    return whole_words_where(bytes, [pattern](std::uint64_t word) { return word == pattern; });
}

// One word, written as the eight bytes it holds in memory order.
constexpr std::uint64_t word_of(std::string_view bytes) noexcept
{
    return load(std::span<const char>{bytes}.first<word_size>());
}

static_assert(blank_bytes(word_of("        ")) == high_bits);
static_assert(blank_bytes(word_of("\t\n\v\f\r \t\r")) == high_bits);
static_assert(blank_bytes(word_of("00000000")) == 0);
static_assert(blank_bytes(word_of({"\x08\x0e\x1f\x21\x00\x7f\xa0\x89", word_size}))
              == 0);  // around each blank, and with bit 7 set
static_assert(blank_bytes(word_of("      7 ")) == blank_bytes(word_of("      \xff ")));
static_assert(std::popcount(blank_bytes(word_of(" -\t+\nx\r9"))) == 4);

static_assert(whole_blank_words(std::span{"\t \t \t \t \n\n\n\n\n\n\n\n+7", 18}) == 16);
static_assert(whole_blank_words(std::span{"\t \t \t \t \n\n\n\n\n\n\n", 15}) == 8);  // the rest is not a whole word
static_assert(whole_blank_words(std::span{"       7", 8}) == 0);
static_assert(whole_words_of(std::span{"00000000000000001", 17}, '0') == 16);
static_assert(whole_words_of(std::span{"000000000 ", 10}, '0') == 8);

}  // namespace console::word_at_a_time
