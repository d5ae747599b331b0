#!/usr/bin/env python3
"""The scan's figures side by side in one run: rounds in random order of
numpy's scan (bench/numpy_scan.py, in this process) and of the C++
benchmarks of each build directory given (BM_ScanSums, BM_PhaseTrigFloor,
BM_CompleteRun, and glibc's vector sine and cosine of diffraction-bench-
paths), then each one's median and range over the rounds, and the ratios
the README quotes. Pin it to one core:

    taskset -c 3 /usr/bin/python3 bench/side_by_side.py build build-clang
"""
import json
import random
import statistics
import subprocess
import sys
import tempfile

import numpy_scan

ROUNDS = 15


def google_benchmark(program, pattern):
    """One repetition of the benchmarks matching `pattern`: ms by name."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([program, f"--benchmark_filter={pattern}", "--benchmark_repetitions=1",
                        "--benchmark_report_aggregates_only=false", "--benchmark_min_time=0.3",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       check=True, capture_output=True)
        runs = json.load(open(out.name))["benchmarks"]
    unit = {"ms": 1, "us": 1e-3, "ns": 1e-6}
    return {r["run_name"]: r["real_time"] * unit[r["time_unit"]]
            for r in runs if r.get("run_type") == "iteration"}


def main(builds):
    jobs = [("numpy", None)] + [(build, kind) for build in builds for kind in ("bench", "paths")]
    times = {}
    for _ in range(ROUNDS):
        random.shuffle(jobs)
        for build, kind in jobs:
            if kind is None:
                found = {"numpy scan": numpy_scan.median_time(5)[0]}
            elif kind == "bench":
                found = google_benchmark(f"{build}/diffraction-bench",
                                         "BM_ScanSums|BM_PhaseTrigFloor|BM_CompleteRun")
            else:
                found = google_benchmark(f"{build}/diffraction-bench-paths", "libmvec/")
            for name, ms in found.items():
                label = name if kind is None or kind == "paths" and len(builds) == 1 else f"{build} {name}"
                times.setdefault(label, []).append(ms)
    median = {name: statistics.median(v) for name, v in times.items()}
    print(f"{ROUNDS} rounds in random order; medians [min; max], ms:")
    for name, v in sorted(times.items()):
        print(f"  {name:38} {median[name]:7.3f} [{min(v):.3f}; {max(v):.3f}]")
    # glibc's functions of the widest vectors, through the faster build's
    # loop: the library's own speed.
    widest = [name for name in median if "libmvec/8 lanes" in name] or \
        [name for name in median if "libmvec/4 lanes" in name]
    widest.sort(key=median.get)
    mvec = median[widest[0]]
    print(f"ratios (to {widest[0]}, {mvec:.3f} ms):")
    for build in builds:
        floor, sums = median[f"{build} BM_PhaseTrigFloor"], median[f"{build} BM_ScanSums"]
        run = median[f"{build} BM_CompleteRun"]
        print(f"  {build}: floor/libmvec {floor / mvec:.2f}, sums/floor {sums / floor:.2f}, "
              f"sums/numpy {sums / median['numpy scan']:.2f}, run/floor {run / floor:.2f}, "
              f"run/numpy {run / median['numpy scan']:.2f}")


if __name__ == "__main__":
    main(sys.argv[1:] or ["build"])
