// Asks a window to close as a window manager's close button does: the
// WM_DELETE_WINDOW message of the ICCCM. With --destroy, destroys the window
// behind its owner's back instead, as any client of the display may: the
// owner's next request on it is an X protocol error. With --maximize, asks
// the window manager to maximise it, as its title bar's button does. With
// --gone-drag, a drag passes over the window from a source window that is
// already gone, as when a file manager closes during the drag: the drop
// protocol's answer (XdndStatus) goes to that window and the server refuses
// it, an X protocol error that harms nothing.
//
//   close_window [--destroy | --maximize | --gone-drag] WINDOW_ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool destroy = argc == 3 && std::strcmp(argv[1], "--destroy") == 0;
  const bool maximize = argc == 3 && std::strcmp(argv[1], "--maximize") == 0;
  const bool gone_drag = argc == 3 && std::strcmp(argv[1], "--gone-drag") == 0;
  if (argc != 2 && !destroy && !maximize && !gone_drag) {
    std::fprintf(stderr, "usage: close_window [--destroy | --maximize | --gone-drag] WINDOW_ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "close_window: cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[argc - 1], nullptr, 0);
  if (destroy) {
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
  }
  if (gone_drag) {
    // The source: a window of this client's, destroyed before the message
    // is sent.
    const Window source =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, source);
    // XdndPosition: the source, the pointer's place on the screen, the
    // time, the action asked (copy).
    XEvent position{};
    position.xclient.type = ClientMessage;
    position.xclient.window = window;
    position.xclient.message_type = XInternAtom(display, "XdndPosition", False);
    position.xclient.format = 32;
    position.xclient.data.l[0] = static_cast<long>(source);
    position.xclient.data.l[2] = 20 << 16 | 20;
    position.xclient.data.l[3] = CurrentTime;
    position.xclient.data.l[4] = static_cast<long>(XInternAtom(display, "XdndActionCopy", False));
    XSendEvent(display, window, False, NoEventMask, &position);
    XCloseDisplay(display);
    return 0;
  }
  if (maximize) {
    // _NET_WM_STATE, add both maximised states (EWMH).
    XEvent state{};
    state.xclient.type = ClientMessage;
    state.xclient.window = window;
    state.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    state.xclient.format = 32;
    state.xclient.data.l[0] = 1;
    state.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    state.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    state.xclient.data.l[3] = 1;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &state);
    XCloseDisplay(display);
    return 0;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
