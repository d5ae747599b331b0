// The fast path's table: the reduction's step pi/512 in parts and the sine
// and cosine of its multiples over half a turn, each a sum of two doubles,
// computed once in fixed point when first asked for.
#ifndef DIFFRACTION_MODEL_TRIG_TABLE_H
#define DIFFRACTION_MODEL_TRIG_TABLE_H

#include <array>

#include "model/trig_constants.h"

namespace model::trig {

// sin(m pi/512) = sin_high + sin_low and cos(m pi/512) = cos_high +
// cos_low within 2^-106 relatively, side by side so that a lane takes its
// four with one load.
struct Entry {
  double sin_high, sin_low, cos_high, cos_low;
};
struct Tables {
  double p1, p2, p3, p4;  // pi/512 in parts (model/trig_constants.h)
  // pi/512 in parts for fused multiply-add: q1 the nearest double, q2 the
  // nearest to the rest, q3 to what is left.
  double q1, q2, q3;
  alignas(32) std::array<Entry, constants::table_size> entry;
};

const Tables& tables();

}  // namespace model::trig

#endif
