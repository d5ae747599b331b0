// The platform operations on the desktop: one SDL window for the run.
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/code_location.h"
#include "platform/common/fatal_report.h"
#include "platform/common/screen_access.h"
#include "platform/platform.h"
#include "platform/sdl/desktop.h"
#include "platform/words.h"

namespace sdl_platform {

SdlPlatform& desktop() {
  static SdlPlatform platform;
  return platform;
}

}  // namespace sdl_platform

namespace {

using sdl_platform::desktop;

// The terminal's settings while the prompt has them changed.
termios terminal_before_prompt{};

// A signal during the prompt: the terminal as it was (tcsetattr is safe in a
// handler), then the signal's own end.
extern "C" void restore_terminal_and_end(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &terminal_before_prompt);
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// Whether the user is at a terminal: standard input and error are one.
bool at_terminal() { return isatty(STDIN_FILENO) && isatty(STDERR_FILENO); }

// Whether the program is the terminal's foreground job: in the background,
// changing the terminal's settings would stop it, and no key would come.
bool in_foreground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// The report's prompt on a terminal: a short pause, keys typed ahead
// discarded, then one key, not echoed. The terminal's settings are back as
// they were on every way out, a signal's included.
void prompt_at_terminal() {
  std::fputs("\r\n", stderr);
  std::fputs(platform::words.fatal.return_prompt, stderr);
  std::fflush(stderr);
  std::this_thread::sleep_for(std::chrono::milliseconds(platform::prompt_pause_ms));
  const bool have_terminal = tcgetattr(STDIN_FILENO, &terminal_before_prompt) == 0;
  if (have_terminal) {
    struct sigaction action {};
    action.sa_handler = restore_terminal_and_end;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
      sigaction(signal_number, &action, nullptr);
    termios raw = terminal_before_prompt;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    tcflush(STDIN_FILENO, TCIFLUSH);
  }
  char key = 0;
  (void)!read(STDIN_FILENO, &key, 1);
  if (have_terminal) tcsetattr(STDIN_FILENO, TCSANOW, &terminal_before_prompt);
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
    if (!desktop().failure().empty()) std::fprintf(stderr, "%s\n", desktop().failure().c_str());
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
  if (desktop().is_open()) {
    desktop().show_report(text, at_terminal());
  } else if (at_terminal() && in_foreground()) {
    prompt_at_terminal();
  }
  desktop().end(error_number);
}

}  // namespace platform
