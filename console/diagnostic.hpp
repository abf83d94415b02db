// One line for standard error, built in a fixed buffer.  Only the program's
// own words and numbers it formats go in: raw input bytes never do, so input
// cannot smuggle terminal control sequences onto the user's screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/console.hpp"

namespace console {

// What a message's fields are filled in with (console/messages.hpp),
// besides what the program accepts.
struct fields {
    std::int32_t width = 0;
    // Said, though it is the default, so that g++ takes {width} as whole
    // (-Wmissing-field-initializers).
    std::string_view reason{};  // NOLINT(readability-redundant-member-init)
};

class diagnostic {
public:
    // The program's name, ": ", and `message` with its fields filled in.
    diagnostic(const program& self, std::string_view message, const fields& values = {}) noexcept;

    diagnostic& operator<<(std::string_view text) noexcept;
    diagnostic& operator<<(std::int32_t value) noexcept;

    // The whole line, ending in a line feed.
    [[nodiscard]] std::string_view line() const noexcept;

private:
    static constexpr std::size_t capacity = 256;
    std::array<char, capacity> text_{};
    std::size_t length_ = 0;  // of the text; a line feed always follows it
};

[[nodiscard]] diagnostic describe_input_error(const program& self, input_error error) noexcept;
[[nodiscard]] diagnostic describe_rejected_width(const program& self, std::int32_t strip_width) noexcept;
[[nodiscard]] diagnostic describe_output_error(const program& self, system::error_number error) noexcept;

// Writes the line to standard error.  A failure here is ignored: there is
// nowhere left to report it, and the exit status already tells.
void emit(const diagnostic& message) noexcept;

}  // namespace console
