#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

#include "console/console.hpp"
#include "console/decimal.hpp"
#include "console/diagnostic.hpp"

namespace console {

namespace {

// Returns 0, or the errno of the write that failed.
int write_all(int output, std::string_view text) noexcept
{
    while (!text.empty()) {
        // Windows counts in unsigned int; the area is at most 11 bytes.
        const ssize_t count = ::write(output, text.data(), static_cast<unsigned int>(text.size()));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return EIO;  // no progress and no reason: give up rather than spin
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

}  // namespace

int write_area(const program& self, std::int32_t area) noexcept
{
    int error_number = write_all(STDOUT_FILENO, decimal{area}.view());
    // Closing is where a deferred write error (NFS, some devices) shows up.
    // On Linux EINTR from close still closes the descriptor, so it is no failure.
    if (error_number == 0 && ::close(STDOUT_FILENO) != 0 && errno != EINTR)
        error_number = errno;
    if (error_number == 0)
        return EXIT_SUCCESS;
    emit(describe_output_error(self, error_number));
    return EXIT_FAILURE;
}

}  // namespace console
