// stripsum: reads a strip width and prints the left-edge rectangle sum under
// y = x*x from 0 to 600, adding the rectangles one by one.
#include "console/console.hpp"
#include "console/messages.hpp"
#include "stripsum/area.hpp"

namespace {

constexpr console::program self{
    .name = "stripsum",
    .accepted = console::messages::stripsum_accepts,
    .accepts = stripsum::accepts,
    .area = stripsum::area,
};

}  // namespace

int main()
{
    return console::run(self);
}
