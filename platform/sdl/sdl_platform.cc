#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/common/fatal_report.h"
#include "platform/sdl/process.h"
#include "platform/sdl/video_driver.h"
#include "platform/sdl/wayland_support.h"
#include "platform/sdl/window.h"
#include "platform/words.h"

namespace sdl_platform {

namespace {

// How often a poll with nothing to show looks at the window's events. Keys
// wait in the window system's queue meanwhile, in order; this only bounds how
// late a poll sees them, far below what a person can notice, and keeps an idle
// poll to a read of the clock.
constexpr auto pump_interval = std::chrono::milliseconds(1);

// The final wait and a wait for slow input wake this often to look at
// signals; the processor sleeps in between.
constexpr int wait_slice_ms = 50;

// How long the display has to answer the connection: far more than any
// server takes, even across a network.
constexpr auto display_answer_limit = std::chrono::milliseconds(5000);

// The window's title in each part of the run.
std::string title(const char* state) {
  const platform::Words::Desktop& said = platform::words.desktop;
  return platform::fill(said.window_title, said.program_title, state);
}
const std::string scanning_title = title(platform::words.desktop.scanning);
// While standard input drives the scan, the window's keys do not stop it,
// but ESC still ends the run.
const std::string redirected_title = title(platform::words.desktop.scanning_from_input);
const std::string waiting_title = title(platform::words.closing_message);

}  // namespace

bool SdlPlatform::open() {
  reopen_closed_standard_descriptors();
  name_windows_for_the_desktop();
  // Without a session bus, SDL's D-Bus library would start one of its own
  // (dbus-launch --autolaunch), which outlives the program: there is no bus
  // to use then.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  // Keeping the libraries quiet takes two descriptors, the display at least
  // one more: with fewer, say so rather than blame the display.
  if (free_descriptors(3) < 3) {
    failure_ = platform::words.desktop.descriptor_limit;
    return false;
  }
  install_x11_error_handlers();
  // SDL's first call, its own lines included (a broken SDL_DYNAMIC_API).
  const QuietLibraries quiet;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  failure_ = choose_video_driver();
  if (!failure_.empty()) return false;
  // Wayland first: its compositor watched from SDL's start on.
  const char* drivers = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (drivers != nullptr && std::strncmp(drivers, "wayland", 7) == 0) watch_wayland_compositor();
  // A display that cannot be opened with few descriptors left may be the
  // limit's fault (a connection, a driver, a file or two each).
  constexpr int descriptors_a_display_needs = 8;
  bool initialised = false;
  {
    const DisplayDeadline deadline(display_not_answering_reason(), display_answer_limit);
    initialised = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  if (!initialised) {
    failure_ = free_descriptors(descriptors_a_display_needs) < descriptors_a_display_needs
                   ? platform::words.desktop.descriptor_limit
                   : no_display_reason();
    return false;
  }
  if (!video_driver_shows_windows()) {
    failure_ = no_display_reason();
    SDL_Quit();
    return false;
  }
  window_ = create_window(scanning_title.c_str(), panes());
  if (window_ == nullptr) {
    failure_ = platform::words.desktop.window_cannot_open;
    SDL_Quit();
    return false;
  }
  x11_ = x11_window_of(window_);
  wayland_ = wayland_display_of(window_);
  input_redirected_ = standard_input_redirected();
  set_title(input_redirected_ ? redirected_title : scanning_title);
  fit_window_to_screen(window_, panes(), x11_);
  if (start_full_screen_) toggle_full_screen();
  std::vector<display::ViewShape> shapes;
  for (const display::View* view : views_) shapes.push_back(view->shape());
  if (!presenter_.create(window_, x11_direct_rendering(x11_), shapes)) {
    failure_ = platform::words.desktop.cannot_draw;
    close();
    return false;
  }
  // SDL recreates the window for a renderer that needs OpenGL (and for its
  // surface where SDL_FRAMEBUFFER_ACCELERATION asks): a new X window, with
  // SDL's own title on it.
  if (const X11Window drawn = x11_window_of(window_); drawn.window != x11_.window) {
    x11_ = drawn;
    set_title(input_redirected_ ? redirected_title : scanning_title);
  }
  pacer_.set_refresh_rate(presenter_.refresh_rate());
  note_termination_signals();
  SDL_StartTextInput();
  screen_.clear(0);
  present();
  return true;
}

void SdlPlatform::add_view(display::View* view) {
  views_.push_back(view);
  canvases_.push_back(display::canvas_for(view->shape()));
}

int SdlPlatform::panes() const {
  const int views = static_cast<int>(views_.size());
  return place_ == platform::ViewPlace::instead && views > 0 ? views : views + 1;
}

void SdlPlatform::close() {
  if (window_ == nullptr) return;
  presenter_.destroy();
  ignore_x11_errors_while_closing();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  x11_ = {};
  wayland_ = nullptr;
  SDL_Quit();
}

void SdlPlatform::end(int status) {
  close();
  std::exit(status);
}

void SdlPlatform::check_signals() {
  if (const int signal_number = pending_signal()) end(128 + signal_number);
  if (x11_connection_lost(x11_))
    report_display_fault(platform::words.desktop.x11_connection_lost, __builtin_return_address(0));
  if (wayland_connection_lost(wayland_))
    report_display_fault(platform::words.desktop.wayland_connection_lost,
                         __builtin_return_address(0));
}

void SdlPlatform::present() {
  window_needs_showing_ = false;
  screen_.take_changed();
  for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->update(progress_, canvases_[i]);
  const auto start = std::chrono::steady_clock::now();
  presenter_.show(screen_, place_, canvases_);
  const auto done = std::chrono::steady_clock::now();
  pacer_.shown(done, done - start);
  pace_detail_.frame_shown();
}

void SdlPlatform::present_if_needed() {
  if (screen_.changed() || window_needs_showing_) present();
}

bool SdlPlatform::act(EventMeaning meaning) {
  switch (meaning) {
    case EventMeaning::quit:
      // SDL reports a lost compositor as a plain quit.
      check_signals();
      end(0);
    case EventMeaning::full_screen: toggle_full_screen(); return false;
    case EventMeaning::ends_wait: return true;
    case EventMeaning::nothing: break;
  }
  return false;
}

bool SdlPlatform::pump() {
  last_pump_ = std::chrono::steady_clock::now();
  bool ended = false;
  SDL_Event event;
  // Before SDL's pump, which does not return on a failed Wayland
  // connection whose events are still queued.
  check_signals();
  while (SDL_PollEvent(&event)) ended = act(interpret(event)) || ended;
  check_signals();
  return ended;
}

void SdlPlatform::set_title(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
  x11_set_title(x11_, title.c_str());
}

void SdlPlatform::toggle_full_screen() {
  window_needs_showing_ = true;
  sdl_platform::toggle_full_screen(window_, x11_, unmanaged_full_screen_);
}

void SdlPlatform::wait_until(platform::FramePacer::TimePoint due) {
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= due || keys_.has_reported()) return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    check_signals();  // before SDL's pump, as in pump()
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(left, wait_slice_ms))))
      act(interpret(event));
  }
}

