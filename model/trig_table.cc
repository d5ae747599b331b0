#include "model/trig_table.h"

#include <cstdint>

#include "model/trig_fixed.h"

namespace model::trig {

const Tables& tables() {
  static const Tables value = [] {
    using namespace fixed;
    constexpr int n = 4;
    Tables t{};
    const Fixed step = divide_small(half_pi(), 256, n);  // exact: a power of two
    Fixed fused_rest = step;
    for (double* part : {&t.q1, &t.q2, &t.q3}) {
      *part = to_double(fused_rest, n);
      fused_rest = subtract(fused_rest, from_double(*part, n), n);
    }
    Fixed rest = step;
    double* parts[] = {&t.p1, &t.p2, &t.p3};
    for (int part = 0; part < 3; ++part) {
      const Fixed kept = truncated(rest, constants::part_end_bits[part]);
      *parts[part] = to_double(kept, n);  // exact: at most 23 bits
      rest = subtract(rest, kept, n);
    }
    t.p4 = to_double(rest, n);
    auto split = [&](const Fixed& v, double& high, double& low) {
      high = to_double(v, n);
      low = to_double(subtract(v, from_double(high, n), n), n);
    };
    // The series below pi/4; beyond, sin(m step) = cos((256 - m) step) up
    // to a quarter turn, and past it sin(m step) = cos((m - 256) step),
    // cos(m step) = -sin((m - 256) step): each value is one of the series'
    // own, so that cos(pi/2) is 0 exactly.
    constexpr int quarter = constants::table_size / 2;
    for (int m = 0; m <= quarter / 2; ++m) {
      Fixed sine, cosine;
      series(multiply_small(step, static_cast<std::uint64_t>(m), n), n, sine, cosine);
      Entry& e = t.entry[static_cast<std::size_t>(m)];
      Entry& mirror = t.entry[static_cast<std::size_t>(quarter - m)];
      split(sine, e.sin_high, e.sin_low);
      split(cosine, e.cos_high, e.cos_low);
      mirror = {e.cos_high, e.cos_low, e.sin_high, e.sin_low};
    }
    for (int m = quarter; m < constants::table_size; ++m) {
      const Entry& e = t.entry[static_cast<std::size_t>(m - quarter)];
      // 0 - v, not -v: cos(pi/2) is +0, as the checks derive it.
      t.entry[static_cast<std::size_t>(m)] = {e.cos_high, e.cos_low, 0.0 - e.sin_high,
                                              0.0 - e.sin_low};
    }
    return t;
  }();
  return value;
}

}  // namespace model::trig
