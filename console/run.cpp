#include "console/console.hpp"

namespace console {

int run(const program& self) noexcept
{
    const auto strip_width = read_strip_width();
    if (!strip_width)
        return reject_input(self, strip_width.error());
    if (!self.accepts(*strip_width))
        return reject_strip_width(self, *strip_width);
    return write_area(self, self.area(*strip_width));
}

}  // namespace console
