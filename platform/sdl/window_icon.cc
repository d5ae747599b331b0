#include "platform/sdl/window_icon.h"

// The numbers, written by diffraction-snapshot --icon-source into the build
// folder's generated/ when the program is built.
const std::uint8_t sdl_platform::icon_colours[icon_size * icon_size] = {
#include "window_icon_colours.inc"
};
