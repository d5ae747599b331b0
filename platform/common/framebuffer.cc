#include "platform/common/framebuffer.h"

#include "platform/common/font.h"
#include "platform/common/line_pixels.h"
#include "platform/common/utf8.h"

namespace platform {

const std::array<Rgb, 16>& palette() {
  static const std::array<Rgb, 16> colours = [] {
    std::array<Rgb, 16> table{};
    for (int number = 0; number < 16; ++number) {
      const int bright = number & 8 ? 21 : 0;
      int red = (number & 4 ? 42 : 0) + bright;
      int green = (number & 2 ? 42 : 0) + bright;
      int blue = (number & 1 ? 42 : 0) + bright;
      if (number == 6) green = 21;  // brown, not dark yellow
      auto eight_bit = [](int level) { return static_cast<std::uint8_t>(level * 255 / 63); };
      table[static_cast<std::size_t>(number)] = {eight_bit(red), eight_bit(green), eight_bit(blue)};
    }
    return table;
  }();
  return colours;
}

void Framebuffer::clear(int colour) {
  pixels_.fill(static_cast<std::uint8_t>(colour & 0x0F));
  changed_ = true;
  row_changed_.fill(true);
  cursor_row_ = 1;
  cursor_column_ = 1;
}

void Framebuffer::draw_line(int x1, int y1, int x2, int y2, int colour) {
  line_pixels(x1, y1, x2, y2, [&](int x, int y) { set_clipped(x, y, colour); });
}

void Framebuffer::move_text_cursor(int row, int column) {
  cursor_row_ = row;
  cursor_column_ = column;
}

void Framebuffer::draw_character(char32_t code) {
  if (cursor_column_ > text_columns) new_line();
  if (cursor_row_ >= 1 && cursor_row_ <= text_rows && cursor_column_ >= 1) {
    const std::uint8_t* rows = code <= 0xFF ? glyph(static_cast<std::uint8_t>(code)) : nullptr;
    if (rows == nullptr) rows = glyph('?');
    const int left = cell_width * (cursor_column_ - 1);
    const int top = cell_height * (cursor_row_ - 1);
    // The whole cell is written: glyph pixels in the text colour, the rest in
    // colour 0, so that text stays legible over the plot.
    for (int y = 0; y < cell_height; ++y)
      for (int x = 0; x < cell_width; ++x)
        set(left + x, top + y, rows[y] & (0x80 >> x) ? text_colour_ : 0);
  }
  ++cursor_column_;
}

void Framebuffer::print_line(std::string_view utf8) {
  while (!utf8.empty()) draw_character(next_code_point(utf8));
  new_line();
}

void Framebuffer::write_text(std::string_view utf8) {
  while (!utf8.empty()) {
    const char32_t code = next_code_point(utf8);
    if (code == U'\r') {
      cursor_column_ = 1;
    } else if (code == U'\n') {
      ++cursor_row_;
    } else {
      draw_character(code);
    }
  }
}

}  // namespace platform
