#include "console/diagnostic.hpp"

#include <algorithm>
#include <cstdlib>

#include "console/decimal.hpp"

namespace console {

diagnostic::diagnostic(std::string_view program_name) noexcept
{
    *this << program_name << ": ";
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
    diagnostic message{self.name};
    switch (error.kind) {
    case input_error_kind::missing:
        message << "no strip width on standard input";
        break;
    case input_error_kind::malformed:
        message << "strip width is not a decimal integer";
        break;
    case input_error_kind::out_of_range:
        message << "strip width is out of range";
        break;
    case input_error_kind::unreadable:
        return message << "cannot read standard input: " << system::words_for(error.error_number);
    }
    return message << "; expected " << self.accepted;
}

diagnostic describe_rejected_width(const program& self, std::int32_t strip_width) noexcept
{
    return diagnostic{self.name} << "strip width " << strip_width << " is not allowed; expected " << self.accepted;
}

diagnostic describe_output_error(const program& self, system::error_number error) noexcept
{
    return diagnostic{self.name} << "cannot write standard output: " << system::words_for(error);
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
