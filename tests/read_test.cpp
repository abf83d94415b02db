// The read loop on real descriptors: a number arriving one byte per read,
// what is left for the next reader of a file, and a descriptor that cannot
// be read.
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <fcntl.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "console/console.hpp"
#include "tests/descriptor.hpp"
#include "tests/strip_width_model.hpp"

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
    EXPECT_EQ(strip_width.error(), (console::input_error{console::input_error_kind::unreadable, EISDIR}));
}

// Input shaped like what the reader meets: blanks, a sign, zeros, digits and
// whatever follows, each part sometimes missing, wrong or very long.  Long
// parts cross the boundary between one read and the next.
class input_maker {
public:
    std::string make()
    {
        std::string input;
        if (chance(9, 10))
            append_run(input, " \t\n\v\f\r");
        if (chance(1, 3))
            input += pick("+-");
        if (chance(1, 3))
            append_run(input, "0");
        if (chance(9, 10))
            append_run(input, "0123456789", 25);
        const auto tail_length = below(4);
        for (std::size_t i = 0; i < tail_length; ++i)
            input += pick(std::string_view{" \n+-x9\0\x1b\xff", 9});
        return input;
    }

private:
    bool chance(unsigned times, unsigned out_of) { return below(out_of) < times; }
    std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>{0, bound - 1}(random_); }
    char pick(std::string_view from) { return from[below(from.size())]; }

    // Mostly short; now and then longer than one read of the reader.
    void append_run(std::string& input, std::string_view from, std::size_t short_length = 20)
    {
        const std::size_t length = chance(1, 20) ? 60000 + below(80000) : below(short_length);
        for (std::size_t i = 0; i < length; ++i)
            input += pick(from);
    }

    std::mt19937_64 random_{20261213};  // fixed, so that a failure can be replayed
};

// On a seekable input the reader must leave the offset just past the bytes
// the rules take, for the next reader, however many bytes it read ahead.
TEST(ReadStripWidth, LeavesAFileWhereTheRulesEnd)
{
    input_maker inputs;
    for (int round = 0; round < 400; ++round) {
        const std::string input = inputs.make();
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << input.size()
                                        << " bytes: " << testing::PrintToString(input.substr(0, 40)));
        const console::parsed_strip_width expected = strip_width_model::parse(input);

        const int file = ::memfd_create("stripsum-input", MFD_CLOEXEC);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, input.data(), input.size()), static_cast<ssize_t>(input.size()));
        ASSERT_EQ(::lseek(file, 0, SEEK_SET), 0);
        const auto strip_width = console::read_strip_width(file);
        const off_t offset = ::lseek(file, 0, SEEK_CUR);
        ::close(file);

        if (expected.outcome) {
            ASSERT_TRUE(strip_width.has_value());
            EXPECT_EQ(*strip_width, *expected.outcome);
        } else {
            ASSERT_FALSE(strip_width.has_value());
            EXPECT_EQ(strip_width.error(), (console::input_error{expected.outcome.error(), 0}));
        }
        EXPECT_EQ(offset, static_cast<off_t>(expected.taken));
    }
}

}  // namespace
