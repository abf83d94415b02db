// The reading rules written out the plain way, one pass over the whole input
// at once: the judge that the piecewise parser and the read loop are held to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/strip_width_parser.hpp"

namespace strip_width_model {

inline bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

inline console::parsed_strip_width parse(std::string_view input)
{
    using console::input_error_kind;
    using console::unexpected;

    std::size_t at = 0;
    while (at < input.size() && is_blank(input[at]))
        ++at;
    bool negative = false;
    if (at < input.size() && (input[at] == '+' || input[at] == '-')) {
        negative = input[at] == '-';
        ++at;
    }
    if (at == input.size())
        return {unexpected{input_error_kind::missing}, at};
    if (!is_digit(input[at]))
        return {unexpected{input_error_kind::malformed}, at};
    const std::int64_t limit = negative ? 2147483648 : 2147483647;
    std::int64_t magnitude = 0;
    bool too_large = false;
    for (; at < input.size() && is_digit(input[at]); ++at) {
        magnitude = magnitude * 10 + (input[at] - '0');
        if (magnitude > limit) {
            too_large = true;
            magnitude = limit;  // stays put, so that any number of digits fits
        }
    }
    if (too_large)
        return {unexpected{input_error_kind::out_of_range}, at};
    return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), at};
}

}  // namespace strip_width_model
