// What the desktop program owes the process it runs in, whatever the window
// system: standard descriptors that are really open, termination signals
// noted rather than obeyed at once, the libraries' own lines kept off
// standard error, and the one way out when the display fails under us.
#ifndef DIFFRACTION_PLATFORM_SDL_PROCESS_H
#define DIFFRACTION_PLATFORM_SDL_PROCESS_H

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace sdl_platform {

// Standard input, output and error closed at the start are opened on
// /dev/null, before anything else opens a file or a connection: otherwise
// the display's connection could take descriptor 0, 1 or 2, be read as
// redirected input, or receive what is written to standard error.
void reopen_closed_standard_descriptors();

// From now on SIGINT, SIGTERM and SIGALRM are only noted; the run's loop
// ends the process with 128 + the signal's number (see pending_signal), and
// if it has not within a second (a frozen display server holds it), the
// process ends at once with that status.
void note_termination_signals();
// The termination signal received and not yet acted on, or 0.
int pending_signal();

// How many more descriptors the process may open, counted up to `most`.
int free_descriptors(int most);

// Standard input replaces the keyboard when it is a file, a pipe or a socket.
// A terminal or another character device (such as /dev/null, which desktop
// launchers hand to programs) leaves the keyboard in charge.
bool standard_input_redirected();
// Whether standard input, redirected, was opened for writing only
// (diffraction 0>file): it cannot be read at all.
bool standard_input_write_only();

// While one of these lives, the libraries' own lines (English, and not the
// program's: "XDG_RUNTIME_DIR is invalid", "No plugins found, falling back
// on no decorations"...) go to /dev/null; write_program_error still reaches
// standard error.
class QuietLibraries {
 public:
  QuietLibraries();
  ~QuietLibraries();
  QuietLibraries(const QuietLibraries&) = delete;
  QuietLibraries& operator=(const QuietLibraries&) = delete;

 private:
  int saved_ = -1;
};

// Writes `text` to standard error, also while QuietLibraries holds.
void write_program_error(const std::string& text);

// The graphics screen is gone, or the display refused a request: error 5,
// as when there is none at the start, after the sentence `what`. Nothing of
// the window can be closed any more, so the process leaves at once. `site`
// is the code address the report names.
[[noreturn]] void report_display_fault(const char* what, const void* site);

// While one of these lives, the display has `limit` to answer: past it, the
// process ends with error 5 after the sentence `what`
// (report_display_fault). A server that takes the connection and never
// answers, or answers with what is no display's protocol, holds the X
// library in its first read for ever, and a signal's status is all a user
// would get.
class DisplayDeadline {
 public:
  DisplayDeadline(std::string what, std::chrono::milliseconds limit);
  ~DisplayDeadline();
  DisplayDeadline(const DisplayDeadline&) = delete;
  DisplayDeadline& operator=(const DisplayDeadline&) = delete;

 private:
  static void* watch(void* self);

  std::mutex mutex_;
  std::condition_variable met_;
  bool done_ = false;
  std::string what_;
  std::chrono::milliseconds limit_;
  pthread_t watch_{};
  bool watching_ = false;
};

}  // namespace sdl_platform

#endif
