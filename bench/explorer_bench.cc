// Benchmarks of the explorer: what a set-up change costs, from the key to
// the canvas the window shows, at the program's own set-up.
//
//   BM_ExplorerKeyToCanvas/T one step of the wavelength (550 <-> 555 nm, so
//                            every pass is a change) and the whole screen
//                            drawn at 1280 x 800: the profile's sums, the
//                            rings' image, the chain at the cursor; the
//                            sums on T threads (1: in turn), as the desktop
//                            spreads them
//   BM_ExplorerNewDiameter/T the same for steps of the diameter about the
//                            program's 1 mm (0.8, 1, 1.2 mm), each
//                            diameter's samplings scaled from the unit
//                            radius's
//   BM_ExplorerDraw          the screen drawn, nothing computed
//   BM_ExplorerSourcesPage   the two-source page drawn at 1280 x 800, its
//                            set-up unchanged, as each frame draws it
#include <benchmark/benchmark.h>

#include <iterator>

#include "display/explorer.h"
#include "display/explorer_pages.h"
#include "platform/common/parallel_for.h"

namespace {

// The sums on `threads` threads, or in turn for 1.
model::ParallelFor on_threads(int threads) {
  if (threads <= 1) return {};
  return [threads](int count, const std::function<void(int)>& body) {
    platform::parallel_for(count, body, threads);
  };
}

void BM_ExplorerKeyToCanvas(benchmark::State& state) {
  display::Explorer explorer(on_threads(static_cast<int>(state.range(0))));
  display::Canvas canvas = display::canvas_for({display::PixelFormat::rgb, 1280, 800});
  bool up = true;
  for (auto _ : state) {
    explorer.act(up ? display::ExplorerAction::increase : display::ExplorerAction::decrease);
    up = !up;
    explorer.draw(canvas);
    benchmark::DoNotOptimize(canvas.rgb.data());
  }
  state.counters["phasors"] = explorer.pattern().phasors;
}
BENCHMARK(BM_ExplorerKeyToCanvas)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ExplorerNewDiameter(benchmark::State& state) {
  display::Explorer explorer(on_threads(static_cast<int>(state.range(0))));
  display::Canvas canvas = display::canvas_for({display::PixelFormat::rgb, 1280, 800});
  explorer.act(display::ExplorerAction::next_control);  // the diameter
  // 1 -> 1.2 -> 1 -> 0.8 -> 1 mm, again and again.
  using A = display::ExplorerAction;
  constexpr A steps[] = {A::increase, A::decrease, A::decrease, A::increase};
  std::size_t step = 0;
  for (auto _ : state) {
    explorer.act(steps[step++ % std::size(steps)]);
    explorer.draw(canvas);
    benchmark::DoNotOptimize(canvas.rgb.data());
  }
}
BENCHMARK(BM_ExplorerNewDiameter)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ExplorerDraw(benchmark::State& state) {
  display::Explorer explorer;
  display::Canvas canvas = display::canvas_for({display::PixelFormat::rgb, 1280, 800});
  for (auto _ : state) {
    explorer.draw(canvas);
    benchmark::DoNotOptimize(canvas.rgb.data());
  }
}
BENCHMARK(BM_ExplorerDraw)->Unit(benchmark::kMillisecond);

void BM_ExplorerSourcesPage(benchmark::State& state) {
  display::Explorer explorer;
  display::ExplorerPages pages;
  pages.choose_page(display::ExplorerPage::two_sources);
  display::Canvas canvas = display::canvas_for({display::PixelFormat::rgb, 1280, 800});
  for (auto _ : state) {
    pages.draw(canvas, explorer);
    benchmark::DoNotOptimize(canvas.rgb.data());
  }
}
BENCHMARK(BM_ExplorerSourcesPage)->Unit(benchmark::kMillisecond);

}  // namespace
