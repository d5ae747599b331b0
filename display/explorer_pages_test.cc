// The explorer's pages: V goes round them, the slit's page is the
// explorer's screen with the slit's profile in place of the amplitude, and
// the two-source page's keys choose what they say.
#include "display/explorer_pages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace display {
namespace {

TEST(ExplorerPages, TheSlitsPageChangesOnlyTheAmplitudesArea) {
  Explorer explorer;
  ExplorerPages pages;
  Canvas pattern = canvas_for({PixelFormat::rgb, 1024, 640});
  Canvas slit = pattern;
  pages.draw(pattern, explorer);
  bool changed = false;
  ASSERT_TRUE(pages.key("v", false, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(pages.page(), ExplorerPage::slit);
  pages.draw(slit, explorer);
  const Rect amplitude = explorer_layout(1024, 640).amplitude;
  int inside = 0, outside = 0;
  for (int y = 0; y < 640; ++y)
    for (int x = 0; x < 1024; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * 1024 + static_cast<std::size_t>(x);
      if (pattern.rgb[at] != slit.rgb[at]) ++(amplitude.contains(x, y) ? inside : outside);
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  // The explorer's keys still act on the slit's page.
  EXPECT_FALSE(pages.key("ArrowRight", false, changed));
}

TEST(ExplorerPages, TheTwoSourceKeysChooseTheScene) {
  ExplorerPages pages;
  bool changed = false;
  pages.key("v", false, changed);
  pages.key("V", false, changed);
  ASSERT_EQ(pages.page(), ExplorerPage::two_sources);
  struct Row {
    const char* key;
    bool shift;
    double separation, ratio;
    model::Instrument instrument;
    int target;
  };
  using model::Instrument;
  const double dimmer = std::pow(10.0, -0.04);
  const Row rows[] = {
      {"ArrowRight", false, 1.01, 1, Instrument::eye, -1},
      {"ArrowRight", true, 1.11, 1, Instrument::eye, -1},
      {"ArrowDown", false, 1.11, dimmer, Instrument::eye, -1},
      {"ArrowUp", false, 1.11, 1, Instrument::eye, -1},
      {"ArrowUp", false, 1.11, 1, Instrument::eye, -1},  // held at 1
      // The refractor's first target: Mizar A and B, 14,4 arc-seconds.
      {"i", false, 3, 0, Instrument::refractor_60, 0},
      {"c", false, 2.35 / 2.306, 0, Instrument::refractor_60, 1},
      {"Tab", false, 2.35 / 2.306, 0, Instrument::refractor_60, 1},  // taken, nothing done
      {"r", false, 1, 1, Instrument::eye, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_TRUE(pages.key(row.key, row.shift, changed));
    const TwoSourceScene& scene = pages.scene();
    EXPECT_NEAR(scene.choice.separation, row.separation, 2e-3);
    if (row.ratio > 0) {
      EXPECT_NEAR(scene.choice.ratio, row.ratio, 1e-12);
    }
    EXPECT_EQ(scene.instrument, row.instrument);
    EXPECT_EQ(scene.target, row.target);
  }
  // The eye's pupil goes round 2 to 7 mm by half millimetres.
  EXPECT_EQ(pages.scene().diameter_mm, 2.3);
  for (const double expected : {2.8, 3.3, 3.8, 4.3, 4.8, 5.3, 5.8, 6.3, 6.8, 2.0}) {
    pages.key("d", false, changed);
    EXPECT_NEAR(pages.scene().diameter_mm, expected, 1e-12);
  }
}

}  // namespace
}  // namespace display
