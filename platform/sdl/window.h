// The program's one window: its size on the screen it opens on, its icon,
// and its place once the window manager has framed it.
#ifndef DIFFRACTION_PLATFORM_SDL_WINDOW_H
#define DIFFRACTION_PLATFORM_SDL_WINDOW_H

struct SDL_Window;

namespace sdl_platform {

struct X11Window;

// A resizable window titled `title` for `panes` pictures of 640 x 480 side
// by side (1, or 2 with a view beside the picture), at the size
// platform::window_size gives for the display's usable area (on Wayland,
// the compositor's room for a maximised window less the title bar), with
// the program's icon. nullptr when the window system refuses it.
SDL_Window* create_window(const char* title, int panes);

// Once an X11 window manager has framed the window, sizes it for the room
// the frame leaves in the usable area (platform::window_size), centred where
// the frame would leave the screen.
// Wayland compositors place windows themselves, and with no window manager
// there is no frame: nothing to do.
void fit_window_to_screen(SDL_Window* window, int panes, const X11Window& x11);

}  // namespace sdl_platform

#endif
