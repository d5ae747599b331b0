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
      // r below about 1.14: k would pass 8; each pixel the one under its
      // centre instead.
      {700, 525, {0, 0, 700, 525, 8, true, true}},  // r = 1.09
      {683, 512, {0, 0, 682, 512, 8, true, true}},  // 1366 x 768 in two panes
      {731, 548, {0, 0, 730, 548, 8, true, true}},
      {732, 549, {0, 0, 732, 549, 8, true, false}},  // r = 1.144: 8 is enough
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
    EXPECT_EQ(fit.nearest, row.fit.nearest);
    EXPECT_TRUE(fit.width < 640 || fit.nearest || exact_at_centres(fit));
  }
}

// Each output pixel of an area takes the image pixel under its centre: for
// an area just wider than the image, every image pixel is shown, and only
// the few that take two output pixels are doubled.
TEST(NearestUnder, TheImagePixelUnderEachCentre) {
  struct Row {
    int output, area, image, pixel;
  };
  const Row rows[] = {
      {0, 683, 640, 0},   {682, 683, 640, 639}, {15, 683, 640, 14},
      {16, 683, 640, 15}, {511, 512, 480, 479}, {1, 2, 640, 480},
      {0, 1280, 640, 0},  {1, 1280, 640, 0},    {2, 1280, 640, 1},
  };
  for (const Row& row : rows)
    EXPECT_EQ(nearest_under(row.output, row.area, row.image), row.pixel)
        << row.output << " of " << row.area;
  // Every column of the picture is under some centre, in order.
  for (const int area : {641, 683, 700, 731}) {
    int last = -1;
    for (int x = 0; x < area; ++x) {
      const int column = nearest_under(x, area, 640);
      EXPECT_TRUE(column == last || column == last + 1) << area << ": " << x;
      last = column;
    }
    EXPECT_EQ(last, 639) << area;
  }
}

// The window's first size: the largest exact one in the room the frame
// leaves, a whole multiple where that is nearly as large; with the chain,
// panes reduced or stacked where two 640 x 480 do not fit.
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
      {"with the chain, 1280 x 1024", 1278, 1000, 2, {1278, 479}},
      {"with the chain, 2560 x 1440", 2558, 1400, 2, {2558, 959}},
      {"with the chain, 1024 x 768", 1022, 743, 2, {1022, 383}},
      {"with the chain, 1024 x 600", 1022, 575, 2, {1022, 383}},
      {"with the chain, 1366 x 768", 1364, 743, 2, {1280, 480}},
      {"with the chain, 1920 x 1080", 1918, 1055, 2, {1918, 719}},
      {"with the chain, a portrait 768 x 1024", 766, 999, 2, {640, 960}},
      {"with the chain, a portrait 1080 x 1920", 1078, 1895, 2, {1078, 1616}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    const WindowSize size = window_size(row.width, row.height, row.panes);
    EXPECT_EQ(size.width, row.size.width);
    EXPECT_EQ(size.height, row.size.height);
    if (row.panes == 1) {
      EXPECT_TRUE(exact_at_centres(fit_picture(size.width, size.height)));
      continue;
    }
    // Both panes fit the area, fill the window as it opens (within a
    // pixel's rounding) and are exact at every centre (by the nearest stage
    // where the two steps are not).
    EXPECT_LE(size.width, row.width);
    EXPECT_LE(size.height, row.height);
    const PaneFit panes = fit_panes(size.width, size.height);
    for (const PictureFit& fit : {panes.picture, panes.view}) {
      EXPECT_GE(2 * fit.width * fit.height, (size.width - 2) * (size.height - 2));
      EXPECT_TRUE(fit.width < 640 || exact_at_centres(fit) || fit.nearest) << fit.width;
    }
  }
}

