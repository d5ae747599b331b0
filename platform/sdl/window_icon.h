// The window's icon: the middle of the complete run's picture, drawn by the
// snapshot tool when the program is built (the installed icon's pixels).
#ifndef DIFFRACTION_PLATFORM_SDL_WINDOW_ICON_H
#define DIFFRACTION_PLATFORM_SDL_WINDOW_ICON_H

#include <cstdint>

namespace sdl_platform {

// Pixels on a side: the size window managers draw the running program's
// icon at, and the one SDL hands to X11 and Wayland.
inline constexpr int icon_size = 96;
// Colour numbers, row by row.
extern const std::uint8_t icon_colours[icon_size * icon_size];

}  // namespace sdl_platform

#endif
