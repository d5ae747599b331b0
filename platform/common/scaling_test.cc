// How the picture fills a window or a page, with views beside it or
// instead of it, and the window's first size (scaling.h).
#include "platform/common/scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(FitPicture, LargestFourThirdsAreaSharpBetweenWholeScales) {
  struct Row {
    int width, height;
    PictureFit fit;
  };
  const Row rows[] = {
      {640, 480, {0, 0, 640, 480, 1, false}},
      {1280, 960, {0, 0, 1280, 960, 2, false}},
      {1280, 1024, {0, 32, 1280, 960, 2, false}},
      {1920, 1080, {240, 0, 1440, 1080, 3, true}},  // 2.25: up 3, then down
      // r between 1 and 2: k >= r / (r - 1), so that centres stay exact.
      {1280, 800, {107, 0, 1066, 800, 3, true}},   // r = 1.67
      {1278, 958, {0, 0, 1277, 958, 3, true}},     // r = 1.995
      {1080, 1920, {0, 555, 1080, 810, 3, true}},  // r = 1.69, a phone at dpr 3
      {700, 525, {0, 0, 700, 525, 8, true}},       // r = 1.09: at most 8
      {3840, 2160, {480, 0, 2880, 2160, 5, true}},
      {360, 640, {0, 185, 360, 270, 1, true}},  // below 640: down, smoothly
      {0, 480, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
    const PictureFit fit = fit_picture(row.width, row.height);
    EXPECT_EQ(fit.x, row.fit.x);
    EXPECT_EQ(fit.y, row.fit.y);
    EXPECT_EQ(fit.width, row.fit.width);
    EXPECT_EQ(fit.height, row.fit.height);
    EXPECT_EQ(fit.whole_scale, row.fit.whole_scale);
    EXPECT_EQ(fit.linear, row.fit.linear);
  }
}

// The window's first size: the largest exact one in the room the frame
// leaves, a whole multiple where that is nearly as large.
TEST(WindowSize, TheLargestExactSizeOrAWholeMultiple) {
  struct Row {
    const char* screen;
    int width, height, panes;
    WindowSize size;
  };
  const Row rows[] = {
      {"1280 x 800 laptop", 1278, 775, 1, {1033, 775}},
      {"1920 x 1080 projector", 1918, 1055, 1, {1280, 960}},
      {"1024 x 768", 1022, 743, 1, {990, 743}},
      {"800 x 600", 798, 575, 1, {766, 575}},
      {"too close to 640 to stay exact", 700, 525, 1, {640, 480}},
      {"smaller than the picture", 600, 400, 1, {640, 480}},
      {"with the chain, 1280 x 1024", 1278, 1000, 2, {1280, 480}},
      {"with the chain, 2560 x 1440", 2558, 1400, 2, {2558, 959}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    const WindowSize size = window_size(row.width, row.height, row.panes);
    EXPECT_EQ(size.width, row.size.width);
    EXPECT_EQ(size.height, row.size.height);
    const PictureFit fit = row.panes == 2 ? fit_panes(size.width, size.height).picture
                                          : fit_picture(size.width, size.height);
    EXPECT_TRUE(exact_at_centres(fit));
  }
}

bool same(const PictureFit& a, const PictureFit& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.whole_scale == b.whole_scale && a.linear == b.linear;
}

// An image of any shape takes the largest area of its shape, by the rule
// of the picture.
TEST(ViewLayout, AnImageOfItsOwnShape) {
  struct Row {
    int width, height;
    ImageSize image;
    PictureFit fit;
  };
  const Row rows[] = {
      {1000, 700, {320, 320}, {150, 0, 700, 700, 3, true}},
      {640, 900, {320, 320}, {0, 130, 640, 640, 2, false}},
      {300, 100, {600, 100}, {0, 25, 300, 50, 1, true}},
      {1280, 960, {640, 480}, {0, 0, 1280, 960, 2, false}},
  };
  for (const Row& row : rows)
    EXPECT_TRUE(same(fit_image(row.width, row.height, row.image), row.fit))
        << row.width << " x " << row.height;
}

// Side by side in equal columns, the picture first unless the views take
// its place; with no view, the picture all the same.
TEST(ViewLayout, BesideOrInstead) {
  const ImageSize screen{};
  struct Row {
    int width, height;
    ViewPlace place;
    std::vector<ImageSize> views;
    bool picture_shown;
    std::vector<int> lefts;  // of each area shown, the picture's first
    std::vector<int> widths;
  };
  const Row rows[] = {
      {1280, 480, ViewPlace::beside, {screen}, true, {0, 640}, {640, 640}},
      {1281, 480, ViewPlace::beside, {screen}, true, {0, 640}, {640, 640}},
      {1280, 480, ViewPlace::instead, {screen}, false, {320}, {640}},
      {1280, 480, ViewPlace::instead, {}, true, {320}, {640}},
      {1920, 480, ViewPlace::beside, {screen, screen}, true, {0, 640, 1280}, {640, 640, 640}},
      // 1001 in three: columns of 333, 334 and 334 pixels.
      {1001, 2000, ViewPlace::beside, {screen, {100, 100}}, true, {0, 333, 667}, {333, 334, 334}},
      {800, 300, ViewPlace::instead, {screen, {200, 300}}, false, {0, 500}, {400, 200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.width);
    const ShownFits fits = fit_shown(row.width, row.height, row.place, row.views);
    EXPECT_EQ(fits.picture_shown, row.picture_shown);
    std::vector<PictureFit> areas = fits.views;
    if (fits.picture_shown) areas.insert(areas.begin(), fits.picture);
    ASSERT_EQ(areas.size(), row.lefts.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i].x, row.lefts[i]) << i;
      EXPECT_EQ(areas[i].width, row.widths[i]) << i;
    }
  }
  // One view of the screen's size beside it: the two halves.
  const PaneFit halves = fit_panes(1280, 480);
  EXPECT_TRUE(same(halves.picture, fit_picture(640, 480)));
  EXPECT_EQ(halves.view.x, 640);
}

}  // namespace
}  // namespace platform
