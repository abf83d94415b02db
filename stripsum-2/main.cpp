// stripsum-2: reads a strip width and prints the left-edge rectangle sum
// under y = x*x from 0 to 600, by its closed form.
#include "console/console.hpp"
#include "console/messages.hpp"
#include "stripsum-2/area.hpp"

namespace {

constexpr console::program self{
    .name = "stripsum-2",
    .accepted = console::messages::stripsum_2_accepts,
    .accepts = stripsum2::accepts,
    .area = stripsum2::area,
};

}  // namespace

int main()
{
    return console::run(self);
}