platform::KeyText SdlPlatform::poll_key() {
  const auto now = std::chrono::steady_clock::now();
  if (screen_.take_changed()) {
    // A new step: shown at its time, and with it whatever the steps before
    // it drew that the display has not yet shown.
    wait_until(pacer_.step_due(now));
    pace_detail_.step_taken(std::chrono::steady_clock::now());
    frame_pending_ = true;
  }
  if ((frame_pending_ || window_needs_showing_) &&
      pacer_.display_ready(std::chrono::steady_clock::now())) {
    frame_pending_ = false;
    present();
    pump();
  } else if (now - last_pump_ >= pump_interval) {
    pump();
  }
  if (input_redirected_) return read_input_byte();
  return keys_.poll();
}

platform::KeyText SdlPlatform::read_input_byte() {
  // Waits as long as the input takes, keeping the window alive meanwhile.
  for (;;) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, wait_slice_ms) > 0) {
      unsigned char byte = 0;
      const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got == 1) return platform::KeyText::character(byte);
      if (got == 0 || errno != EINTR) end(0);  // the end of the input ends the run
    }
    pump();
    present_if_needed();
  }
}

void SdlPlatform::wait_for_key() {
  // The closing message, shown at once.
  frame_pending_ = false;
  pace_detail_.report();
  present();
  set_title(waiting_title);
  pump();  // presses already waiting happened before the wait
  waiting_ = true;
  final_wait_ = platform::FinalWait{};
  for (;;) {
    present_if_needed();
    check_signals();  // before SDL's pump, as in pump()
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait_slice_ms) && act(interpret(event))) break;
  }
  waiting_ = false;
}

void SdlPlatform::show_report(const std::string& text, bool prompt) {
  if (!is_open()) return;
  screen_.write_text(text);
  present();
  if (!prompt) return;
  screen_.write_text("\r\n");
  screen_.write_text(platform::words.fatal.return_prompt);
  present();
  SDL_Delay(platform::prompt_pause_ms);
  pump();
  keys_.clear();  // typed ahead: discarded
  wait_for_key();
  screen_.write_text("\r\n");
  present();
}

}  // namespace sdl_platform
