#include "display/plot.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "model/phasor_sum.h"
#include "platform/memory/memory_platform.h"
#include "platform/platform.h"
#include "tests/expected_screen.h"
#include "tests/screen_pixels.h"

namespace display {
namespace {

using test_support::Pixel;
using test_support::pixels_of;

// A fresh screen with only what `draw` puts on it.
template <class Draw>
platform::Framebuffer draw_alone(Draw draw) {
  return memory_platform::run({},
                              [&] {
                                open_plot();
                                draw();
                                platform::end_program();
                              })
      .screen;
}

model::PhasorSum complete_sum(int column) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  return model::complete_sum(setup, model::column_offset(setup, static_cast<std::int16_t>(column)));
}

TEST(Plot, AxesAreTwoFullWidthLines) {
  const auto screen = draw_alone(draw_axes);
  std::set<Pixel> expected;
  for (int x = 0; x < screen_width; ++x) {
    expected.insert({x, 240});
    expected.insert({x, 470});
  }
  EXPECT_EQ(pixels_of(screen, axis_colour), expected);
  EXPECT_EQ(pixels_of(screen, background_colour).size(),
            std::size_t{screen_width} * screen_height - 2u * screen_width);
}

TEST(Plot, ProfilePointsOfEdgeColumns) {
  struct Row {
    int column;
    std::set<Pixel> drawn;
  };
  const Row rows[] = {
      {0, {{320, 4}, {320, 8}}},
      {1, {{321, 4}, {319, 4}, {321, 8}, {319, 8}}},
      {319, {{639, 233}, {1, 233}, {639, 470}, {1, 470}}},
      // x = 640 is one past the right edge: skipped, not wrapped to row 234.
      {320, {{0, 233}, {0, 470}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.column);
    const model::PhasorSum sum = complete_sum(row.column);
    const auto screen = draw_alone(
        [&] { plot_column(static_cast<std::int16_t>(row.column), sum.amplitude, sum.intensity); });
    EXPECT_EQ(pixels_of(screen, curve_colour), row.drawn);
  }
}

TEST(Plot, PartialColumnZeroLandsOnBothAxes) {
  // Amplitude and intensity 1: rows 239.75 and 469.99948.
  const auto screen = draw_alone([] { plot_column(0, 1.0, 1.0); });
  EXPECT_EQ(pixels_of(screen, curve_colour), (std::set<Pixel>{{320, 240}, {320, 470}}));
}

TEST(Plot, ProfilesLandOnTheAxisRowsExactlyWhereExpected) {
  const auto& screen = test_support::complete_screen();
  auto in = [](int column, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [first, last] : ranges)
      if (column >= first && column <= last) return true;
    return false;
  };
  for (int column = 1; column <= 320; ++column) {
    SCOPED_TRACE(column);
    const bool on_intensity_axis = in(column, {{79, 85}, {142, 158}, {204, 235}, {261, 320}});
    const bool on_amplitude_axis = in(column, {{149, 149}, {217, 217}, {283, 285}});
    // Each screen column x belongs to one scan column |x - 320|.
    for (int x : {320 - column, 320 + column}) {
      if (x > 639) continue;
      EXPECT_EQ(screen.at(x, 470), on_intensity_axis ? curve_colour : axis_colour);
      EXPECT_EQ(screen.at(x, 240), on_amplitude_axis ? curve_colour : axis_colour);
    }
  }
  EXPECT_EQ(screen.at(320, 240), sample_colour);  // the centre mark
}

TEST(Plot, NothingAboveRowFourAndMessageCellsFreeOfThePlot) {
  const auto& screen = test_support::complete_screen();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < screen_width; ++x) EXPECT_NE(screen.at(x, y), curve_colour);
  // No curve point with x at most 279 lies above row 98.
  for (int y = 0; y < 98; ++y)
    for (int x = 0; x < 280; ++x) EXPECT_NE(screen.at(x, y), curve_colour) << x << "," << y;
}

TEST(Plot, SampleMarksOfOneColumn) {
  const auto screen = draw_alone([] {
    const model::OpticalSetup setup = model::compute_optical_setup();
    model::sum_phasors(setup, 0.0, mark_sample, [] { return model::RingVerdict::go_on; });
  });
  const auto marks = pixels_of(screen, sample_colour);
  EXPECT_EQ(marks.size(), 943u);  // all distinct
  int low_x = 640, high_x = -1, low_y = 480, high_y = -1, on_axis = 0;
  for (auto [x, y] : marks) {
    low_x = std::min(low_x, x), high_x = std::max(high_x, x);
    low_y = std::min(low_y, y), high_y = std::max(high_y, y);
    on_axis += y == 240;
  }
  EXPECT_EQ(low_x, 104);
  EXPECT_EQ(high_x, 536);
  EXPECT_EQ(low_y, 240);
  EXPECT_EQ(high_y, 456);
  EXPECT_EQ(on_axis, 1);
  EXPECT_TRUE(marks.count({320, 240}));
  EXPECT_TRUE(marks.count({320, 456}));  // middle of the outer ring
}

TEST(Plot, HalfwayRowsGoToTheEvenRowAfterNarrowing) {
  // Samples by (ring, index in ring, from 1), the row they land on as a
  // 32-bit real, and the row drawn.
  struct Tie {
    int ring, sample;
    float narrowed_row;
    int row;
  };
  const Tie ties[] = {
      {2, 1, 244.5f, 244}, {2, 3, 244.5f, 244}, {4, 2, 253.5f, 254}, {4, 8, 253.5f, 254}};
  std::vector<std::vector<std::pair<double, double>>> rings(1);
  const model::OpticalSetup setup = model::compute_optical_setup();
  model::sum_phasors(
      setup, 0.0,
      [&](double x, double y) {
        rings.back().push_back({x, y});
      },
      [&] {
        rings.emplace_back();
        return model::RingVerdict::go_on;
      });
  for (const Tie& tie : ties) {
    SCOPED_TRACE(testing::Message() << "ring " << tie.ring << " sample " << tie.sample);
    // Plain copies: a lambda cannot capture structured bindings before C++20
    // compilers caught up (clang 14 refuses it).
    const double x = rings[tie.ring - 1][tie.sample - 1].first;
    const double y = rings[tie.ring - 1][tie.sample - 1].second;
    EXPECT_EQ(static_cast<float>(centre_y + y * aperture_scale), tie.narrowed_row);
    const auto marks = pixels_of(draw_alone([x, y] { mark_sample(x, y); }), sample_colour);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.begin()->second, tie.row);
  }
}

}  // namespace
}  // namespace display