// In the work area with the frame: with the chain, the exact multiple that
// fills the screen's width where only a frame's thin sides leave it, and the
// window centred with its frame; the minimum size never beyond the first.
TEST(WindowSize, FramedOnTheScreen) {
  const Frame openbox{1, 1, 23, 4}, thick{6, 6, 30, 6};
  struct Row {
    const char* screen;
    int width, height;
    Frame frame;
    int panes;
    WindowSize size, minimum;
    WindowPlace place;  // on a work area at 0, 0
  };
  const Row rows[] = {
      {"1280 x 1024, chain", 1280, 1024, openbox, 2, {1280, 480}, {1280, 480}, {0, 281}},
      {"2560 x 1440, chain", 2560, 1440, openbox, 2, {2560, 960}, {1280, 480}, {0, 249}},
      {"3840 x 2160, chain", 3840, 2160, openbox, 2, {3840, 1440}, {1280, 480}, {0, 369}},
      {"1024 x 768, chain", 1024, 768, openbox, 2, {1022, 383}, {1022, 383}, {1, 202}},
      {"1024 x 600, chain", 1024, 600, openbox, 2, {1022, 383}, {1022, 383}, {1, 118}},
      {"1280 x 800, chain", 1280, 800, openbox, 2, {1280, 480}, {1280, 480}, {0, 169}},
      {"1366 x 768, chain", 1366, 768, openbox, 2, {1280, 480}, {1280, 480}, {43, 153}},
      {"2560 x 1440, chain, a thick frame",
       2560,
       1440,
       thick,
       2,
       {2548, 955},
       {1280, 480},
       {6, 254}},
      {"1920 x 1080, picture", 1920, 1080, openbox, 1, {1280, 960}, {640, 480}, {320, 69}},
      {"1280 x 1024, picture: the frame stays on",
       1280,
       1024,
       openbox,
       1,
       {1278, 958},
       {640, 480},
       {1, 42}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    const WindowSize size = framed_window_size(row.width, row.height, row.frame, row.panes);
    EXPECT_EQ(size.width, row.size.width);
    EXPECT_EQ(size.height, row.size.height);
    const WindowSize minimum = minimum_window_size(size, row.panes);
    EXPECT_EQ(minimum.width, row.minimum.width);
    EXPECT_EQ(minimum.height, row.minimum.height);
    const WindowPlace place = centred_window(0, 0, row.width, row.height, size, row.frame);
    EXPECT_EQ(place.x, row.place.x);
    EXPECT_EQ(place.y, row.place.y);
    // The window itself, and its title bar, on the screen.
    EXPECT_GE(place.x, 0);
    EXPECT_LE(place.x + size.width, row.width);
    EXPECT_GE(place.y - row.frame.top, 0);
    EXPECT_LE(place.y + size.height + row.frame.bottom, row.height);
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
// its place, or stacked in equal rows on an output taller than wide; with
// no view, the picture all the same.
TEST(ViewLayout, BesideOrInstead) {
  const ImageSize screen{};
  const ViewPlace beside = ViewPlace::beside, instead = ViewPlace::instead;
  struct Area {
    int left, top, width;
  };
  struct Row {
    int width, height;
    ViewPlace place;
    std::vector<ImageSize> views;
    bool picture_shown, stacked;
    std::vector<Area> areas;  // of each image shown, the picture's first
  };
  const Row rows[] = {
      {1280, 480, beside, {screen}, true, false, {{0, 0, 640}, {640, 0, 640}}},
      {1281, 480, beside, {screen}, true, false, {{0, 0, 640}, {640, 0, 640}}},
      {1280, 480, instead, {screen}, false, false, {{320, 0, 640}}},
      {1280, 480, instead, {}, true, false, {{320, 0, 640}}},
      {1920,
       480,
       beside,
       {screen, screen},
       true,
       false,
       {{0, 0, 640}, {640, 0, 640}, {1280, 0, 640}}},
      // 1001 in three: columns of 333, 334 and 334 pixels.
      {1001,
       400,
       beside,
       {screen, {100, 100}},
       true,
       false,
       {{0, 75, 333}, {333, 75, 334}, {667, 33, 334}}},
      {800, 300, instead, {screen, {200, 300}}, false, false, {{0, 0, 400}, {500, 0, 200}}},
      // Taller than wide: rows of 500 and 501 pixels, each pane 480 x 360.
      {480, 1001, beside, {screen}, true, true, {{0, 70, 480}, {0, 570, 480}}},
      {600, 1600, beside, {screen}, true, true, {{0, 175, 600}, {0, 975, 600}}},
      // Square: side by side still.
      {1000, 1000, beside, {screen}, true, false, {{0, 312, 500}, {500, 312, 500}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
    const ShownFits fits = fit_shown(row.width, row.height, row.place, row.views);
    EXPECT_EQ(fits.picture_shown, row.picture_shown);
    EXPECT_EQ(fits.stacked, row.stacked);
    std::vector<PictureFit> areas = fits.views;
    if (fits.picture_shown) areas.insert(areas.begin(), fits.picture);
    ASSERT_EQ(areas.size(), row.areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
      EXPECT_EQ(areas[i].x, row.areas[i].left) << i;
      EXPECT_EQ(areas[i].y, row.areas[i].top) << i;
      EXPECT_EQ(areas[i].width, row.areas[i].width) << i;
    }
  }
  // One view of the screen's size beside it: the two halves.
  const PaneFit halves = fit_panes(1280, 480);
  EXPECT_TRUE(same(halves.picture, fit_picture(640, 480)));
  EXPECT_EQ(halves.view.x, 640);
}

}  // namespace
}  // namespace platform
