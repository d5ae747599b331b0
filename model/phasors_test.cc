#include "model/phasors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/phasor_sum.h"

namespace model {
namespace {

// At every column, whole or stopped after a few rings, the phasors added in
// the visit order are the sums bit for bit; added in the order of their
// phases (as the chain is drawn) they differ only in the last bits.
TEST(Phasors, AddUpToTheSumsAtEveryColumn) {
  const OpticalSetup setup = compute_optical_setup();
  for (int column = 0; column <= centre_x; ++column) {
    SCOPED_TRACE(column);
    const double offset = column_offset(setup, static_cast<std::int16_t>(column));
    for (const std::size_t rings : {std::size_t{25}, std::size_t{1}, std::size_t{7}}) {
      std::size_t ring = 0;
      const PhasorSum sum = sum_phasors(
          setup, offset, [](double, double) {},
          [&] { return ++ring == rings ? RingVerdict::stop : RingVerdict::go_on; });
      std::vector<Phasor> phasors = phasors_of(setup, offset, rings);
      double sum_sin = 0, sum_cos = 0;
      for (const Phasor& p : phasors) {
        sum_sin = p.sin + sum_sin;
        sum_cos = p.cos + sum_cos;
      }
      ASSERT_EQ(sum_sin, sum.sum_sin) << rings << " rings";
      ASSERT_EQ(sum_cos, sum.sum_cos) << rings << " rings";
      std::sort(phasors.begin(), phasors.end(),
                [](const Phasor& a, const Phasor& b) { return a.phase < b.phase; });
      sum_sin = sum_cos = 0;
      for (const Phasor& p : phasors) {
        sum_sin += p.sin;
        sum_cos += p.cos;
      }
      ASSERT_NEAR(sum_sin, sum.sum_sin, 1e-9 * 943);
      ASSERT_NEAR(sum_cos, sum.sum_cos, 1e-9 * 943);
    }
  }
}

TEST(Phasors, EverySampleOnceInTheVisitOrder) {
  const OpticalSetup setup = compute_optical_setup();
  const std::vector<Phasor> all = phasors_of(setup, 0.0);
  ASSERT_EQ(all.size(), 943u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].sample_x, setup.samples.sample_x[i]);
    EXPECT_EQ(all[i].sample_y, setup.samples.sample_y[i]);
  }
  EXPECT_EQ(phasors_of(setup, 0.0, 1).size(), 1u);  // the centre alone
  EXPECT_EQ(phasors_of(setup, 0.0, 0).size(), 0u);
  EXPECT_EQ(phasors_of(setup, 0.0, 1000).size(), 943u);
}

}  // namespace
}  // namespace model
