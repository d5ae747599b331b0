// The accurate path of the correctly rounded sine and cosine: fixed point of
// 192 bits or more, with more until the rounding is settled. Slow (several
// microseconds), and taken only where the fast path's rounding test fails.
#ifndef DIFFRACTION_MODEL_TRIG_ACCURATE_H
#define DIFFRACTION_MODEL_TRIG_ACCURATE_H

#include <cstddef>

#include "model/trig_result.h"

namespace model::trig {

// With `fraction_bits` bits at first (at least 128), and more until the
// rounding is settled.
SinCos sin_cos_accurate(double x, int fraction_bits = 192);

// What the block paths give an argument their rounding test did not settle
// (or did not take: below 2^-26, above 2^22, not finite): the value known
// without evaluation, NaN out of range, else the accurate path's.
SinCos settle(double x);

// How often sin_cos_accurate has run since the program started.
std::size_t accurate_count();

}  // namespace model::trig

#endif
