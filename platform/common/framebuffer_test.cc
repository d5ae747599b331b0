#include "platform/common/framebuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/common/font.h"
#include "tests/screen_pixels.h"

namespace platform {
namespace {

int count(const Framebuffer& screen, int colour) {
  int n = 0;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) n += screen.at(x, y) == colour;
  return n;
}

TEST(Palette, SixBitLevelsScaledToEightBits) {
  const auto& p = palette();
  EXPECT_EQ(p[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(p[6], (Rgb{170, 85, 0}));  // brown
  EXPECT_EQ(p[7], (Rgb{170, 170, 170}));
  EXPECT_EQ(p[8], (Rgb{85, 85, 85}));
  EXPECT_EQ(p[9], (Rgb{85, 85, 255}));
  EXPECT_EQ(p[14], (Rgb{255, 255, 85}));
  EXPECT_EQ(p[15], (Rgb{255, 255, 255}));
}

TEST(PlotPoint, RoundsTiesToEvenAndSkipsOffScreen) {
  struct Row {
    float x, y;
    int column, row;  // -1: not drawn
  };
  const Row rows[] = {
      {0.5f, 0.5f, 0, 0},
      {1.5f, 2.5f, 2, 2},
      {-0.5f, 3.0f, 0, 3},
      {639.4f, 479.4f, 639, 479},
      {639.5f, 10.0f, -1, -1},
      {-0.6f, 10.0f, -1, -1},
      {10.0f, 479.5f, 10, -1},
      {std::nanf(""), 5.0f, -1, -1},
      {INFINITY, 5.0f, -1, -1},
      {1e30f, 1e30f, -1, -1},
      // Beyond the int range either way, where a conversion gives INT_MIN.
      {-INFINITY, 5.0f, -1, -1},
      {5.0f, -1e30f, -1, -1},
      {-2147483648.0f, 5.0f, -1, -1},
      {4294967296.0f, 5.0f, -1, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
    Framebuffer screen;
    screen.plot_point(r.x, r.y, 15);
    const bool on_screen = r.column >= 0 && r.row >= 0;
    if (!on_screen) {
      EXPECT_EQ(count(screen, 15), 0);
    } else {
      EXPECT_EQ(count(screen, 15), 1);
      EXPECT_EQ(screen.at(r.column, r.row), 15);
    }
    // The form used where the processor has no SSE2 conversion (the web).
    int column = -1, row = -1;
    EXPECT_EQ(Framebuffer::portable_pixel_of(r.x, r.y, column, row), on_screen);
    if (on_screen) {
      EXPECT_EQ(std::pair(column, row), std::pair(r.column, r.row));
    }
  }
}

// Both forms of the rounding agree on every float near the screen's edges
// and halfway points, and on a spread of others.
TEST(PlotPoint, BothFormsOfTheRoundingAgree) {
  std::vector<float> values = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 3e9f, -3e9f};
  for (const float centre :
       {-1.0f, -0.5f, 0.0f, 0.5f, 1.5f, 244.5f, 253.5f, 479.5f, 480.0f, 638.5f, 639.5f, 640.0f}) {
    float below = centre, above = centre;
    for (int step = 0; step < 64; ++step) {
      values.push_back(below);
      values.push_back(above);
      below = std::nextafter(below, -INFINITY);
      above = std::nextafter(above, INFINITY);
    }
  }
  for (int i = -2000; i <= 2000; ++i) values.push_back(static_cast<float>(i) * 0.37f);
  for (const float x : values)
    for (const float y : {x, 10.0f}) {
      int fast_column = -1, fast_row = -1, column = -1, row = -1;
      const bool fast = Framebuffer::pixel_of(x, y, fast_column, fast_row);
      ASSERT_EQ(fast, Framebuffer::portable_pixel_of(x, y, column, row)) << x << "," << y;
      if (fast) {
        ASSERT_EQ(std::pair(fast_column, fast_row), std::pair(column, row)) << x;
      }
    }
}

using test_support::pixels_of;

TEST(DrawLine, ExactPixelsOfShortLines) {
  struct Row {
    int x1, y1, x2, y2;
    std::set<std::pair<int, int>> pixels;
  };
  const Row rows[] = {
      {5, 5, 5, 5, {{5, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      // Shallow: y steps where the error crosses half a pixel.
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}, {0, 0}}},
      // Halfway (y 0.5 at x 1, 1.5 at x 3): the step is taken.
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      // Steep.
      {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {9,
       0,
       0,
       3,
       {{9, 0}, {8, 0}, {7, 1}, {6, 1}, {5, 1}, {4, 2}, {3, 2}, {2, 2}, {1, 3}, {0, 3}}},
      // Clipped: only what lies on the screen, where a larger screen has it.
      {-2, -1, 2, 1, {{0, 0}, {1, 1}, {2, 1}}},
      {637, 477, 641, 481, {{637, 477}, {638, 478}, {639, 479}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2);
    Framebuffer screen;
    screen.draw_line(r.x1, r.y1, r.x2, r.y2, 8);
    EXPECT_EQ(pixels_of(screen, 8), r.pixels);
  }
}

TEST(DrawLine, EndPointsIncludedAndClipped) {
  struct Row {
    int x1, y1, x2, y2, pixels;
  };
  const Row rows[] = {
      {0, 240, 639, 240, 640}, {-100, 10, 700, 10, 640}, {10, -5, 10, 5, 6},
      {0, 0, 9, 9, 10},        {700, 0, 800, 100, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2);
    Framebuffer screen;
    screen.draw_line(r.x1, r.y1, r.x2, r.y2, 8);
    EXPECT_EQ(count(screen, 8), r.pixels);
    if (r.pixels == 640) {
      EXPECT_EQ(screen.at(639, r.y1), 8);
    }
  }
}

TEST(Text, PrintLineFillsCellsAndMovesToTheNextRow) {
  Framebuffer screen;
  screen.set_text_colour(7);
  screen.move_text_cursor(1, 1);
  screen.print_line("AB");
  screen.print_line("A");
  // Row 1: A at x 0-7, B at x 8-15; row 2: A again at y 16-31.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool lit = glyph('A')[y] & (0x80 >> x);
      EXPECT_EQ(screen.at(x, y), lit ? 7 : 0);
      EXPECT_EQ(screen.at(x, y + 16), lit ? 7 : 0);
      EXPECT_EQ(screen.at(x + 8, y), glyph('B')[y] & (0x80 >> x) ? 7 : 0);
    }
  EXPECT_GT(count(screen, 7), 0);
}

TEST(Text, ACellIsClearedBehindItsGlyph) {
  // Text over a lit area: the cell's pixels outside the glyph become colour
  // 0, the ones beside the cell stay.
  Framebuffer screen;
  for (int y = 0; y < 20; ++y) screen.draw_line(0, y, 20, y, 15);
  screen.set_text_colour(7);
  screen.print_line("A");
  for (int y = 0; y < cell_height; ++y)
    for (int x = 0; x < cell_width; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(screen.at(x, y), glyph('A')[y] & (0x80 >> x) ? 7 : 0);
    }
  EXPECT_EQ(screen.at(8, 0), 15);
  EXPECT_EQ(screen.at(0, 16), 15);
}

TEST(Text, Latin1FromUtf8AndTeletypeControls) {
  Framebuffer latin1, utf8;
  latin1.print_line("\xE9");    // é as one Latin-1 byte
  utf8.print_line("\xC3\xA9");  // é in UTF-8
  EXPECT_TRUE(latin1 == utf8);
  EXPECT_GT(count(utf8, 7), 0);

  Framebuffer teletype, lines;
  teletype.write_text("\r\nA\r\nB");
  lines.move_text_cursor(2, 1);
  lines.print_line("A");
  lines.print_line("B");
  EXPECT_TRUE(teletype == lines);
}

TEST(Text, NothingBelowTheLastRow) {
  Framebuffer screen;
  screen.move_text_cursor(31, 1);
  screen.print_line("XYZ");
  EXPECT_EQ(count(screen, 7), 0);
}

TEST(Font, GlyphsForPrintableAsciiAndLatin1Only) {
  for (int code = 0; code < 256; ++code) {
    const bool printable = (code >= 0x20 && code <= 0x7E) || code >= 0xA0;
    EXPECT_EQ(glyph(static_cast<std::uint8_t>(code)) != nullptr, printable) << code;
  }
  int lit = 0;
  for (int row = 0; row < 16; ++row) lit += glyph('A')[row] != 0;
  EXPECT_GT(lit, 5);
}

}  // namespace
}  // namespace platform
