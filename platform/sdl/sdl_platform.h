// The desktop platform: the 640 x 480 screen in a window and the keyboard,
// through SDL2. Linux desktops (X11, Wayland) and the Linux console (KMS).
//
// The screen is kept as colour numbers. A keyboard poll that finds it changed
// shows it at the pace of FramePacer (one step each 1/60 s, whatever the
// display), waiting for that step's time while it gathers events; polls in
// between only look at the events now and then. The picture fills the
// largest 4:3 area of the window as fit_picture says: pixel-perfect at whole
// multiples, sharp between them. Alt+Enter toggles the desktop's full screen.
// The final wait ends as FinalWait says. The window's title tells the state.
//
// Not supported: a display that can only show offscreen or dummy drivers
// (there is nothing to watch, so opening fails), several windows.
#ifndef DIFFRACTION_PLATFORM_SDL_SDL_PLATFORM_H
#define DIFFRACTION_PLATFORM_SDL_SDL_PLATFORM_H

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/common/final_wait.h"
#include "platform/common/framebuffer.h"
#include "platform/common/key_queue.h"
#include "platform/common/keys.h"
#include "platform/common/pace.h"
#include "platform/key_text.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_KeyboardEvent;
struct _XDisplay;
using Display = _XDisplay;

namespace sdl_platform {

// The PC code of an SDL key event: the platform-independent table applied to
// the event's scancode and modifiers. Pure: depends on nothing but the event.
platform::KeyTranslation translate_key_event(const SDL_KeyboardEvent& key);

// Whether a key press is the platform's own full-screen shortcut, Alt+Enter,
// which the program never sees.
bool is_full_screen_shortcut(const SDL_KeyboardEvent& key);

// What a keyboard event does to the keyboard queue. A key press is translated
// and queued; a key that types leaves its character(s) to the text input
// event that follows it, which is queued only after such a press (Alt with a
// letter is reported by its scan code, and the letter the window system adds
// is dropped). `typing` carries that state from one event to the next. Key
// presses with a Super key held belong to the desktop and are not queued.
// Returns true for a key press, a repeat included. Pure: depends on nothing
// but its arguments.
bool take_key_event(const SDL_Event& event, platform::KeyQueue& queue, bool& typing);

// The window's title in each state of the run.
inline constexpr char window_title[] = "Diffraction par une ouverture circulaire";
inline constexpr char scanning_title[] =
    "Diffraction par une ouverture circulaire \xe2\x80\x94 calcul en cours "
    "(une touche l'arr\xc3\xaate)";
inline constexpr char waiting_title[] =
    "Diffraction par une ouverture circulaire \xe2\x80\x94 "
    "Appuyer sur une touche pour sortir.";

class SdlPlatform {
 public:
  SdlPlatform() = default;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  ~SdlPlatform() { close(); }

  // Opens the window, cleared. False, with the reason in failure() (a French
  // sentence), when no display can show it.
  bool open();
  // Closes the window and returns the display as it was.
  void close();
  bool is_open() const { return window_ != nullptr; }
  const std::string& failure() const { return failure_; }
  // The renderer in use ("software", "opengl", ...), for the record.
  std::string renderer_name() const;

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
  // `x11` is the window's X11 display, or nullptr on another window system.
  bool create_renderer(Display* x11);
  void fit_window_to_screen(int scale, Display* x11);
  void present_if_needed();
  void present();
  // Handles every waiting event.
  void pump();
  // Handles one event; true when it ends the final wait.
  bool handle(const SDL_Event& event);
  void toggle_full_screen();
  // Ends the process on a termination signal or a lost display.
  void check_signals();
  [[noreturn]] void display_lost();
  platform::KeyText read_input_byte();
  // Waits until `due`, handling events; returns early when a key is queued.
  void wait_until(platform::FramePacer::TimePoint due);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the picture, 640 x 480
  SDL_Texture* enlarged_ = nullptr;  // the picture at a whole scale, for sharp scaling
  int enlarged_scale_ = 0;
  std::string failure_;
  platform::Framebuffer screen_;
  bool window_needs_showing_ = true;
  std::uint32_t argb_[16] = {};

  platform::KeyQueue keys_;
  // Whether the last key press types a character: its text input follows.
  bool typing_ = false;
  bool waiting_ = false;  // in the final wait
  platform::FinalWait final_wait_;
  bool input_redirected_ = false;
  platform::FramePacer pacer_;
  // A step the display has not shown yet (it was still refreshing).
  bool frame_pending_ = false;
  std::chrono::steady_clock::time_point last_pump_{};
  // The X11 connection's socket, watched for the server going away; -1 when
  // there is none to watch.
  int display_connection_ = -1;
};

}  // namespace sdl_platform

#endif
