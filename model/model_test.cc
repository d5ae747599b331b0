#include <gtest/gtest.h>
#include <cstdio>
#include "model/phasor_sum.h"
using namespace model;
TEST(Quick, Print) {
  auto s = compute_optical_setup();
  std::printf("%.17g %.17g %.17g %.17g %d\n", s.pi, s.airy_angle, s.airy_radius, s.half_width, s.ring_count);
  for (int c : {0,1,2,80,160,240,320}) {
    auto p = sum_phasors(s, column_offset(s, (int16_t)c), [](double,double){}, []{return RingVerdict::go_on;});
    std::printf("%d %.4f %.4f %.2f %.4f\n", c, p.sum_sin, p.sum_cos, p.intensity, p.amplitude);
  }
}
