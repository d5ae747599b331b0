// The platform operations on the desktop: one SDL window for the run.
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/code_location.h"
#include "platform/common/fatal_report.h"
#include "platform/common/screen_access.h"
#include "platform/platform.h"
#include "platform/sdl/desktop.h"

namespace sdl_platform {

SdlPlatform& desktop() {
  static SdlPlatform platform;
  return platform;
}

}  // namespace sdl_platform

namespace {

using sdl_platform::desktop;

// The report's prompt on a terminal: a short pause, keys typed ahead
// discarded, then one key, not echoed.
void prompt_at_terminal() {
  std::fputs("\r\n", stderr);
  std::fputs(platform::return_prompt, stderr);
  std::fflush(stderr);
  std::this_thread::sleep_for(std::chrono::milliseconds(platform::prompt_pause_ms));
  termios saved{};
  const bool have_terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (have_terminal) {
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
  char key = 0;
  (void)!read(STDIN_FILENO, &key, 1);
  if (have_terminal) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  std::fputs("\r\n", stderr);
}

}  // namespace

namespace platform {

// Never inlined: the report names the code that asked for the mode, and an
// inlined copy's return address could lie outside the program (in the C
// library, loaded at another address in every run).
[[gnu::noinline]] void set_graphics_mode(std::int16_t mode) {
  const void* site = __builtin_return_address(0);
  if (mode != graphics_mode_640x480 || !desktop().open()) {
    if (!desktop().failure().empty())
      std::fprintf(stderr, "%s\n", desktop().failure().c_str());
    report_fatal_error(call_forbidden, code_location(site));
  }
}

Framebuffer& current_screen() { return desktop().screen(); }

KeyText poll_key() { return desktop().poll_key(); }

void wait_for_key() { desktop().wait_for_key(); }

void end_program() { desktop().end(0); }

void report_fatal_error(int error_number, std::uint32_t location) {
  const std::string text = fatal_report_line(error_number, location);
  // On the terminal too: a program started from a menu has its standard
  // error in the session's log, and a closed window would take the report
  // with it.
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  const bool prompt = isatty(STDIN_FILENO) && isatty(STDERR_FILENO);
  if (desktop().is_open()) {
    desktop().show_report(text, prompt);
  } else if (prompt) {
    prompt_at_terminal();
  }
  desktop().end(error_number);
}

}  // namespace platform
