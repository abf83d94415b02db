// The two sums against the worked-out tables and against an independent
// 64-bit computation of the rectangles each one counts.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "stripsum-2/area.hpp"
#include "stripsum/area.hpp"
#include "tests/expected_areas.hpp"

namespace {

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

using expected_areas::left_edge_sum;
using expected_areas::width_area;

TEST(Area, BothAgreeOnTheDivisorsOf600)
{
    for (const auto [strip_width, area] : expected_areas::divisors_of_600) {
        SCOPED_TRACE(strip_width);
        EXPECT_EQ(stripsum::area(strip_width), area);
        EXPECT_EQ(stripsum2::area(strip_width), area);
    }
}

TEST(Area, LoopCountsTheOverhangingRectangle)
{
    constexpr width_area cases[] = {{7, 71458905}, {599, 214921799}, {601, 0}, {int_max, 0}};
    for (const auto [strip_width, area] : cases) {
        SCOPED_TRACE(strip_width);
        EXPECT_EQ(stripsum::area(strip_width), area);
    }
}

TEST(Area, FormulaDropsThePartialRectangleAndTakesNegativeWidths)
{
    constexpr width_area cases[] = {
        {7, 68980730}, {599, 0}, {601, 0}, {int_max, 0}, {-1, 72180100}, {-600, 216000000}, {-601, 0}, {int_min, 0},
    };
    for (const auto [strip_width, area] : cases) {
        SCOPED_TRACE(strip_width);
        EXPECT_EQ(stripsum2::area(strip_width), area);
    }
}

// The loop counts every left edge below 600, the formula only whole strips;
// they differ by exactly the last, overhanging rectangle when d does not divide 600.
TEST(Area, LoopAndFormulaDifferByTheOverhangingRectangle)
{
    constexpr std::int64_t bound = 600;
    for (std::int32_t strip_width = 1; strip_width <= 2 * bound; ++strip_width) {
        SCOPED_TRACE(strip_width);
        const std::int64_t whole_strips = bound / strip_width;
        const std::int64_t left_edges_below_bound = (bound + strip_width - 1) / strip_width;
        const std::int64_t loop = stripsum::area(strip_width);
        const std::int64_t formula = stripsum2::area(strip_width);

        EXPECT_EQ(loop, left_edge_sum(strip_width, left_edges_below_bound));
        EXPECT_EQ(formula, left_edge_sum(strip_width, whole_strips));
        if (bound % strip_width == 0 || strip_width >= bound) {
            EXPECT_EQ(loop, formula);
        } else {
            const std::int64_t last_edge = whole_strips * strip_width;
            EXPECT_EQ(loop - formula, strip_width * last_edge * last_edge);
        }
    }
}

// Beyond 600 the loop stops after x = 0 and the formula's count is 0, so
// d * d * d, which leaves 32 bits from d = 1291 on, must never be formed.
// Under the sanitizer build any overflow here aborts the test.
TEST(Area, WidthsBeyondTheBoundGiveZero)
{
    for (std::int64_t width = 601; width <= int_max; width += width / 7 + 1) {
        const auto strip_width = static_cast<std::int32_t>(width);
        SCOPED_TRACE(strip_width);
        EXPECT_EQ(stripsum::area(strip_width), 0);
        EXPECT_EQ(stripsum2::area(strip_width), 0);
        EXPECT_EQ(stripsum2::area(-strip_width), 0);
    }
    EXPECT_EQ(stripsum::area(int_max), 0);
    EXPECT_EQ(stripsum2::area(int_max), 0);
    EXPECT_EQ(stripsum2::area(int_min), 0);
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

}  // namespace
