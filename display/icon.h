// The program's icon, drawn from its own picture: for the window, the
// installed icons and the web page's.
#ifndef DIFFRACTION_DISPLAY_ICON_H
#define DIFFRACTION_DISPLAY_ICON_H

#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/framebuffer.h"

namespace display {

// Pixels on a side of the window's icon: the size window managers draw the
// running program's icon at, and the one SDL hands to X11 and Wayland.
inline constexpr int window_icon_size = 96;
// Below this many pixels on a side the icon is drawn for its size.
inline constexpr int small_icon_limit = 48;

// The icon, `size` pixels square, as colour numbers row by row. From
// small_icon_limit up: the square x 80 to 559 of `complete`, the screen at
// the end of a complete run, each pixel standing for a block of it (5 x 5
// at 96) and showing the brightest part of the plot in that block, so that
// one-pixel curves and marks stay visible at every size; the message (light
// grey) is left out. Below it the picture's blocks would blur into a blob:
// the same design, simplified, drawn from the sums (`complete` unread).
std::vector<std::uint8_t> icon_pixels(const platform::Framebuffer& complete, int size);

// The icon as an SVG document, for any size: the same design as the
// picture's middle (columns 80 to 559), in vectors: the axes, the 943 sample
// marks, the amplitude and intensity curves of the complete run.
std::string icon_svg();

}  // namespace display

#endif
