#include "console/console.hpp"
#include "console/standard_streams.hpp"

namespace console {

int run(const program& self) noexcept
{
    use_binary_standard_streams();
    const auto strip_width = read_strip_width();
    if (!strip_width)
        return reject_input(self, strip_width.error());
    if (!self.accepts(*strip_width))
        return reject_strip_width(self, *strip_width);
    return write_area(self, self.area(*strip_width));
}

}  // namespace console
