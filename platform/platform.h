// The operations the program asks of the machine it runs on: a 640 x 480
// screen of 16 colours, text on that screen, the keyboard, and the two ways a
// run ends.
//
// These are free functions; which implementation stands behind them is chosen
// when the program is linked: the SDL window and keyboard for the desktop
// program (platform/sdl), a canvas and the page's keys and taps in a web
// browser (platform/web), an in-memory screen with a scripted keyboard for
// the tests, the benchmarks and the tools (platform/memory). The drawing and
// text operations are the same on all of them (platform/common/drawing.cc).
// Nothing here names a platform type.
#ifndef DIFFRACTION_PLATFORM_PLATFORM_H
#define DIFFRACTION_PLATFORM_PLATFORM_H

#include <cstdint>

#include "platform/fatal_error.h"
#include "platform/key_text.h"

namespace platform {

// The screen: 640 x 480 pixels in the 16 colours of the VGA palette, as in
// the VGA graphics mode 12h, the one mode the program asks for.
inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;
inline constexpr std::int16_t graphics_mode_640x480 = 12;

// Display. Coordinates are pixels of the whole screen, (0, 0) top-left, y
// downwards. Drawing is immediate; what is off the screen is skipped.

// Switches to the 640 x 480 16-colour graphics screen, cleared to colour 0.
// The only mode there is is graphics_mode_640x480. When the screen cannot be
// shown the run ends with call_forbidden (5).
void set_graphics_mode(std::int16_t mode);
// Fills the screen with colour 0 and puts the text cursor at row 1, column 1.
void clear_screen();
// A solid line, both end points included, clipped to the screen.
void draw_line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, int colour);
// Rounds each coordinate to the nearest integer, a halfway value going to the
// even neighbour, and sets that pixel if it lies on the screen.
void plot_point(float x, float y, int colour);

// Text on the graphics screen: 80 columns by 30 rows of 8 x 16 cells, counted
// from 1.
void set_text_colour(int colour);
void move_text_cursor(int row, int column);
// Writes the text (UTF-8, drawn in Latin-1 glyphs) from the cursor's cell to
// the right, then moves the cursor to column 1 of the next row.
void print_line(const char* text);

// Keyboard: the oldest waiting key as 0, 1 or 2 bytes, or the empty text
// when none is waiting; it never waits for a key. A poll that finds the
// screen changed since the last one is where the picture is shown: on the
// real screens it first waits for that step's time (platform/common/pace.h),
// returning early when a key is pressed meanwhile; other polls return at
// once. When standard input is redirected (desktop only), the next byte of
// it instead, waited for as long as it takes; its end ends the run as
// end_program does.
KeyText poll_key();
// Blocks until the next key press (a modifier alone included); keys already
// waiting when it starts do not end it, and it takes nothing out of the queue.
void wait_for_key();

// Returns the display to the text screen of the start, blank, and exits with
// status 0.
[[noreturn]] void end_program();
// Reports the fatal error `error_number` (a FatalError), raised at the code
// location `location`, on whatever screen is showing, and ends the run with
// the error's number as exit status.
[[noreturn]] void report_fatal_error(int error_number, std::uint32_t location);

}  // namespace platform

#endif
