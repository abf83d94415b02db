#include "console/standard_streams.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace console {

namespace {

// The C runtime calls this where a descriptor is not open, and by default
// ends the program there; ignored, the call fails with EBADF as on POSIX.
void ignore_invalid_parameter(const wchar_t* /*expression*/, const wchar_t* /*function*/, const wchar_t* /*file*/,
                              unsigned int /*line*/, std::uintptr_t /*reserved*/)
{
}

}  // namespace

// The Windows C runtime opens the standard streams in text mode: CR LF is
// read as LF, a Ctrl-Z byte ends the input, LF is written as CR LF, and a
// file's offset no longer counts the bytes read.  Binary mode passes bytes
// through as they are, so the programs read and write what they do
// everywhere else.
void use_binary_standard_streams() noexcept
{
    static_cast<void>(_set_invalid_parameter_handler(ignore_invalid_parameter));
    constexpr std::array input_output_error{0, 1, 2};
    for (const int descriptor : input_output_error)
        static_cast<void>(_setmode(descriptor, _O_BINARY));  // fails harmlessly where not open
}

}  // namespace console
