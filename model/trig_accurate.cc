#include "model/trig_accurate.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/trig_fixed.h"

namespace model::trig {
namespace {

std::atomic<std::size_t> count{0};

}  // namespace

SinCos settle(double x) {
  const double magnitude = std::fabs(x);
  if (!(magnitude <= 2147483648.0)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan};
  }
  // Below 2^-26, sin x = x (1 - d) with 0 <= d < x^2/6 < 2^-54.5, nearer x
  // than the midpoint below it (at least 2^-54 x away); below 2^-27,
  // 1 - 2^-55 < cos x <= 1, nearer 1 than 1 - 2^-54.
  if (magnitude < 0x1p-26) return {x, magnitude < 0x1p-27 ? 1.0 : sin_cos_accurate(x).cos};
  return sin_cos_accurate(x);
}

SinCos sin_cos_accurate(double x, int fraction_bits) {
  using namespace fixed;
  count.fetch_add(1, std::memory_order_relaxed);
  // Fixed point needs the argument's last bit (x >= 2^-27: 80 bits below
  // the point) and a result that is not tiny: sin x is zero only at x = 0,
  // which settle() answers.
  if (std::fabs(x) < 0x1p-27) return settle(x);
  // At most max_limbs - 3 limbs and two more for the work: pi/2's own
  // series errors stay in the last limb.
  constexpr int most = max_limbs - 3;
  int n = fraction_bits < 128 ? 2 : (fraction_bits + 63) / 64;
  if (n > most) n = most;
  for (;; n = n * 2 > most ? most : n * 2) {
    // r = x - k pi/2 with pi/2 to two more limbs: for |k| < 2^31 its error
    // is below 2^(31 - 64(n + 2)).
    const double kd = std::nearbyint(x * 0.63661977236758138243);
    const auto k = static_cast<std::int64_t>(kd);
    const Fixed product =
        multiply_small(half_pi(), static_cast<std::uint64_t>(k < 0 ? -k : k), n + 2);
    Fixed kpi = product;
    kpi.negative = k < 0;
    Fixed r = subtract(from_double(x, n + 2), kpi, n + 2);
    Fixed sine, cosine;
    series(r, n + 2, sine, cosine);
    // Errors below 2^(16 - 64(n + 2)) in the series and 2^(31 - 64(n + 2))
    // in r: within 2^(33 - 64(n + 2)) together. Quadrant k mod 4.
    const int quadrant = static_cast<int>(k & 3);
    Fixed s = (quadrant & 1) ? cosine : sine;
    Fixed c = (quadrant & 1) ? sine : cosine;
    if (quadrant & 2) s = negated(s);
    if ((quadrant + 1) & 2) c = negated(c);
    double sin_result, cos_result;
    const bool sin_done = settled(s, n + 2, sin_result);
    const bool cos_done = settled(c, n + 2, cos_result);
    // The last precision, 1344 bits, settles every double by far: the
    // searches of the worst cases of binary64 sine and cosine (V. Lefèvre
    // and J.-M. Muller, "Worst cases for correct rounding of the elementary
    // functions in double precision", 15th IEEE Symposium on Computer
    // Arithmetic, 2001; J.-M. Muller, "Elementary Functions", Birkhäuser,
    // the chapter on the table maker's dilemma) found none that needs
    // 200 bits, as counting predicts: the bits after a result's rounding
    // bit behave as random, and among fewer than 2^64 arguments a run of
    // more than 64 + a few equal bits there is not expected.
    if ((sin_done && cos_done) || n >= most) return {sin_result, cos_result};
  }
}

std::size_t accurate_count() { return count.load(std::memory_order_relaxed); }

}  // namespace model::trig
