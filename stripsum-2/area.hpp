// The same left-edge rectangle sum by its closed form: n = 600 / d strips lie
// wholly below 600, and the sum of d * (k*d)^2 for k < n is
// d^3 * n * (n - 1) * (2n - 1) / 6.  A partial last strip is not counted.
#pragma once

#include <cstdint>

namespace stripsum2 {

inline constexpr std::int32_t right_bound = 600;

// Zero is the only width the division cannot take; negative widths have
// well-defined results.
constexpr bool accepts(std::int32_t strip_width) noexcept
{
    return strip_width != 0;
}

// Needs accepts(strip_width).  The count comes first in the product: beyond
// |d| = 600 it is 0, so d^3, which would overflow 32 bits, is never formed.
// Within |d| <= 600 every partial product stays below 2^31.  The division by
// 6 comes last and is exact, since n (n - 1) (2n - 1) is a multiple of 6.
constexpr std::int32_t area(std::int32_t strip_width) noexcept
{
    const std::int32_t n = right_bound / strip_width;
    const std::int32_t product = n * strip_width * strip_width * strip_width * (n - 1) * (2 * n - 1);
    return product / 6;
}

static_assert(area(1) == 71820100);
static_assert(area(7) == 68980730);
static_assert(area(10) == 70210000);
static_assert(area(599) == 0);
static_assert(area(600) == 0);
static_assert(area(-1) == 72180100);
static_assert(area(-600) == 216000000);
static_assert(area(2147483647) == 0);
static_assert(area(-2147483647 - 1) == 0);

// Signed overflow is not a constant expression, so this proves every width
// with |d| up to twice the bound free of it, and its area never negative, so
// that no minus sign is ever written (for a negative width the four factors
// n, d^3, n - 1 and 2n - 1 are all negative, or n is 0); beyond that n is 0.
constexpr bool sound_within(std::int32_t bound) noexcept
{
    for (std::int32_t strip_width = -bound; strip_width <= bound; ++strip_width) {
        if (accepts(strip_width) && area(strip_width) < 0)
            return false;
    }
    return true;
}
static_assert(sound_within(2 * right_bound));

}  // namespace stripsum2
