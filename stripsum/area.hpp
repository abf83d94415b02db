// The left-edge rectangle sum under y = x*x from 0 to 600, one rectangle at
// a time: every strip whose left edge lies below 600 is counted with its
// full width, the last one overhanging 600 when the width does not divide it.
#pragma once

#include <cstdint>

namespace stripsum {

inline constexpr std::int32_t right_bound = 600;

// Any other width never carries x past the right bound.
constexpr bool accepts(std::int32_t strip_width) noexcept
{
    return strip_width > 0;
}

// Needs accepts(strip_width).  Every term and partial sum stays below 2^31:
// x is below 600 when squared, and for widths of 600 or more only x = 0 is.
constexpr std::int32_t area(std::int32_t strip_width) noexcept
{
    std::int32_t sum = 0;
    for (std::int32_t x = 0; x < right_bound; x += strip_width)
        sum += x * x * strip_width;
    return sum;
}

static_assert(area(1) == 71820100);
static_assert(area(7) == 71458905);
static_assert(area(10) == 70210000);
static_assert(area(300) == 27000000);
static_assert(area(599) == 214921799);
static_assert(area(600) == 0);
static_assert(area(2147483647) == 0);

// Signed overflow is not a constant expression, so this proves every width
// up to twice the bound free of it, and its area never negative, so that no
// minus sign is ever written; beyond that the loop runs once, at x = 0.
constexpr bool sound_up_to(std::int32_t last) noexcept
{
    for (std::int32_t strip_width = 1; strip_width <= last; ++strip_width) {
        if (area(strip_width) < 0)
            return false;
    }
    return true;
}
static_assert(sound_up_to(2 * right_bound));

}  // namespace stripsum
