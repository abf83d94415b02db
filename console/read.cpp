#include <array>
#include <cerrno>
#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

#include "console/console.hpp"

namespace console {

namespace {

// Big enough that a long run of blanks or zeros moves at pipe speed; memory
// stays the same whatever the input length.
constexpr std::size_t buffer_size = std::size_t{64} * 1024;

// Leaves the bytes read past the number for the next reader of a seekable
// input.  On a pipe or terminal there is nothing to give back and lseek
// fails harmlessly.
void give_back(int input, std::size_t count) noexcept
{
    [[maybe_unused]] const off_t offset = ::lseek(input, -static_cast<off_t>(count), SEEK_CUR);
}

}  // namespace

expected<std::int32_t, input_error> read_strip_width(int input) noexcept
{
    // Static rather than on the stack: a 64 KiB frame would be probed page by
    // page at every start, while here only the pages a read fills are touched.
    static std::array<char, buffer_size> buffer;
    strip_width_parser parser;
    while (!parser.done()) {
        const ssize_t count = ::read(input, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return unexpected{input_error{input_error_kind::unreadable, errno}};
        }
        if (count == 0) {
            parser.end_of_input();
            break;
        }
        const auto received = static_cast<std::size_t>(count);
        const std::size_t taken = parser.take({buffer.data(), received});
        if (taken < received)
            give_back(input, received - taken);
    }
    const auto outcome = parser.outcome();
    if (!outcome)
        return unexpected{input_error{outcome.error(), 0}};
    return *outcome;
}

}  // namespace console
