// Moves the pointer over a window as a drawing tablet or a touch screen
// does, far faster than a mouse: RATE moves a second for SECONDS, back and
// forth across the window's left half (the picture, with or without a view
// beside it), a different column at each move.
//
//   pointer_flood WINDOW_ID RATE SECONDS
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

bool window_gone = false;

// The window closed under the pointer: the program has ended.
int on_error(Display*, XErrorEvent*) {
  window_gone = true;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pointer_flood WINDOW_ID RATE SECONDS\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const long rate = std::strtol(argv[2], nullptr, 10);
  const double seconds = std::strtod(argv[3], nullptr);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || rate <= 0 || seconds <= 0) {
    std::fprintf(stderr, "pointer_flood: no display, or a rate or length that is not positive\n");
    return 1;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.width < 8) {
    std::fprintf(stderr, "pointer_flood: no such window\n");
    return 1;
  }
  XSetErrorHandler(on_error);
  const int left = attributes.width / 16, right = attributes.width / 2 - attributes.width / 16;
  const int y = attributes.height / 2;
  const long moves = static_cast<long>(seconds * static_cast<double>(rate));
  const long step_ns = 1000000000L / rate;
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  int x = left, direction = 1;
  constexpr long moves_between_checks = 100;
  for (long move = 0; move < moves && !window_gone; ++move) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    if (move % moves_between_checks == 0)
      XSync(display, False);
    else
      XFlush(display);
    x += direction;
    if (x >= right || x <= left) direction = -direction;
    due.tv_nsec += step_ns;
    if (due.tv_nsec >= 1000000000L) {
      due.tv_nsec -= 1000000000L;
      ++due.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
  }
  XCloseDisplay(display);
  return 0;
}
