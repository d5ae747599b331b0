// Benchmarks of the scan.
//
//   BM_SumPhasors    one column's summation, with hooks that do nothing
//   BM_CompleteRun   the whole run on the in-memory platform: 321 columns,
//                    the marks, the profile points, 8,025 polls, the message
//   BM_ComputeFloor  the same 321 sums as one plain loop, no checks, no
//                    hooks, no drawing: what the run cannot go below
//   BM_PollKeyIdle   a desktop keyboard poll with nothing to do
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "display/scan.h"
#include "model/phasor_sum.h"
#include "platform/memory/memory_platform.h"
#if DIFFRACTION_BENCH_SDL
#include "platform/sdl/sdl_platform.h"
#endif

namespace {

// One poll after every ring of every column.
long polls_in_complete_scan() {
  return long{model::centre_x + 1} * model::compute_optical_setup().ring_count;
}

void BM_SumPhasors(benchmark::State& state) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  const double offset = model::column_offset(setup, 80);
  for (auto _ : state) {
    auto sum = model::sum_phasors(
        setup, offset, [](double, double) {}, [] { return model::RingVerdict::go_on; });
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SumPhasors)->Unit(benchmark::kMicrosecond);

void BM_CompleteRun(benchmark::State& state) {
  // A key pressed during the wait ends the run.
  memory_platform::Script script;
  script.keys.push_back(
      memory_platform::unreported_at(polls_in_complete_scan() + 2, platform::KeyAction::modifier));
  for (auto _ : state) {
    auto result = memory_platform::run(script, display::run_program);
    benchmark::DoNotOptimize(result.polls);
  }
}
BENCHMARK(BM_CompleteRun)->Unit(benchmark::kMillisecond);

void BM_ComputeFloor(benchmark::State& state) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  for (auto _ : state) {
    double total = 0;
    for (int column = 0; column <= model::centre_x; ++column) {
      const double offset = column / double{model::centre_x} * setup.half_width;
      double sum_sin = 0, sum_cos = 0, ring_radius = 0;
      for (int ring = 1; ring <= setup.ring_count; ++ring) {
        int points = static_cast<int>(std::nearbyint(setup.pi * ring_radius / setup.sample_step));
        if (ring_radius == 0) points = 1;
        const double angle_step = setup.pi / points;
        double angle = -angle_step / 2;
        for (int k = 1; k <= points; ++k) {
          angle += angle_step;
          const double x = std::cos(angle) * ring_radius;
          const double y = std::sin(angle) * ring_radius;
          const double offset_x = x + offset;
          const double xz = std::sqrt(offset_x * offset_x +
                                      setup.screen_distance * setup.screen_distance);
          const double path = std::sqrt(y * y + xz * xz);
          const double phase = 2 * setup.pi * (path - setup.screen_distance) / setup.wavelength;
          sum_sin += std::sin(phase);
          sum_cos += std::cos(phase);
        }
        ring_radius += setup.sample_step;
      }
      total += std::sqrt(sum_cos * sum_cos + sum_sin * sum_sin);
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ComputeFloor)->Unit(benchmark::kMillisecond);

#if DIFFRACTION_BENCH_SDL
// A keyboard poll of the desktop platform with no key waiting and nothing
// new to show, the window open (under Xvfb where there is no display).
void BM_PollKeyIdle(benchmark::State& state) {
  sdl_platform::SdlPlatform desktop;
  if (!desktop.open()) {
    state.SkipWithError(("no window: " + desktop.failure()).c_str());
    return;
  }
  desktop.poll_key();  // shows the cleared screen
  for (auto _ : state) {
    auto key = desktop.poll_key();
    benchmark::DoNotOptimize(key);
  }
  desktop.close();
}
BENCHMARK(BM_PollKeyIdle);
#endif

}  // namespace

BENCHMARK_MAIN();
