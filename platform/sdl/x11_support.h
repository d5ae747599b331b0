// What the desktop platform does only where its window is an X11 window:
// the X library's error handlers, the window manager's frame, whether the
// server hands out direct rendering, the connection watch, and the events
// that tell a keyboard grab. Built with the X library where it is installed
// (DIFFRACTION_X11); elsewhere every answer is the one for "not X11".
#ifndef DIFFRACTION_PLATFORM_SDL_X11_SUPPORT_H
#define DIFFRACTION_PLATFORM_SDL_X11_SUPPORT_H

#include <bitset>

struct SDL_Window;
struct SDL_SysWMmsg;
struct _XDisplay;  // NOLINT(bugprone-reserved-identifier): the X library's name for Display

namespace sdl_platform {

// The X library's handlers are process-wide and SDL keeps the ones it finds:
// installed before SDL starts, they are the ones SDL's own safety net calls
// during the run and puts back when it shuts down. A lost server, a request
// on the program's window once it is gone, or one the server cannot serve
// then ends the run with error 5 (report_display_fault); a request refused
// for anything else (a window of another client's already closed) is lost
// alone, and the run goes on.
void install_x11_error_handlers();
// From now until the handlers are installed again, a refused request is
// ignored: SDL's shutdown sends some to the window it has just destroyed,
// and the run is over.
void ignore_x11_errors_while_closing();

// The X11 side of an SDL window; display is nullptr on another window system.
struct X11Window {
  _XDisplay* display = nullptr;
  int connection = -1;       // the connection's socket
  unsigned long window = 0;  // the X window
};
// Also asks SDL for the window system's own events, which
// is_keyboard_grab_event reads, and makes the window the one whose loss
// ends the run.
X11Window x11_window_of(SDL_Window* window);

// Whether an X11 window manager that frames windows (EWMH) runs.
bool x11_window_manager_running(const X11Window& x11);
// Whether the server hands direct rendering out (DRI3); true off X11, where
// the question does not arise.
bool x11_direct_rendering(const X11Window& x11);
// Whether the server has closed the connection: the X library would not
// notice while nothing is drawn.
bool x11_connection_lost(const X11Window& x11);

// Titles the window `utf8` for the window manager, in every locale: SDL
// 2.26 sets _NET_WM_NAME only where the locale is UTF-8 and WM_NAME as a
// Latin-1 string whatever the text is, so that a title outside Latin-1 (the
// em dash) is garbled in the C locale. Both are set here in UTF-8, as the
// window managers read them. Nothing off X11.
void x11_set_title(const X11Window& x11, const char* utf8);

// Whether a window-system event shows the desktop taking or giving back the
// keyboard: a window manager's shortcut (Alt+Tab) grabs it, the focus moves
// for the grab and the key states are sent anew after it.
bool is_keyboard_grab_event(const SDL_SysWMmsg* message);

// The modifiers the server held at a key press (SDL's KMOD_LSHIFT,
// KMOD_LCTRL, KMOD_LALT, KMOD_LGUI), as its KeyPress event says; 0 for any
// other event. SDL rebuilds its own state of the modifiers from the
// server's keymap at each focus change, a snapshot that may be older than
// the presses already queued: Alt held across the unmap of Alt+Enter then
// reads as let go, and the next Enter as Enter alone.
unsigned x11_key_press_modifiers(const SDL_SysWMmsg* message);

// The keys held down since before the window had the focus: the Enter that
// started the program from a terminal, a key held while the focus went
// elsewhere and back. X repeats such a key into the window, and SDL, which
// never saw it go down, reports its first repeat as a new press.
class X11HeldKeys {
 public:
  // A window-system event, in the order SDL reports them. True when it is
  // a held key's repeat or release, which SDL reports next as its own key
  // event. Each change of focus says anew which keys are down.
  bool note(const SDL_SysWMmsg* message);

 private:
  std::bitset<256> held_;  // by X key code
};

}  // namespace sdl_platform

#endif
