#!/usr/bin/env python3
"""Turns hyperfine's and Google Benchmark's JSON into the markdown tables of bench/run."""
import json
import sys


def startup(path):
    # Ratios are to the first command.
    results = json.load(open(path))["results"]
    reference = results[0]
    print(f"| command | mean ± σ (ms) | ratio to {reference['command']} |")
    print("|---|---|---|")
    for r in results:
        print(f"| {r['command']} | {r['mean'] * 1e3:.3f} ± {r['stddev'] * 1e3:.3f} | {r['mean'] / reference['mean']:.2f} |")


def scaling(path):
    # One line per measurement: filler size_mib consumer mean_s stddev_s peak_kib user_s system_s
    rows = [line.split("\t") for line in open(path).read().splitlines()]
    print("| input | MiB | consumer | pipeline wall mean ± σ (s) | consumer CPU (s) | consumer peak memory (KiB) |")
    print("|---|---|---|---|---|---|")
    for filler, size, consumer, mean, stddev, peak, user, system in rows:
        cpu = float(user) + float(system)
        print(f"| leading {filler} | {size} | {consumer} | {float(mean):.3f} ± {float(stddev):.3f} | {cpu:.2f} | {peak} |")


def hyperfine_mean(path):
    result = json.load(open(path))["results"][0]
    print(f"{result['mean']}\t{result['stddev']}")


def micro(path):
    benchmarks = json.load(open(path))["benchmarks"]
    widths = []
    times = {}
    for b in benchmarks:
        function, width = b["name"].split("/")
        if width not in widths:
            widths.append(width)
        times[function, width] = b["real_time"]
    print("| width | loop (ns) | formula (ns) |")
    print("|---|---|---|")
    for width in widths:
        print(f"| {width} | {times['loop', width]:.2f} | {times['formula', width]:.2f} |")


if __name__ == "__main__":
    {"startup": startup, "scaling": scaling, "mean": hyperfine_mean, "micro": micro}[sys.argv[1]](sys.argv[2])
