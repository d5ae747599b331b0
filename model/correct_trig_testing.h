// The sine and cosine's inner paths, for the tests that hold each against
// the others and against MPFR.
#ifndef DIFFRACTION_MODEL_CORRECT_TRIG_TESTING_H
#define DIFFRACTION_MODEL_CORRECT_TRIG_TESTING_H

#include <cstddef>
#include <span>
#include <string_view>

#include "model/correct_trig.h"
#include "model/phase_block_types.h"
#include "model/trig_accurate.h"

namespace model::trig {

// The fast evaluation, one form a processor feature set; `run` runs the
// block with it alone (the rounding test's failures still go to the
// accurate path), with the phases and sums of model/phase_block.h or,
// both nullptr, without. Also one of the AVX-512 path's lanes in the
// baseline's instructions, never chosen: the width of the AVX-512 form,
// tested on processors without it. The baseline is last.
struct BlockPath {
  std::string_view name;
  bool available;  // on this processor
  void (*run)(const double* x, double* sin_of, double* cos_of, std::size_t n,
              const NextPhases* next, RunningSums* sums);  // either may be nullptr
};
std::span<const BlockPath> block_paths();

}  // namespace model::trig

#endif
