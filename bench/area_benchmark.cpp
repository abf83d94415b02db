// The loop against the closed form, on their own, without a process around them.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "stripsum-2/area.hpp"
#include "stripsum/area.hpp"

namespace {

template <std::int32_t (*area)(std::int32_t) noexcept>
void run_area(benchmark::State& state)
{
    auto strip_width = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        // Hide the width from the optimizer, or it folds the call to a constant.
        benchmark::DoNotOptimize(strip_width);
        benchmark::DoNotOptimize(area(strip_width));
    }
}

void loop(benchmark::State& state)
{
    run_area<stripsum::area>(state);
}

void formula(benchmark::State& state)
{
    run_area<stripsum2::area>(state);
}

// The narrowest width, one that does not divide the bound, and the two widest that count a strip at x > 0 or none.
constexpr std::int64_t bound = stripsum::right_bound;
BENCHMARK(loop)->Arg(1)->Arg(7)->Arg(bound - 1)->Arg(bound);
BENCHMARK(formula)->Arg(1)->Arg(7)->Arg(bound - 1)->Arg(bound);

}  // namespace

BENCHMARK_MAIN();
