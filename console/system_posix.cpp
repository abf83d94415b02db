#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

#include "console/system.hpp"

namespace console::system {

stream standard_input() noexcept
{
    return STDIN_FILENO;
}

stream standard_output() noexcept
{
    return STDOUT_FILENO;
}

stream standard_error() noexcept
{
    return STDERR_FILENO;
}

transfer read(stream input, std::span<char> buffer) noexcept
{
    for (;;) {
        const ssize_t count = ::read(input, buffer.data(), buffer.size());
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            return unexpected{errno};
    }
}

void give_back(stream input, std::size_t count) noexcept
{
    // On a pipe or a terminal this fails with ESPIPE, and there is nothing to do.
    [[maybe_unused]] const off_t offset = ::lseek(input, -static_cast<off_t>(count), SEEK_CUR);
}

transfer write(stream output, std::string_view text) noexcept
{
    for (;;) {
        const ssize_t count = ::write(output, text.data(), text.size());
        if (count > 0)
            return static_cast<std::size_t>(count);
        if (count == 0)
            return unexpected{EIO};  // no progress and no reason: give up rather than spin
        if (errno != EINTR)
            return unexpected{errno};
    }
}

error_number close(stream output) noexcept
{
    // On Linux a close interrupted by a signal has closed the descriptor all
    // the same, and closing it again could close another: it is done.
    if (::close(output) == 0 || errno == EINTR)
        return 0;
    return errno;
}

std::string_view words_for(error_number error) noexcept
{
    // In the "C" locale, since the programs never set another.
    return std::strerror(error);
}

}  // namespace console::system
