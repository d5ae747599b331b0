// The program's one window: its size on the screen it opens on, its icon,
// and its place once the window manager has framed it.
#ifndef DIFFRACTION_PLATFORM_SDL_WINDOW_H
#define DIFFRACTION_PLATFORM_SDL_WINDOW_H

#include <SDL_rect.h>

struct SDL_Window;

namespace sdl_platform {

struct X11Window;

// The program's name for the desktop, before SDL opens its display: the
// window class (X11) and the app id (Wayland) of every window it opens are
// the desktop entry's, so that a task bar shows them with its icon.
void name_windows_for_the_desktop();
// The program's icon on `window`, drawn from its own picture.
void set_icon(SDL_Window* window);

// A resizable window titled `title` for `panes` pictures of 640 x 480 side
// by side (1, or 2 with a view beside the picture), at the size
// platform::window_size gives for the display's usable area (on Wayland,
// the compositor's room for a maximised window less the title bar), with
// the program's icon. nullptr when the window system refuses it.
SDL_Window* create_window(const char* title, int panes);

// Once an X11 window manager has framed the window, sizes it for the room
// the frame leaves in the usable area (platform::framed_window_size) and
// centres it there with its frame.
// Wayland compositors place windows themselves, and with no window manager
// there is no frame: nothing to do.
void fit_window_to_screen(SDL_Window* window, int panes, const X11Window& x11);

// Full screen where no X11 window manager runs. SDL asks a manager for it
// (_NET_WM_STATE) and, with none to answer, the window keeps its size and
// place while SDL draws for the whole screen's: the picture lands off
// centre and clipped. Without a manager the program lays the window over
// its display itself, and puts it back where it was.
struct UnmanagedFullScreen {
  bool full = false;
  SDL_Rect windowed{};  // the window's place and size before
};
// Toggles that full screen; false where a window manager runs or the
// window is no X11 window, SDL's full screen being the way there.
bool toggle_unmanaged_full_screen(SDL_Window* window, const X11Window& x11,
                                  UnmanagedFullScreen& state);

// The full-screen shortcut's work: the window over its display, or back
// where it was; by the program itself where no window manager runs, else by
// SDL's full screen at the desktop's size.
void toggle_full_screen(SDL_Window* window, const X11Window& x11, UnmanagedFullScreen& state);

}  // namespace sdl_platform

#endif
