// The exchange both programs have with their caller: one integer in on
// standard input, one integer out on standard output, and an exit status.
// Anything that stops a run is told on standard error in one line.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/expected.hpp"
#include "console/strip_width_parser.hpp"
#include "console/system.hpp"

namespace console {

// What sets one program apart from the other.
struct program {
    std::string_view name;      // begins every line it writes on standard error
    std::string_view accepted;  // the strip widths it accepts, in words
    bool (*accepts)(std::int32_t strip_width) noexcept;
    std::int32_t (*area)(std::int32_t strip_width) noexcept;  // called only on accepted widths
};

struct input_error {
    input_error_kind kind;
    system::error_number error_number;  // the system's, when kind is unreadable; otherwise 0

    friend constexpr bool operator==(const input_error&, const input_error&) = default;
};

// The whole run: read the strip width, compute the area, write it.  Returns
// the exit status: EXIT_SUCCESS, or EXIT_FAILURE after one line on standard
// error.
[[nodiscard]] int run(const program& self) noexcept;

// Reads one strip width from `input`.  Returns as soon as the number is
// complete; on a seekable input the bytes read beyond it are given back, as
// stdio leaves them at exit.
[[nodiscard]] expected<std::int32_t, input_error>
read_strip_width(system::stream input = system::standard_input()) noexcept;

// Writes the area, closes standard output and returns the exit status: a
// result that did not reach its reader is a failure, not a success.
[[nodiscard]] int write_area(const program& self, std::int32_t area) noexcept;

// Say why no area was written; both return EXIT_FAILURE.
[[nodiscard]] int reject_input(const program& self, input_error error) noexcept;
[[nodiscard]] int reject_strip_width(const program& self, std::int32_t strip_width) noexcept;

}  // namespace console
