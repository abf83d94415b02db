// Areas worked out by hand for the divisors of 600, where the loop and the
// formula count the same rectangles and must print the same number.
#pragma once

#include <array>
#include <cstdint>

namespace expected_areas {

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

}  // namespace expected_areas
