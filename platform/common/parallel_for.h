// A loop spread over the processor's cores, for the desktop and the
// benchmarks (the page's WebAssembly has no threads and runs the loop
// itself): body(i) for every i below count, each thread taking every
// threads-th index, so that a loop whose work grows with i is shared
// evenly. Returns once every body has.
#ifndef DIFFRACTION_PLATFORM_COMMON_PARALLEL_FOR_H
#define DIFFRACTION_PLATFORM_COMMON_PARALLEL_FOR_H

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace platform {

inline void parallel_for(int count, const std::function<void(int)>& body, int most_threads = 8) {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const int threads = std::clamp(std::min(cores, most_threads), 1, std::max(count, 1));
  std::vector<std::thread> helpers;
  auto share = [&](int first) {
    for (int i = first; i < count; i += threads) body(i);
  };
  for (int t = 1; t < threads; ++t) helpers.emplace_back(share, t);
  share(0);
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace platform

#endif
