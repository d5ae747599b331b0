// A question put to the Wayland compositor before SDL meets it: SDL 2.26
// crashes on a compositor that offers no input seat, so the program asks
// first, with the Wayland client library alone. Built only where that
// library is installed (DIFFRACTION_WAYLAND_CLIENT).
#ifndef DIFFRACTION_PLATFORM_SDL_WAYLAND_PROBE_H
#define DIFFRACTION_PLATFORM_SDL_WAYLAND_PROBE_H

namespace sdl_platform {

// Whether the compositor of WAYLAND_DISPLAY offers an input seat. False too
// when there is no compositor to ask.
bool wayland_has_seat();

}  // namespace sdl_platform

#endif
