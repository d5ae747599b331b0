// The 640 x 480 screen as colour numbers, with the drawing and text
// operations every platform shares. Platforms keep one of these and only
// turn colour numbers into RGB when they show it.
#ifndef DIFFRACTION_PLATFORM_COMMON_FRAMEBUFFER_H
#define DIFFRACTION_PLATFORM_COMMON_FRAMEBUFFER_H

#include <array>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/platform.h"

namespace platform {

inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;
inline constexpr int text_columns = screen_width / cell_width;  // 80
inline constexpr int text_rows = screen_height / cell_height;   // 30

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours as 8-bit levels. The VGA has 6 bits per level: 42 for a set
// colour bit, plus 21 for the intensity bit, brown's green at 21; each is
// scaled to 8 bits by 255 / 63 (0, 21, 42, 63 give 0, 85, 170, 255).
const std::array<Rgb, 16>& palette();

class Framebuffer {
 public:
  using Pixels = std::array<std::uint8_t, screen_width * screen_height>;

  Framebuffer() { clear(0); }

  // Every pixel to `colour`, the text cursor to row 1, column 1.
  void clear(int colour);
  // Both end points included; what lies off the screen is skipped.
  void draw_line(int x1, int y1, int x2, int y2, int colour);
  // Rounds to the nearest pixel, ties to even; off the screen, nothing.
  // Inline: the scan plots some 300,000 points.
  void plot_point(float x, float y, int colour) {
    ++plotted_points_;
    int column, row;
    if (pixel_of(x, y, column, row)) set(column, row, colour);
  }

  // The pixel a point rounds to, ties to even; false when that is off the
  // screen or the point is a NaN.
  static bool pixel_of(float x, float y, int& column, int& row) {
#if defined(__SSE2__)
    // The processor's conversion rounds in the default mode, ties to even,
    // and gives INT_MIN for a NaN or a value beyond the int range, so one
    // unsigned comparison for each coordinate refuses all that lies off the
    // screen (-0.5 rounds to 0, 639.5 to 640): two instructions where the
    // portable form takes a dozen.
    column = _mm_cvtss_si32(_mm_set_ss(x));
    row = _mm_cvtss_si32(_mm_set_ss(y));
    return static_cast<unsigned>(column) < unsigned{screen_width} &&
           static_cast<unsigned>(row) < unsigned{screen_height};
#else
    return portable_pixel_of(x, y, column, row);
#endif
  }

  // The same by float operations alone.
  static bool portable_pixel_of(float x, float y, int& column, int& row) {
    // Only values within half a pixel of the screen can round onto it; the
    // comparisons also refuse a NaN.
    if (!(x >= -0.5f && x <= screen_width - 0.5f && y >= -0.5f && y <= screen_height - 0.5f))
      return false;
    column = round_half_even(x);
    row = round_half_even(y);
    // 639.5 and 479.5 go to the even 640 and 480, off the screen.
    return column < screen_width && row < screen_height;
  }

  void set_text_colour(int colour) { text_colour_ = colour & 0x0F; }
  // Row and column from 1.
  void move_text_cursor(int row, int column);
  // The characters from the cursor's cell rightwards (wrapping at column 80),
  // then the cursor to column 1 of the next row. Nothing scrolls: what falls
  // below row 30 is not drawn.
  void print_line(std::string_view utf8);
  // Like a teletype: CR to column 1, LF to the next row, other characters
  // drawn; the cursor stays after the last one.
  void write_text(std::string_view utf8);

  int at(int x, int y) const { return pixels_[index(x, y)]; }
  // The plot_point calls so far, on the screen or not.
  long plotted_points() const { return plotted_points_; }
  const Pixels& pixels() const { return pixels_; }

  // Whether a pixel has changed since the last take_changed(); for platforms
  // that present the picture only when it changed.
  bool changed() const { return changed_; }
  bool take_changed() {
    const bool was_changed = changed_;
    changed_ = false;
    return was_changed;
  }
  // Calls row(y) for each row with a pixel changed since the last call, for
  // platforms that convert only those; independent of take_changed().
  template <class Row>
  void take_changed_rows(Row&& row) {
    for (int y = 0; y < screen_height; ++y)
      if (row_changed_[static_cast<std::size_t>(y)]) {
        row_changed_[static_cast<std::size_t>(y)] = false;
        row(y);
      }
  }

  friend bool operator==(const Framebuffer& a, const Framebuffer& b) {
    return a.pixels_ == b.pixels_;
  }

 private:
  static int index(int x, int y) { return y * screen_width + x; }
  // Rounds v, known to lie within [-0.5, 2^22], to the nearest integer, a
  // halfway value going to the even neighbour: adding 2^23 leaves no
  // fraction bits, so the float addition itself rounds, in the default mode,
  // ties to even. The same as nearbyint, without a library call per point.
  static int round_half_even(float v) {
    constexpr float shift = 8388608.0f;  // 2^23
    return static_cast<int>((v + shift) - shift);
  }
  void set(int x, int y, int colour) {
    std::uint8_t& pixel = pixels_[index(x, y)];
    const auto value = static_cast<std::uint8_t>(colour & 0x0F);
    if (pixel != value) {
      pixel = value;
      changed_ = true;
      row_changed_[static_cast<std::size_t>(y)] = true;
    }
  }
  void set_clipped(int x, int y, int colour) {
    if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) set(x, y, colour);
  }
  void draw_character(char32_t code);
  void new_line() {
    cursor_column_ = 1;
    ++cursor_row_;
  }

  Pixels pixels_;
  bool changed_ = true;
  std::array<bool, screen_height> row_changed_{};
  int text_colour_ = 7;
  int cursor_row_ = 1;
  int cursor_column_ = 1;
  long plotted_points_ = 0;
};

}  // namespace platform

#endif
