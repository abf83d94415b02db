#include <array>
#include <cstddef>

#include "console/console.hpp"

namespace console {

namespace {

// Big enough that a long run of blanks or zeros moves at pipe speed; memory
// stays the same whatever the input length.
constexpr std::size_t buffer_size = std::size_t{64} * 1024;

}  // namespace

expected<std::int32_t, input_error> read_strip_width(system::stream input) noexcept
{
    // Static rather than on the stack: a 64 KiB frame would be probed page by
    // page at every start, while here only the pages a read fills are touched.
    static std::array<char, buffer_size> buffer;
    strip_width_parser parser;
    while (!parser.done()) {
        const system::transfer received = system::read(input, buffer);
        if (!received)
            return unexpected{input_error{input_error_kind::unreadable, received.error()}};
        if (*received == 0) {
            parser.end_of_input();
            break;
        }
        const std::size_t taken = parser.take({buffer.data(), *received});
        // What was read past the number is left for the next reader.
        if (taken < *received)
            system::give_back(input, *received - taken);
    }
    const auto outcome = parser.outcome();
    if (!outcome)
        return unexpected{input_error{outcome.error(), 0}};
    return *outcome;
}

}  // namespace console
