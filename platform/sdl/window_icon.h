// The window's icon: the middle of the complete run's picture, drawn by the
// snapshot tool when the program is built (the installed icon's pixels).
#ifndef DIFFRACTION_PLATFORM_SDL_WINDOW_ICON_H
#define DIFFRACTION_PLATFORM_SDL_WINDOW_ICON_H

#include <cstdint>

#include "display/icon.h"

namespace sdl_platform {

// Pixels on a side.
inline constexpr int icon_size = display::window_icon_size;
// Colour numbers, row by row.
extern const std::uint8_t icon_colours[icon_size * icon_size];

}  // namespace sdl_platform

#endif
