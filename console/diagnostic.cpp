#include "console/diagnostic.hpp"

#include <algorithm>
#include <cstdlib>

#include "console/decimal.hpp"
#include "console/messages.hpp"

namespace console {

diagnostic::diagnostic(const program& self, std::string_view message, const fields& values) noexcept
{
    *this << self.name << ": ";
    // The table's messages name only known fields (messages.hpp proves it);
    // one of no field the programs fill in is left out.
    for (std::size_t open = message.find('{'); open != std::string_view::npos; open = message.find('{')) {
        const std::size_t close = message.find('}', open);
        if (close == std::string_view::npos)
            break;
        // Not substr, whose check of the bounds found above would link libc++'s
        // error routine (19's calls one the programs do not link).
        const auto at = [&message](std::size_t offset) {
            return message.begin() + static_cast<std::ptrdiff_t>(offset);
        };
        *this << std::string_view{message.begin(), at(open)};
        const std::string_view field{at(open), at(close + 1)};
        if (field == "{width}")
            *this << values.width;
        else if (field == "{accepted}")
            *this << self.accepted;
        else if (field == "{reason}")
            *this << values.reason;
        message.remove_prefix(close + 1);
    }
    *this << message;
}

diagnostic& diagnostic::operator<<(std::string_view text) noexcept
{
    const std::size_t room = capacity - 1 - length_;
    const std::size_t count = std::min(room, text.size());
    std::copy_n(text.begin(), count, text_.begin() + static_cast<std::ptrdiff_t>(length_));
    length_ += count;
    text_[length_] = '\n';  // always room for it: see capacity - 1 above
    return *this;
}

diagnostic& diagnostic::operator<<(std::int32_t value) noexcept
{
    return *this << decimal{value}.view();
}

std::string_view diagnostic::line() const noexcept
{
    return {text_.data(), length_ + 1};
}

diagnostic describe_input_error(const program& self, input_error error) noexcept
{
    std::string_view message = messages::missing;
    switch (error.kind) {
    case input_error_kind::missing:
        break;
    case input_error_kind::malformed:
        message = messages::malformed;
        break;
    case input_error_kind::out_of_range:
        message = messages::out_of_range;
        break;
    case input_error_kind::unreadable:
        message = messages::unreadable;
        break;
    }
    const std::string_view reason =
        error.kind == input_error_kind::unreadable ? system::words_for(error.error_number) : std::string_view{};
    return {self, message, {.reason = reason}};
}

diagnostic describe_rejected_width(const program& self, std::int32_t strip_width) noexcept
{
    return {self, messages::not_allowed, {.width = strip_width}};
}

diagnostic describe_output_error(const program& self, system::error_number error) noexcept
{
    return {self, messages::unwritable, {.reason = system::words_for(error)}};
}

void emit(const diagnostic& message) noexcept
{
    const std::string_view line = message.line();
    // One write, so that the line is not torn apart by other writers; a short write loses only the tail.
    [[maybe_unused]] const system::transfer written = system::write(system::standard_error(), line);
}

int reject_input(const program& self, input_error error) noexcept
{
    emit(describe_input_error(self, error));
    return EXIT_FAILURE;
}

int reject_strip_width(const program& self, std::int32_t strip_width) noexcept
{
    emit(describe_rejected_width(self, strip_width));
    return EXIT_FAILURE;
}

}  // namespace console
