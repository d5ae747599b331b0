// The program's one window: its size on the screen it opens on, its icon,
// and its place once the window manager has framed it.
#ifndef DIFFRACTION_PLATFORM_SDL_WINDOW_H
#define DIFFRACTION_PLATFORM_SDL_WINDOW_H

struct SDL_Window;

namespace sdl_platform {

struct X11Window;

// A resizable window titled `title` for `panes` pictures of 640 x 480 side
// by side (1, or 2 with a view beside the picture), at the largest whole
// multiple that fits the display's usable area (never smaller than one),
// with the program's icon. `scale` receives that multiple. nullptr when the
// window system refuses it.
SDL_Window* create_window(const char* title, int panes, int& scale);

// Once an X11 window manager has framed the window, makes the framed window
// fit the usable area: the largest 4:3 size that does where the whole
// multiple `scale` does not, centred where the frame would leave the screen.
// Wayland compositors place windows themselves, and with no window manager
// there is no frame: nothing to do.
void fit_window_to_screen(SDL_Window* window, int panes, int scale, const X11Window& x11);

}  // namespace sdl_platform

#endif
