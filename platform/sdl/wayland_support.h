// What the desktop platform asks of Wayland itself, with the Wayland client
// library alone: whether the compositor offers an input seat (SDL 2.26
// crashes on one that has none, so the program asks first), the room it
// gives a window (SDL reports the whole output), and whether the window's
// connection to it is lost (SDL then reports a plain quit). Built
// where that library is installed (DIFFRACTION_WAYLAND_CLIENT); elsewhere
// (wayland_absent.cc) there is no compositor to ask.
#ifndef DIFFRACTION_PLATFORM_SDL_WAYLAND_SUPPORT_H
#define DIFFRACTION_PLATFORM_SDL_WAYLAND_SUPPORT_H

struct SDL_Window;
struct wl_display;

namespace sdl_platform {

// What the compositor of WAYLAND_DISPLAY (wayland-0 by default) offers.
enum class WaylandCompositor {
  with_seat,     // keyboard or pointer: SDL can use it
  without_seat,  // SDL 2.26 would crash on it
  none,          // nothing answers
};
WaylandCompositor probe_wayland();

// The room, in the compositor's logical pixels, that it gives a maximised
// window (its output less its panels, decorations included); false when it
// does not say (no window shell, or a compositor that leaves the size to
// the window).
bool wayland_work_area(int& width, int& height);

// The window's connection to its compositor, or nullptr when the window is
// not a Wayland one.
wl_display* wayland_display_of(SDL_Window* window);
// Whether that connection has failed or its compositor has closed it (the
// compositor is gone). A system call, asked before each pump of SDL's
// events: SDL's pump on a failed connection can spin without returning.
bool wayland_connection_lost(wl_display* display);

// From now on a thread watches a connection of its own to the compositor
// of WAYLAND_DISPLAY, and ends the run with error 5 (report_display_fault)
// as soon as the compositor closes it: SDL, while it makes the window, can
// wait or spin for ever on a connection whose compositor has ended.
void watch_wayland_compositor();

}  // namespace sdl_platform

#endif
