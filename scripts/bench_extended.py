#!/usr/bin/env python3
"""The cost of the software extended type: BM_Calculate of the x87 build (build/) and of the
software build (build-soft/, -DAIRWASH_SOFT_EXTENDED=ON) run alternately, so that both see the
same load, and the time per calculation of the reference dump natively and as WebAssembly under
node (build-wasm/, as scripts/platforms.sh leaves it), when that is built.
Usage: scripts/bench_extended.py [ROUNDS]"""
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILDS = {"x87": "build", "soft": "build-soft"}


def calculate_times(build):
    """Nanoseconds per BM_Calculate of each scheme, one short run."""
    out = subprocess.run([os.path.join(ROOT, build, "bench", "engine_bench"),
                          "--benchmark_filter=BM_Calculate", "--benchmark_min_time=0.3",
                          "--benchmark_format=csv"], capture_output=True, text=True,
                         check=True).stdout
    times = {}
    for line in out.splitlines():
        if line.startswith('"BM_Calculate/'):
            fields = line.split(",")
            times[fields[0].strip('"')] = float(fields[3])  # cpu_time, ns
    return times


def dump_time(command, cases):
    """Seconds per case of the dump on the cases file, less its start-up on an empty input."""
    def run(data):
        start = time.perf_counter()
        subprocess.run(command, input=data, capture_output=True, check=True)
        return time.perf_counter() - start
    data = open(cases, "rb").read()
    count = data.count(b"\n")
    empty = min(run(b"") for _ in range(3))
    full = min(run(data) for _ in range(3))
    return (full - empty) / count


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    samples = {name: {} for name in BUILDS}
    for _ in range(rounds):
        for name, build in BUILDS.items():
            for bench, t in calculate_times(build).items():
                samples[name].setdefault(bench, []).append(t)
    ratios = []
    print(f"BM_Calculate, median of {rounds} alternating runs (ns):")
    for bench in sorted(samples["x87"]):
        hw = statistics.median(samples["x87"][bench])
        soft = statistics.median(samples["soft"][bench])
        ratios.append(soft / hw)
        print(f"  {bench:<24} x87 {hw:8.0f}  soft {soft:8.0f}  soft/x87 {soft / hw:.2f}")
    print(f"  geometric mean soft/x87: {statistics.geometric_mean(ratios):.2f}")

    cases = os.path.join(ROOT, "build-platforms", "cases.txt")
    wasm = os.path.join(ROOT, "build-wasm", "tests", "reference", "engine_reference_dump.js")
    if os.path.exists(cases) and os.path.exists(wasm):
        print("Reference dump per case (parse, calculate, print), µs:")
        for name, command in [
                ("x87", [os.path.join(ROOT, "build", "tests", "reference", "engine_reference_dump")]),
                ("soft", [os.path.join(ROOT, "build-soft", "tests", "reference",
                                       "engine_reference_dump")]),
                ("wasm", ["node", "--no-experimental-fetch", wasm])]:
            print(f"  {name:<5} {dump_time(command, cases) * 1e6:8.2f}")


if __name__ == "__main__":
    main()
