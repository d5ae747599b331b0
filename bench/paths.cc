// Every path of the correctly rounded sine and cosine that this processor
// has, side by side in one process, with the C library's vector sine and
// cosine of the same widths (libmvec, not correctly rounded), then each
// one's median as a ratio to the fastest: which path is the fastest here,
// and whether the dispatcher chose it.
//
//   floor/PATH     the sines and cosines of a scan's 302,703 phases, a
//                  block of 128 at a time, summed after each block
//                  (BM_PhaseTrigFloor on that path alone)
//   floor/chosen   the same by model::trig::sin_cos_block, the path the
//                  dispatcher chose
//   scan/PATH      the scan's loop on that path: each block's sines,
//                  cosines and running sums with the next block's phases
//   libmvec/LANES  glibc's _ZGVdN4v_sin and _cos (4 lanes) or
//                  _ZGVeN8v_sin and _cos (8 lanes) over the same phases
//
// Unless told otherwise: 15 repetitions in random order, medians, minima
// and maxima. Pin it to one core (taskset -c N) on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/libmvec.h"
#include "bench/scan_phases.h"
#include "model/correct_trig_testing.h"
#include "model/trig_dispatch.h"

namespace {

using model::trig::BlockPath;

struct Buffers {
  std::vector<double> sin_of = std::vector<double>(bench::scan_block);
  std::vector<double> cos_of = std::vector<double>(bench::scan_block);
};

// The phases, and after them room for a last vector of 8 (ones).
struct Phases {
  std::vector<double> x;
  std::size_t n;
};
const Phases& phases() {
  static const Phases value = [] {
    Phases p{bench::scan_phases(), 0};
    p.n = p.x.size();
    p.x.resize(p.n + 8, 1.0);
    return p;
  }();
  return value;
}

// Each block of the phases by `run`, then summed as the scan sums them.
template <class Run>
void floor_of(benchmark::State& state, Run run) {
  bench::time_floor(state, phases().x, phases().n, run);
}

// The scan's loop on one path, column by column.
void scan_of(benchmark::State& state, const BlockPath& path) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  const std::vector<double>& sx = setup.samples.sample_x;
  const std::vector<double>& sy = setup.samples.sample_y;
  const std::size_t total = sx.size();
  constexpr std::size_t block = bench::scan_block;
  std::vector<double> phase(block), next_phase(block), sin_after(block), cos_after(block);
  Buffers b;
  for (auto _ : state) {
    double total_sin = 0;
    for (std::int16_t column = 0; column <= model::centre_x; ++column) {
      const model::detail::PhaseFormula formula(setup, model::column_offset(setup, column));
      model::RunningSums sums{0, 0, sin_after.data(), cos_after.data()};
      // The first block's phases on the path itself, by a block of none, as
      // the scan forms them.
      const model::NextPhases first =
          formula.next(sx.data(), sy.data(), std::min(block, total), phase.data());
      path.run(phase.data(), b.sin_of.data(), b.cos_of.data(), 0, &first, &sums);
      for (std::size_t start = 0; start < total; start += block) {
        const std::size_t count = std::min(block, total - start), end = start + count;
        const model::NextPhases next = formula.next(
            sx.data() + end, sy.data() + end, std::min(block, total - end), next_phase.data());
        path.run(phase.data(), b.sin_of.data(), b.cos_of.data(), count, &next, &sums);
        std::swap(phase, next_phase);
      }
      total_sin += sums.sin + sums.cos;
    }
    benchmark::DoNotOptimize(total_sin);
  }
}

// Each time of a run's repetitions, by the name of what was timed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const std::string& name = run.run_name.function_name;
      if (run.aggregate_name == "median") median_[name] = run.GetAdjustedRealTime();
      if (run.aggregate_name == "min") low_[name] = run.GetAdjustedRealTime();
      if (run.aggregate_name == "max") high_[name] = run.GetAdjustedRealTime();
    }
  }

  // Each median against the fastest of its kind (floor, scan, libmvec),
  // and the floors against libmvec's of the same width.
  void print_ratios() const {
    std::printf(
        "\nMedians [min; max] (ms), and the medians' ratios to the fastest of each kind:\n");
    for (const char* kind : {"floor/", "scan/", "libmvec/"}) {
      double best = 0;
      for (const auto& [name, time] : median_)
        if (name.starts_with(kind) && (best == 0 || time < best)) best = time;
      for (const auto& [name, time] : median_)
        if (name.starts_with(kind))
          std::printf("  %-16s %7.3f [%.3f; %.3f]  %5.2f\n", name.c_str(), time, at(low_, name),
                      at(high_, name), time / best);
    }
    for (const auto& [path, mvec] :
         {std::pair{"avx512", "libmvec/8 lanes"}, std::pair{"avx2", "libmvec/4 lanes"}}) {
      const double floor = at(median_, std::string("floor/") + path), peer = at(median_, mvec);
      if (floor > 0 && peer > 0)
        std::printf("  floor/%s against %s: %.2f\n", path, mvec, floor / peer);
    }
    std::printf("  the path chosen on this processor: %s\n",
                model::trig::isa_name(model::trig::chosen_isa()));
  }

 private:
  static double at(const std::map<std::string, double>& times, const std::string& name) {
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : it->second;
  }
  std::map<std::string, double> median_, low_, high_;
};

// With the minimum and the maximum of the repetitions beside the median.
void add(const std::string& name, std::function<void(benchmark::State&)> body) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(body))
      ->ComputeStatistics(
          "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
      });
}

void register_all() {
  for (const BlockPath& path : model::trig::block_paths()) {
    if (!path.available || path.name == "avx512 width") continue;
    const BlockPath* p = &path;
    add("floor/" + std::string(path.name), [p](benchmark::State& state) {
      floor_of(state, [p](const double* x, double* s, double* c, std::size_t n) {
        p->run(x, s, c, n, nullptr, nullptr);
      });
    });
    add("scan/" + std::string(path.name), [p](benchmark::State& state) { scan_of(state, *p); });
  }
  add("floor/chosen", [](benchmark::State& state) { floor_of(state, model::trig::sin_cos_block); });
  if (model::trig::has(model::trig::Isa::avx2))
    add("libmvec/4 lanes", [](benchmark::State& state) {
      floor_of(state, [](const double* x, double* s, double* c, std::size_t n) {
        bench::libmvec_sin_cos_4(x, s, c, (n + 3) / 4 * 4);
      });
    });
  if (model::trig::has(model::trig::Isa::avx512))
    add("libmvec/8 lanes", [](benchmark::State& state) {
      floor_of(state, [](const double* x, double* s, double* c, std::size_t n) {
        bench::libmvec_sin_cos_8(x, s, c, (n + 7) / 8 * 8);
      });
    });
}

}  // namespace

int main(int argc, char** argv) {
  // The defaults first, so that the command line overrides them.
  std::vector<char*> args{argv[0]};
  std::string defaults[] = {"--benchmark_repetitions=15",
                            "--benchmark_enable_random_interleaving=true",
                            "--benchmark_report_aggregates_only=true", "--benchmark_time_unit=ms"};
  for (std::string& d : defaults) args.push_back(d.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  register_all();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
