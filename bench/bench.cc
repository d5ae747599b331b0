// Benchmarks of the scan.
//
//   BM_SumPhasors    one column's summation, with hooks that do nothing
//   BM_CompleteRun   the whole run on the in-memory platform: 321 columns,
//                    the marks, the profile points, 8,025 polls, the message
//   BM_ScanSums      the 642 sums of a complete scan, nothing drawn: the
//                    physics of BM_CompleteRun alone
//   BM_PhaseTrigFloor  the correctly rounded sine and cosine of every phase
//                    of a scan, and nothing else: the floor of the scan
//   BM_ChainView     the chain of phasors of one column drawn on its view:
//                    what showing it costs a step of the scan
//   BM_PollKeyIdle   a desktop keyboard poll with nothing to do
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/scan_phases.h"
#include "display/chain_view.h"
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
    auto sum = model::complete_sum(setup, offset);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SumPhasors)->Unit(benchmark::kMicrosecond);

void BM_ScanSums(benchmark::State& state) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  for (auto _ : state) {
    double total = 0;
    for (std::int16_t column = 0; column <= model::centre_x; ++column)
      total += model::complete_sum(setup, model::column_offset(setup, column)).intensity;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_ScanSums)->Unit(benchmark::kMillisecond);

void BM_ChainView(benchmark::State& state) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  platform::Framebuffer view;
  const int column = static_cast<int>(state.range(0));
  for (auto _ : state) {
    display::draw_chain(view, setup, column, setup.ring_count);
    benchmark::DoNotOptimize(view.pixels().data());
  }
}
BENCHMARK(BM_ChainView)->Arg(0)->Arg(82)->Arg(320)->Unit(benchmark::kMicrosecond);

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

// The correctly rounded sines and cosines of the 302,703 phases of a
// complete scan, a block at a time as the sums take them: what no exact
// method can avoid, since each phase needs its own. Its counter "accurate"
// is how many phases a scan leaves to the accurate path.
void BM_PhaseTrigFloor(benchmark::State& state) {
  const std::vector<double> phases = bench::scan_phases();
  const std::size_t accurate_before = model::trig::accurate_calls();
  bench::time_floor(state, phases, phases.size(),
                    [](const double* x, double* s, double* c, std::size_t n) {
                      model::trig::sin_cos_block(x, s, c, n);
                    });
  state.counters["phases"] = static_cast<double>(phases.size());
  state.counters["accurate"] =
      static_cast<double>(model::trig::accurate_calls() - accurate_before) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhaseTrigFloor)->Unit(benchmark::kMillisecond);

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
