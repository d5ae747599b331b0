#include <array>
#include <span>

#include "model/correct_trig_testing.h"
#include "model/phase_block_hooks.h"

// The paths that the program has, compiled in correct_trig.cc and
// phase_block.cc; only the AVX-512 path's lanes in the baseline's
// instructions, which it never chooses, are compiled here.
namespace model::trig::kernel {
extern template void block_baseline(const double*, double*, double*, std::size_t, NoHooks);
extern template void block_baseline(const double*, double*, double*, std::size_t,
                                    detail::PhasesAndSums);
#if DIFFRACTION_TRIG_WIDE_PATHS
extern template void block_avx2(const double*, double*, double*, std::size_t, NoHooks);
extern template void block_avx2(const double*, double*, double*, std::size_t,
                                detail::PhasesAndSums);
extern template void block_avx512(const double*, double*, double*, std::size_t, NoHooks);
extern template void block_avx512(const double*, double*, double*, std::size_t,
                                  detail::PhasesAndSums);
#endif
}  // namespace model::trig::kernel

namespace model {
namespace {

using detail::PhasesAndSums;
using trig::kernel::BlockRun;
using trig::kernel::NoHooks;

// One path of block_paths: the phases and sums where either is asked for,
// the plain sines and cosines of sin_cos_block where neither is.
template <BlockRun<PhasesAndSums> with, BlockRun<NoHooks> plain>
void test_path(const double* x, double* sin_of, double* cos_of, std::size_t n,
               const NextPhases* next, RunningSums* sums) {
  if (next == nullptr && sums == nullptr)
    plain(x, sin_of, cos_of, n, NoHooks{});
  else
    with(x, sin_of, cos_of, n, PhasesAndSums{next, sums});
}

}  // namespace

std::span<const trig::BlockPath> trig::block_paths() {
  using kernel::block_baseline, kernel::block_wide_lanes;
  static const std::array<BlockPath, 4> value = {
#if DIFFRACTION_TRIG_WIDE_PATHS
    BlockPath{"avx512", has(Isa::avx512),
              &test_path<&kernel::block_avx512<PhasesAndSums>, &kernel::block_avx512<NoHooks>>},
    BlockPath{"avx2", has(Isa::avx2),
              &test_path<&kernel::block_avx2<PhasesAndSums>, &kernel::block_avx2<NoHooks>>},
#else
    BlockPath{"avx512", false, nullptr},
    BlockPath{"avx2", false, nullptr},
#endif
    BlockPath{"avx512 width", true,
              &test_path<&block_wide_lanes<PhasesAndSums>, &block_wide_lanes<NoHooks>>},
    BlockPath{"baseline", true,
              &test_path<&block_baseline<PhasesAndSums>, &block_baseline<NoHooks>>},
  };
  return value;
}

}  // namespace model
