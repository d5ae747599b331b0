#include "platform/sdl/process.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/code_location.h"
#include "platform/common/fatal_report.h"

namespace sdl_platform {

namespace {

volatile std::sig_atomic_t noted_signal = 0;

extern "C" void note_signal(int signal_number) {
  noted_signal = signal_number;
  ::alarm(1);
}

// The run's loop acts on a noted signal within a few milliseconds, unless a
// display server that has stopped answering holds it inside a request;
// a second later the alarm ends the process here all the same, with the
// signal's status. An alarm with no signal noted comes from outside
// (timeout -s ALRM) and ends the run as the other signals do.
extern "C" void on_alarm(int) {
  if (noted_signal == 0)
    note_signal(SIGALRM);
  else
    ::_exit(128 + noted_signal);
}

// Where the program's own lines go: standard error, or its copy while
// QuietLibraries sends descriptor 2 to /dev/null.
// Atomic: the compositor's watch writes from a thread of its own.
std::atomic<int> program_stderr{STDERR_FILENO};

}  // namespace

void reopen_closed_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      const int opened = ::open("/dev/null", O_RDWR);
      if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
      }
    }
}

void note_termination_signals() {
  struct sigaction action {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  action.sa_handler = on_alarm;
  sigaction(SIGALRM, &action, nullptr);
}

int pending_signal() { return noted_signal; }

int free_descriptors(int most) {
  int opened[64];
  int count = 0;
  while (count < most && count < 64) {
    const int descriptor = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) break;
    opened[count++] = descriptor;
  }
  for (int i = 0; i < count; ++i) ::close(opened[i]);
  return count;
}

bool standard_input_redirected() {
  struct stat status {};
  if (fstat(STDIN_FILENO, &status) != 0) return false;
  return S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
}

bool standard_input_write_only() {
  const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) == O_WRONLY && standard_input_redirected();
}

QuietLibraries::QuietLibraries() {
  std::fflush(stderr);
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0) program_stderr = saved_;
  if (null >= 0) ::close(null);
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
}

QuietLibraries::~QuietLibraries() {
  if (saved_ < 0) return;
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  program_stderr = STDERR_FILENO;
}

void write_program_error(const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t wrote = ::write(program_stderr, text.data() + done, text.size() - done);
    if (wrote <= 0 && errno != EINTR) return;
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
}

void report_display_fault(const char* what, const void* site) {
  // Once: the run's loop and the compositor's watch may both find the
  // display gone; the second waits for the first to end the process.
  static std::atomic_flag reported = ATOMIC_FLAG_INIT;
  if (reported.test_and_set())
    for (;;) ::pause();
  write_program_error(
      std::string(what) +
      platform::fatal_report_line(platform::call_forbidden, platform::code_location(site)));
  std::_Exit(platform::call_forbidden);
}

DisplayDeadline::DisplayDeadline(std::string what, std::chrono::milliseconds limit)
    : what_(std::move(what)), limit_(limit) {
  // A small stack: the watch only waits and writes a line, and the run's
  // address space stays what a limit (ulimit -v) allows. Where no thread
  // can start, the display is waited for as long as it takes.
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return;
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  watching_ = pthread_create(&watch_, &attributes, &DisplayDeadline::watch, this) == 0;
  pthread_attr_destroy(&attributes);
}

DisplayDeadline::~DisplayDeadline() {
  if (!watching_) return;
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
  }
  met_.notify_one();
  pthread_join(watch_, nullptr);
}

void* DisplayDeadline::watch(void* self) {
  auto& deadline = *static_cast<DisplayDeadline*>(self);
  std::unique_lock lock(deadline.mutex_);
  if (!deadline.met_.wait_for(lock, deadline.limit_, [&deadline] { return deadline.done_; }))
    report_display_fault(deadline.what_.c_str(), reinterpret_cast<const void*>(&watch));
  return nullptr;
}

}  // namespace sdl_platform
