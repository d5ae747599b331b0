// The desktop platform: the 640 x 480 screen in a window and the keyboard,
// through SDL2. Linux desktops (X11, Wayland) and the Linux console (KMS).
//
// The screen is kept as colour numbers. A keyboard poll that finds it changed
// shows it at the pace of FramePacer (platform/common/pace.h), gathering
// events while it waits; polls in between only look at the events now and
// then. Presenter fills the window with the picture. Alt+Enter toggles the
// desktop's full screen. The final wait ends as FinalWait says. The window's
// title tells the state.
//
// Events are read in one place: interpret() says what an event means and
// changes nothing but this platform's own state; the loop that read it acts
// on the meaning (ends the wait, the run, or toggles full screen). Showing
// never reads events, and nothing ends the process from inside an event.
//
// A click or a touch on the picture acts as a key (interactive whiteboards
// drive the computer as a mouse): during the scan it stops it, as a key
// other than ESC does; at the message it ends the run. With views
// (add_view), the window holds the picture and the views side by side, or
// the views alone (show_views_instead), as fit_shown says; the views are
// brought up to date with the run's progress (observe) each time the
// picture is shown, and once one takes pointing (after the scan, for the
// chain of phasors) pointing at the picture (the mouse moving over it, a
// click, a touch, a drag) goes to the views instead and never ends the run;
// a click or a touch on a view then ends it at the message.
//
// Not supported: a display that can only show offscreen or dummy drivers
// (there is nothing to watch, so opening fails), several windows.
#ifndef DIFFRACTION_PLATFORM_SDL_SDL_PLATFORM_H
#define DIFFRACTION_PLATFORM_SDL_SDL_PLATFORM_H

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "display/view.h"
#include "platform/common/final_wait.h"
#include "platform/common/framebuffer.h"
#include "platform/common/key_queue.h"
#include "platform/common/pace.h"
#include "platform/common/scaling.h"
#include "platform/key_text.h"
#include "platform/sdl/pace_detail.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/window.h"
#include "platform/sdl/x11_support.h"

struct SDL_Window;
union SDL_Event;
struct wl_display;

namespace sdl_platform {

// What an event means to the run.
enum class EventMeaning {
  nothing,      // handled, or of no interest
  ends_wait,    // a press that ends the final wait
  quit,         // the window was closed: the run ends with status 0
  full_screen,  // the full-screen shortcut
};

// Owns the window: not copyable (nor is its Presenter).
class SdlPlatform {
 public:
  ~SdlPlatform() { close(); }

  // Before open: shows `view` beside the picture for the whole run, after
  // those added before it.
  void add_view(display::View* view);
  // Before open: the views take the picture's place.
  void show_views_instead() { place_ = platform::ViewPlace::instead; }
  // The run's progress, for the views: what display::run_observed_program
  // is to be told.
  void observe(const display::RunProgress& progress) { progress_ = progress; }
  // Before open: the window opens in the desktop's full screen.
  void start_full_screen() { start_full_screen_ = true; }
  // Before open: in the final wait, a press of the key `scancode` (SDL's)
  // does `action` instead of ending the wait.
  void take_final_key(int scancode, std::function<void()> action) {
    final_key_ = scancode;
    final_key_action_ = std::move(action);
  }

  // Opens the window, cleared. False, with the reason in failure() (a French
  // sentence), when no display can show it.
  bool open();
  // Closes the window and returns the display as it was.
  void close();
  bool is_open() const { return window_ != nullptr; }
  const std::string& failure() const { return failure_; }

  platform::Framebuffer& screen() { return screen_; }

  platform::KeyText poll_key();
  void wait_for_key();
  // Shows the fatal-error report `text` (CR LF laid out) in the window when it
  // is open; with `prompt`, then asks for a key as the report does at a
  // terminal.
  void show_report(const std::string& text, bool prompt);

  // Ends the process: window closed, exit status `status`. Also what closing
  // the window (0) or a termination signal (128 + its number) does.
  [[noreturn]] void end(int status);

 private:
  void present();
  void present_if_needed();
  EventMeaning interpret(const SDL_Event& event);
  // Acts on an event's meaning; true when it ends the final wait.
  bool act(EventMeaning meaning);
  // Handles every waiting event; true when one ended the final wait.
  bool pump();
  void toggle_full_screen();
  // The pointer at window point (x, y), pressing or not.
  EventMeaning pointed(int x, int y, bool press);
  // How many pictures the window holds side by side.
  int panes() const;
  // Whether a view takes the pointing at the picture now.
  bool views_take_pointing() const;
  // The picture's program pixel under window point (x, y); false off it.
  // `on_view`, when given, tells whether the point lies on a view.
  bool picture_pixel_under(int x, int y, int& column, int& row, bool* on_view = nullptr) const;
  void set_title(const std::string& title);
  // Ends the process on a termination signal or a lost display.
  void check_signals();
  platform::KeyText read_input_byte();
  // Waits until `due`, handling events; returns early when a key is queued.
  void wait_until(platform::FramePacer::TimePoint due);

  SDL_Window* window_ = nullptr;
  X11Window x11_;
  wl_display* wayland_ = nullptr;  // the window's compositor, on Wayland
  Presenter presenter_;
  std::string failure_;
  platform::Framebuffer screen_;
  bool window_needs_showing_ = true;
  std::vector<display::View*> views_;
  std::vector<display::Canvas> canvases_;  // one a view
  platform::ViewPlace place_ = platform::ViewPlace::beside;
  display::RunProgress progress_;
  bool start_full_screen_ = false;
  UnmanagedFullScreen unmanaged_full_screen_;

  platform::KeyQueue keys_;
  // Whether the last key press types a character: its text input follows.
  bool typing_ = false;
  bool waiting_ = false;  // in the final wait
  X11HeldKeys held_keys_;
  // The key event that SDL reports next is a held key's (X11HeldKeys).
  bool held_key_next_ = false;
  platform::FinalWait final_wait_;
  int final_key_ = -1;  // taken from the final wait, with its action
  std::function<void()> final_key_action_;
  // The modifiers the display server held at the key press SDL reports
  // next (x11_key_press_modifiers), 0 off X11.
  unsigned server_modifiers_ = 0;
  bool input_redirected_ = false;
  platform::FramePacer pacer_;
  PaceDetail pace_detail_;
  // A step the display has not shown yet (it was still refreshing).
  bool frame_pending_ = false;
  std::chrono::steady_clock::time_point last_pump_{};
};

}  // namespace sdl_platform

#endif
