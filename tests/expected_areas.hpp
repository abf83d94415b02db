// What the programs must print, looked up in the reference's table, which
// tests/reference_area.py makes at build time: the one place the expected
// areas are worked out, for the tests in every language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reference_areas.hpp"

namespace expected_areas {

inline constexpr std::int32_t right_bound = static_cast<std::int32_t>(reference::right_bound);

// The reference's row for a width, or null where the table has none.
constexpr const reference::areas* row_of(std::int64_t strip_width)
{
    for (const reference::areas& row : reference::table) {
        if (row.strip_width == strip_width)
            return &row;
    }
    return nullptr;
}

// What each program prints for an accepted width, as its output; a width
// the reference does not know, or one the program refuses, gives a text
// no program prints, so that the test comparing with it fails and says why.
inline std::string printed(std::int64_t area, std::int64_t strip_width)
{
    if (area == reference::rejected)
        return "(the reference refuses the width " + std::to_string(strip_width) + ")";
    return std::to_string(area);
}

inline std::string loop_printed(std::int64_t strip_width)
{
    const reference::areas* row = row_of(strip_width);
    return row == nullptr ? "(no reference for " + std::to_string(strip_width) + ")"
                          : printed(row->stripsum, strip_width);
}

inline std::string formula_printed(std::int64_t strip_width)
{
    const reference::areas* row = row_of(strip_width);
    return row == nullptr ? "(no reference for " + std::to_string(strip_width) + ")"
                          : printed(row->stripsum_2, strip_width);
}

// The widths that divide the bound, where the two programs count the same strips.
inline std::vector<std::int32_t> divisors_of_the_bound()
{
    std::vector<std::int32_t> divisors;
    for (std::int32_t strip_width = 1; strip_width <= right_bound; ++strip_width) {
        if (right_bound % strip_width == 0)
            divisors.push_back(strip_width);
    }
    return divisors;
}

}  // namespace expected_areas
