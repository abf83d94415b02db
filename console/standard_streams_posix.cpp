#include "console/standard_streams.hpp"

namespace console {

// A POSIX system never translates the bytes of a stream, and an operation on
// a descriptor that is not open fails with EBADF: nothing to do.
void use_binary_standard_streams() noexcept {}

}  // namespace console
