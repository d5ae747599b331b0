// The layout of views beside the picture or instead of it (scaling.h).
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/scaling.h"

namespace platform {
namespace {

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
