// The read loop on real descriptors: a number arriving one byte per read,
// what is given back on a file, and a descriptor that cannot be read.
#include <array>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string_view>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "tests/descriptor.hpp"

namespace {

// The writer keeps the pipe open, so the reader has to finish on the 'x'
// after the digits, whatever pieces the bytes arrive in.
TEST(ReadStripWidth, NumberArrivingInPieces)
{
    std::array<int, 2> ends{};
    ASSERT_EQ(::pipe(ends.data()), 0);
    std::thread writer{[write_end = ends[1]] {
        for (const char c : std::string_view{"\n \t-0042x"}) {
            EXPECT_EQ(::write(write_end, &c, 1), 1);
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
    }};
    const auto strip_width = console::read_strip_width(ends[0]);
    writer.join();
    ::close(ends[0]);
    ::close(ends[1]);
    ASSERT_TRUE(strip_width.has_value());
    EXPECT_EQ(*strip_width, -42);
}

TEST(ReadStripWidth, UnreadableDescriptorSaysWhy)
{
    const testing_support::descriptor directory{".", O_RDONLY | O_DIRECTORY};
    ASSERT_GE(directory.number(), 0);
    const auto strip_width = console::read_strip_width(directory.number());
    ASSERT_FALSE(strip_width.has_value());
    EXPECT_EQ(strip_width.error(), (console::input_error{console::input_problem::unreadable, EISDIR}));
}

}  // namespace
