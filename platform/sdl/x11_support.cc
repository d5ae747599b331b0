#include "platform/sdl/x11_support.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/sdl/process.h"
#include "platform/words.h"

namespace sdl_platform {

namespace {

volatile bool closing = false;
// The X window the run shows (x11_window_of's last), 0 before there is one.
volatile unsigned long shown_window = 0;

// Called by the X library when the server connection breaks. The report's
// location is the handler's own: the caller is inside the X library, which
// is loaded at another address in every run.
extern "C" int on_connection_lost(Display*) {
  report_display_fault(platform::words.desktop.x11_connection_lost,
                       reinterpret_cast<const void*>(&on_connection_lost));
}

// Whether a refused request ends the run: the program's window is gone
// (another client destroyed it), or the server cannot serve it at all
// (memory, a malformed request). A request about anything else that the
// server no longer knows or will not change is the desktop's race, and its
// only effect is lost: SDL answers a drag to a source window that has just
// closed, and asks where a window manager's frame is while it may be
// replaced.
bool ends_the_run(const XErrorEvent& error) {
  switch (error.error_code) {
    case BadWindow:
    case BadDrawable: return error.resourceid == shown_window;
    case BadMatch:
    case BadValue:
    case BadAccess:
    case BadPixmap:
    case BadGC:
    case BadCursor:
    case BadColor:
    case BadAtom: return false;
    default: return true;
  }
}

// Called by the X library for a request the server refused. Xlib's own
// handler would print an English report and exit with status 1.
extern "C" int on_request_refused(Display*, XErrorEvent* error) {
  if (closing || !ends_the_run(*error)) return 0;
  // Which request it was, for the desktop tests and whoever debugs a
  // desktop's refusal: the call that made it can then be found.
  if (std::getenv("DIFFRACTION_X11_DETAIL") != nullptr) {
    char resource[24];
    std::snprintf(resource, sizeof resource, "%lx", error->resourceid);
    write_program_error(platform::fill(platform::words.desktop.request_refused_detail,
                                       std::to_string(error->request_code),
                                       std::to_string(error->minor_code),
                                       std::to_string(error->error_code), resource) +
                        "\n");
  }
  report_display_fault(platform::words.desktop.request_refused,
                       reinterpret_cast<const void*>(&on_request_refused));
}

}  // namespace

void install_x11_error_handlers() {
  XSetIOErrorHandler(on_connection_lost);
  XSetErrorHandler(on_request_refused);
  closing = false;
}

void ignore_x11_errors_while_closing() { closing = true; }

X11Window x11_window_of(SDL_Window* window) {
  SDL_SysWMinfo system{};
  SDL_VERSION(&system.version);
  if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return {};
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  shown_window = system.info.x11.window;
  return {system.info.x11.display, ConnectionNumber(system.info.x11.display),
          system.info.x11.window};
}

bool x11_window_manager_running(const X11Window& x11) {
  Display* display = x11.display;
  if (display == nullptr) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &left, &data) == Success &&
      type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
}

bool x11_direct_rendering(const X11Window& x11) {
  int opcode = 0, event = 0, error = 0;
  return x11.display == nullptr || XQueryExtension(x11.display, "DRI3", &opcode, &event, &error);
}

bool x11_connection_lost(const X11Window& x11) {
  if (x11.connection < 0) return false;
  char byte = 0;
  return ::recv(x11.connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void x11_set_title(const X11Window& x11, const char* utf8) {
  if (x11.display == nullptr) return;
  const Atom utf8_string = XInternAtom(x11.display, "UTF8_STRING", False);
  const auto* text = reinterpret_cast<const unsigned char*>(utf8);
  const int length = static_cast<int>(std::strlen(utf8));
  for (const char* name : {"WM_NAME", "_NET_WM_NAME", "WM_ICON_NAME", "_NET_WM_ICON_NAME"})
    XChangeProperty(x11.display, x11.window, XInternAtom(x11.display, name, False), utf8_string, 8,
                    PropModeReplace, text, length);
  XFlush(x11.display);
}

bool is_keyboard_grab_event(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const int type = message->msg.x11.event.type;
  return type == FocusIn || type == FocusOut || type == KeymapNotify;
}

unsigned x11_key_press_modifiers(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& event = message->msg.x11.event;
  if (event.type != KeyPress) return 0;
  const unsigned state = event.xkey.state;
  unsigned held = 0;
  if (state & ShiftMask) held |= KMOD_LSHIFT;
  if (state & ControlMask) held |= KMOD_LCTRL;
  if (state & Mod1Mask) held |= KMOD_LALT;
  if (state & Mod4Mask) held |= KMOD_LGUI;
  return held;
}

bool X11HeldKeys::note(const SDL_SysWMmsg* message) {
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message->msg.x11.event;
  switch (event.type) {
    case KeymapNotify:
      // Sent after every FocusIn (and EnterNotify): the keys down at that
      // moment, a bit a key code, codes below 8 unused.
      held_.reset();
      for (std::size_t code = 8; code < held_.size(); ++code)
        held_[code] =
            (static_cast<unsigned char>(event.xkeymap.key_vector[code / 8]) >> (code % 8)) & 1U;
      return false;
    case KeyPress: return held_[event.xkey.keycode & 0xffU];
    case KeyRelease: {
      const bool held = held_[event.xkey.keycode & 0xffU];
      held_[event.xkey.keycode & 0xffU] = false;
      return held;
    }
    default: return false;
  }
}

}  // namespace sdl_platform
