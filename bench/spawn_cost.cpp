// Times whole runs of several commands with standard input from a file and
// no shell in between, taking turns so that drift in the machine's speed
// falls on all of them alike.  Prints one markdown row per command.
//
//   spawn_cost RUNS INPUT NAME=PATH [NAME=PATH ...]
//
// Ratios are to the first command's median.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <numeric>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

namespace {

struct command {
    std::string name;
    std::string path;
    std::vector<double> milliseconds;
};

double run_once(const command& measured, const char* input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::array<char*, 2> argv{const_cast<char*>(measured.path.c_str()), nullptr};
    std::array<char*, 1> envp{nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0
        || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        static_cast<void>(std::fprintf(stderr, "spawn_cost: %s did not run cleanly\n", measured.path.c_str()));
        std::exit(1);
    }
    const auto stop = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        static_cast<void>(std::fputs("usage: spawn_cost RUNS INPUT NAME=PATH [NAME=PATH ...]\n", stderr));
        return 2;
    }
    const std::string_view runs_text = argv[1];
    int runs = 0;
    if (std::from_chars(runs_text.begin(), runs_text.end(), runs).ec != std::errc{} || runs < 1) {
        static_cast<void>(std::fputs("spawn_cost: RUNS must be a positive integer\n", stderr));
        return 2;
    }
    const char* input = argv[2];
    std::vector<command> commands;
    for (int i = 3; i < argc; ++i) {
        const std::string name_and_path = argv[i];
        const auto equals = name_and_path.find('=');
        commands.push_back({name_and_path.substr(0, equals), name_and_path.substr(equals + 1), {}});
    }
    for (int warmup = 0; warmup < runs / 10; ++warmup)
        for (const auto& measured : commands)
            run_once(measured, input);
    for (int round = 0; round < runs; ++round)
        for (auto& measured : commands)
            measured.milliseconds.push_back(run_once(measured, input));

    double reference_median = 0;
    std::printf("| command | mean ± σ (ms) | median (ms) | median ratio to %s |\n", commands.front().name.c_str());
    std::puts("|---|---|---|---|");
    for (auto& measured : commands) {
        auto& times = measured.milliseconds;
        const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
        double squares = 0;
        for (const double t : times)
            squares += (t - mean) * (t - mean);
        // The sample deviation needs two runs; one run has no spread to speak of.
        const double sigma = times.size() > 1 ? std::sqrt(squares / static_cast<double>(times.size() - 1)) : 0.0;
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
        const double median = times[times.size() / 2];
        if (reference_median == 0)
            reference_median = median;
        std::printf("| %s | %.3f ± %.3f | %.3f | %.3f |\n", measured.name.c_str(), mean, sigma, median,
                    median / reference_median);
    }
    return 0;
}
