// For the tests: where a function of one variable is smallest or largest
// between two bounds, by golden-section search (80 steps: far below any
// tolerance the tests use).
#ifndef DIFFRACTION_TESTS_EXTREMUM_H
#define DIFFRACTION_TESTS_EXTREMUM_H

#include <cmath>
#include <functional>

namespace test_support {

inline double extremum(const std::function<double(double)>& f, double a, double b, bool maximum) {
  const double ratio = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 80; ++i) {
    const double c = b - ratio * (b - a), d = a + ratio * (b - a);
    if ((f(c) > f(d)) == maximum)
      b = d;
    else
      a = c;
  }
  return (a + b) / 2;
}

}  // namespace test_support

#endif
