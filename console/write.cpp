#include <cstdlib>
#include <string_view>

#include "console/console.hpp"
#include "console/decimal.hpp"
#include "console/diagnostic.hpp"

namespace console {

namespace {

// Returns 0, or why the write failed.
system::error_number write_all(system::stream output, std::string_view text) noexcept
{
    while (!text.empty()) {
        const system::transfer written = system::write(output, text);
        if (!written)
            return written.error();
        text.remove_prefix(*written);
    }
    return 0;
}

}  // namespace

int write_area(const program& self, std::int32_t area) noexcept
{
    const system::stream output = system::standard_output();
    system::error_number error = write_all(output, decimal{area}.view());
    // Closing is where a deferred write error (NFS, some devices) shows up.
    if (error == 0)
        error = system::close(output);
    if (error == 0)
        return EXIT_SUCCESS;
    emit(describe_output_error(self, error));
    return EXIT_FAILURE;
}

}  // namespace console
