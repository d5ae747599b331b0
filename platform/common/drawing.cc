// The drawing and text operations of platform.h, on every platform's screen.
#include "platform/common/screen_access.h"
#include "platform/platform.h"

namespace platform {

void clear_screen() { current_screen().clear(0); }

void draw_line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, int colour) {
  current_screen().draw_line(x1, y1, x2, y2, colour);
}

void plot_point(float x, float y, int colour) { current_screen().plot_point(x, y, colour); }

void set_text_colour(int colour) { current_screen().set_text_colour(colour); }

void move_text_cursor(int row, int column) { current_screen().move_text_cursor(row, column); }

void print_line(const char* text) { current_screen().print_line(text); }

}  // namespace platform
