#!/usr/bin/env python3
"""A vectorised numpy scan of the same 321 columns, for comparison with
BM_CompleteRun: the 943 sample positions computed once, then for each column
the phases, their sines and cosines and the two sums as whole-array
operations. (Its sums are not bit-identical to the program's: numpy adds
pairwise, and on processors with AVX-512 its sine and cosine are its own
vector approximations, not the C library's.) Prints the median time of a
scan over repeated runs.

    /usr/bin/python3 bench/numpy_scan.py     # Debian's python3-numpy
    # numpy without its AVX-512 paths:
    NPY_DISABLE_CPU_FEATURES="AVX512F AVX512CD AVX512_SKX AVX512_CLX AVX512_CNL AVX512_ICL" \
        /usr/bin/python3 bench/numpy_scan.py
"""
import math
import statistics
import time

import numpy as np

pi = math.atan(1.0) * 4.0
screen_distance = 100000.0
wavelength = 0.00055
half_width = 4.0 * (math.tan((1.21967 * wavelength) / 1.0) * screen_distance)
sample_step = 0.02

xs, ys = [], []
ring_radius = 0.0
for ring in range(25):
    points = 1 if ring_radius == 0.0 else round(pi * ring_radius / sample_step)
    angle_step = pi / points
    angle = -angle_step / 2.0
    for _ in range(points):
        angle += angle_step
        xs.append(math.cos(angle) * ring_radius)
        ys.append(math.sin(angle) * ring_radius)
    ring_radius += sample_step
sample_x = np.array(xs)
sample_y2 = np.array(ys) ** 2
assert len(xs) == 943


def scan():
    amplitudes = []
    for column in range(321):
        offset = column / 320.0 * half_width
        offset_x = sample_x + offset
        xz = np.sqrt(offset_x * offset_x + screen_distance * screen_distance)
        path = np.sqrt(sample_y2 + xz * xz)
        phase = (2.0 * pi) * (path - screen_distance) / wavelength
        s, c = np.sin(phase).sum(), np.cos(phase).sum()
        amplitudes.append(math.sqrt(c * c + s * s))
    return amplitudes


def median_time(runs):
    """The median time of a scan over `runs` runs, in ms, and the best."""
    scan()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        scan()
        times.append(time.perf_counter() - start)
    return statistics.median(times) * 1e3, min(times) * 1e3


if __name__ == "__main__":
    median, best = median_time(50)
    print(f"numpy scan: median {median:.2f} ms, best {best:.2f} ms over 50 runs")
