// The rules for reading one decimal integer, as a "%d" conversion reads it:
// blanks, one optional sign, then digits up to the first non-digit, which is
// left for whoever reads next.  Kept free of I/O so that it can be checked at
// compile time and fed input in pieces of any size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "console/expected.hpp"
#include "console/word_at_a_time.hpp"

namespace console {

// Why no strip width could be read.
enum class input_error_kind : std::uint8_t {
    missing,       // input ended before any digit
    malformed,     // a character other than a digit stands where a digit must
    out_of_range,  // the digits do not fit a 32-bit signed integer
    unreadable,    // standard input failed; never produced by the parser itself
};

class strip_width_parser {
public:
    // Takes bytes from the front of `chunk` until the outcome is known and
    // returns how many it took.  The byte that ends the number is not taken.
    constexpr std::size_t take(std::span<const char> chunk) noexcept
    {
        std::size_t taken = 0;
        while (taken < chunk.size() && phase_ != phase::done) {
            // Long runs of blanks, of leading zeros or of the digits of a number
            // too large to fit are the only input that can be large; tight loops
            // over them let reading keep pace with a pipe.
            const std::span<const char> rest = chunk.subspan(taken);
            if (phase_ == phase::blanks) {
                taken += word_at_a_time::whole_blank_words(rest);
                while (taken < chunk.size() && is_blank(chunk[taken]))
                    ++taken;
            } else if (phase_ == phase::digits && out_of_range_) {
                while (taken < chunk.size() && is_digit(chunk[taken]))
                    ++taken;
            } else if (phase_ == phase::digits && magnitude_ == 0) {
                taken += word_at_a_time::whole_words_of(rest, '0');
                while (taken < chunk.size() && chunk[taken] == '0')
                    ++taken;
            }
            if (taken < chunk.size() && step(chunk[taken]))
                ++taken;
        }
        return taken;
    }

    // There is no more input.
    constexpr void end_of_input() noexcept
    {
        switch (phase_) {
        case phase::blanks:
        case phase::sign:
            finish(input_error_kind::missing);
            break;
        case phase::digits:
            end_of_number();
            break;
        case phase::done:
            break;
        }
    }

    [[nodiscard]] constexpr bool done() const noexcept { return phase_ == phase::done; }

    // Only meaningful once done().
    [[nodiscard]] constexpr expected<std::int32_t, input_error_kind> outcome() const noexcept
    {
        if (failed_)
            return unexpected{error_kind_};
        // Two's-complement negation of the magnitude; -2147483648 included.
        const std::uint32_t bits = negative_ ? 0U - magnitude_ : magnitude_;
        return static_cast<std::int32_t>(bits);
    }

private:
    enum class phase : std::uint8_t { blanks, sign, digits, done };

public:
    // The six characters isspace() accepts in the "C" locale.
    static constexpr bool is_blank(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

private:
    // Looks at one byte; returns whether it belongs to the number.
    constexpr bool step(char c) noexcept
    {
        switch (phase_) {
        case phase::blanks:
            if (is_blank(c))
                return true;
            if (c == '+' || c == '-') {
                negative_ = c == '-';
                phase_ = phase::sign;
                return true;
            }
            return first_digit(c);
        case phase::sign:
            return first_digit(c);
        case phase::digits:
            if (!is_digit(c)) {
                end_of_number();
                return false;
            }
            return accumulate(c);
        case phase::done:
            break;
        }
        return false;
    }

    constexpr bool first_digit(char c) noexcept
    {
        if (!is_digit(c)) {
            finish(input_error_kind::malformed);
            return false;
        }
        phase_ = phase::digits;
        return accumulate(c);
    }

    // A number that has left the range is still read to its last digit, so
    // that the next reader starts where any "%d" reader would leave it.
    constexpr bool accumulate(char c) noexcept
    {
        const auto digit = static_cast<std::uint32_t>(c - '0');
        const std::uint32_t limit = negative_ ? max_magnitude + 1U : max_magnitude;
        if (out_of_range_ || magnitude_ > (limit - digit) / 10U)
            out_of_range_ = true;
        else
            magnitude_ = magnitude_ * 10U + digit;
        return true;
    }

    constexpr void end_of_number() noexcept
    {
        if (out_of_range_)
            finish(input_error_kind::out_of_range);
        phase_ = phase::done;
    }

    constexpr void finish(input_error_kind kind) noexcept
    {
        failed_ = true;
        error_kind_ = kind;
        phase_ = phase::done;
    }

    static constexpr auto max_magnitude = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());

    phase phase_ = phase::blanks;
    bool negative_ = false;
    bool out_of_range_ = false;  // digits are still being taken, but the value is lost
    bool failed_ = false;
    input_error_kind error_kind_ = input_error_kind::missing;
    std::uint32_t magnitude_ = 0;
};

// The word-at-a-time test for blanks agrees with the byte-at-a-time rule on
// every byte value, wherever in the word it stands.
constexpr bool blank_words_agree_with_is_blank() noexcept
{
    using namespace word_at_a_time;
    for (std::size_t position = 0; position < word_size; ++position) {
        for (unsigned value = 0; value <= 0xff; ++value) {
            std::array<char, word_size> bytes{};
            bytes.fill(' ');
            bytes[position] = static_cast<char>(value);
            std::array<char, word_size> expected{};
            for (std::size_t at = 0; at < word_size; ++at)
                expected[at] = strip_width_parser::is_blank(bytes[at]) ? '\x80' : '\0';
            if (blank_bytes(load(bytes)) != load(expected))
                return false;
        }
    }
    return true;
}
static_assert(blank_words_agree_with_is_blank());

// What parsing a whole input gives, and how many of its bytes it takes.
struct parsed_strip_width {
    expected<std::int32_t, input_error_kind> outcome;
    std::size_t taken;

    friend constexpr bool operator==(const parsed_strip_width&, const parsed_strip_width&) = default;
};

constexpr parsed_strip_width parse_strip_width(std::string_view input) noexcept
{
    strip_width_parser parser;
    const std::size_t taken = parser.take(input);
    parser.end_of_input();
    return {parser.outcome(), taken};
}

}  // namespace console
