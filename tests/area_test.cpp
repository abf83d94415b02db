// The two sums against the reference's table, at every width it holds: each
// within twice the bound either way, and ever wider ones out to both ends of
// the 32-bit range, where d * d * d, which leaves 32 bits from d = 1291 on,
// must never be formed.  Under the sanitizer build any overflow aborts.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "stripsum-2/area.hpp"
#include "stripsum/area.hpp"
#include "tests/expected_areas.hpp"

namespace {

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

TEST(Area, EveryWidthAsTheReferenceAddsItUp)
{
    for (const reference::areas& row : reference::table) {
        SCOPED_TRACE(row.strip_width);
        EXPECT_EQ(stripsum::accepts(row.strip_width), row.stripsum != reference::rejected);
        EXPECT_EQ(stripsum2::accepts(row.strip_width), row.stripsum_2 != reference::rejected);
        if (stripsum::accepts(row.strip_width)) {
            EXPECT_EQ(stripsum::area(row.strip_width), row.stripsum);
        }
        if (stripsum2::accepts(row.strip_width)) {
            EXPECT_EQ(stripsum2::area(row.strip_width), row.stripsum_2);
        }
    }
}

// The loop counts every left edge below the bound, the formula only whole
// strips; they differ by exactly the last, overhanging rectangle when d does
// not divide the bound.
TEST(Area, LoopAndFormulaDifferByTheOverhangingRectangle)
{
    constexpr std::int64_t bound = expected_areas::right_bound;
    for (std::int32_t strip_width = 1; strip_width <= 2 * bound; ++strip_width) {
        SCOPED_TRACE(strip_width);
        const std::int64_t loop = stripsum::area(strip_width);
        const std::int64_t formula = stripsum2::area(strip_width);
        if (bound % strip_width == 0 || strip_width >= bound) {
            EXPECT_EQ(loop, formula);
        } else {
            const std::int64_t last_edge = bound / strip_width * strip_width;
            EXPECT_EQ(loop - formula, strip_width * last_edge * last_edge);
        }
    }
}

TEST(Area, AcceptedWidths)
{
    EXPECT_FALSE(stripsum::accepts(int_min));
    EXPECT_FALSE(stripsum::accepts(-1));
    EXPECT_FALSE(stripsum::accepts(0));
    EXPECT_TRUE(stripsum::accepts(1));
    EXPECT_TRUE(stripsum::accepts(int_max));

    EXPECT_TRUE(stripsum2::accepts(int_min));
    EXPECT_TRUE(stripsum2::accepts(-1));
    EXPECT_FALSE(stripsum2::accepts(0));
    EXPECT_TRUE(stripsum2::accepts(int_max));
}

// The table reaches both ends of the range, so that the test above does.
TEST(Area, TheReferenceReachesBothEnds)
{
    EXPECT_NE(expected_areas::row_of(int_min), nullptr);
    EXPECT_NE(expected_areas::row_of(int_max), nullptr);
    constexpr std::int64_t near = std::int64_t{2} * expected_areas::right_bound;
    EXPECT_NE(expected_areas::row_of(-near), nullptr);
    EXPECT_NE(expected_areas::row_of(near), nullptr);
}

}  // namespace
