// The areas the programs must print: worked out by hand for the divisors
// of 600, where the loop and the formula count the same rectangles, and
// for any positive width by adding up, in 64 bits, the rectangles each
// program counts.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace expected_areas {

inline constexpr std::int64_t right_bound = 600;

// Sum of d * (k d)^2 for the first `count` left edges.
constexpr std::int64_t left_edge_sum(std::int64_t strip_width, std::int64_t count)
{
    std::int64_t sum = 0;
    for (std::int64_t k = 0; k < count; ++k)
        sum += strip_width * (k * strip_width) * (k * strip_width);
    return sum;
}

// stripsum: a rectangle at every left edge below the bound, the last one
// overhanging it where the width does not divide it.
constexpr std::int64_t loop_area(std::int64_t strip_width)
{
    return left_edge_sum(strip_width, (right_bound + strip_width - 1) / strip_width);
}

// stripsum-2: only the strips that lie wholly below the bound.
constexpr std::int64_t formula_area(std::int64_t strip_width)
{
    return left_edge_sum(strip_width, right_bound / strip_width);
}

struct width_area {
    std::int32_t strip_width;
    std::int32_t area;
};

inline constexpr std::array<width_area, 24> divisors_of_600{{
    {1, 71820100},   {2, 71640400},   {3, 71460900},   {4, 71281600},   {5, 71102500},   {6, 70923600},
    {8, 70566400},   {10, 70210000},  {12, 69854400},  {15, 69322500},  {20, 68440000},  {24, 67737600},
    {25, 67562500},  {30, 66690000},  {40, 64960000},  {50, 63250000},  {60, 61560000},  {75, 59062500},
    {100, 55000000}, {120, 51840000}, {150, 47250000}, {200, 40000000}, {300, 27000000}, {600, 0},
}};

// What each program prints for a positive width.
inline std::string loop_printed(std::int64_t strip_width)
{
    return std::to_string(loop_area(strip_width));
}

inline std::string formula_printed(std::int64_t strip_width)
{
    return std::to_string(formula_area(strip_width));
}

// The hand-worked table and the sums agree.
static_assert(std::ranges::all_of(divisors_of_600, [](const width_area& known) {
    return loop_area(known.strip_width) == known.area && formula_area(known.strip_width) == known.area;
}));

}  // namespace expected_areas
