// What the window system's events mean to the run (SdlPlatform::interpret):
// keys into the keyboard queue and the final wait's rule, the window's
// changes, and the pointer on the picture. Nothing here acts on the run:
// the loop that read the event does (SdlPlatform::act).
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>

#include "platform/common/scaling.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"

namespace sdl_platform {

namespace {

// A key press with the modifiers the server held added to SDL's own: a
// modifier SDL believes let go after a focus change still makes Alt+Enter.
SDL_KeyboardEvent with_modifiers(SDL_KeyboardEvent key, unsigned held) {
  key.keysym.mod = static_cast<Uint16>(key.keysym.mod | held);
  return key;
}

}  // namespace

EventMeaning SdlPlatform::interpret(const SDL_Event& event) {
  const bool held_key = held_key_next_;
  held_key_next_ = false;
  switch (event.type) {
    case SDL_QUIT: return EventMeaning::quit;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return EventMeaning::quit;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_FOCUS_GAINED: final_wait_.cancel_tap(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: window_needs_showing_ = true; break;
        default: break;
      }
      return EventMeaning::nothing;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      window_needs_showing_ = true;
      presenter_.targets_lost();
      return EventMeaning::nothing;
    case SDL_KEYDOWN: {
      // A key held down repeats, which is never a new press; nor is the
      // first repeat of a key held since before the focus, which SDL takes
      // for one.
      const bool repeat = event.key.repeat != 0 || held_key;
      if (is_full_screen_shortcut(with_modifiers(event.key, server_modifiers_))) {
        final_wait_.cancel_tap();
        return repeat ? EventMeaning::nothing : EventMeaning::full_screen;
      }
      if (repeat) {
        typing_ = false;  // its text input is dropped too
        return EventMeaning::nothing;
      }
      // With redirected input the window's keys go nowhere during the scan,
      // but ESC ends the run all the same: a silent input would leave
      // nobody a way to stop it.
      if (input_redirected_ && !waiting_ && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
        return EventMeaning::quit;
      if (waiting_ && final_key_action_ && event.key.keysym.scancode == final_key_) {
        final_wait_.cancel_tap();
        final_key_action_();
        return EventMeaning::nothing;
      }
      take_key_event(event, keys_, typing_);
      return waiting_ && final_wait_.press(static_cast<std::uint16_t>(event.key.keysym.scancode),
                                           repeat, event.key.keysym.mod & KMOD_GUI)
                 ? EventMeaning::ends_wait
                 : EventMeaning::nothing;
    }
    case SDL_KEYUP:
      // A key held since before the focus was never pressed here.
      if (held_key) return EventMeaning::nothing;
      return waiting_ && final_wait_.release(static_cast<std::uint16_t>(event.key.keysym.scancode))
                 ? EventMeaning::ends_wait
                 : EventMeaning::nothing;
    case SDL_TEXTINPUT: take_key_event(event, keys_, typing_); return EventMeaning::nothing;
    case SDL_MOUSEMOTION:
      // A touch moves the pointer too (SDL gives touches as mouse events).
      // A move that a later one already waiting supersedes is dropped: a
      // drawing tablet or a touch screen sends a thousand a second, far
      // more than the views can be drawn, and keys wait behind them.
      if (SDL_HasEvent(SDL_MOUSEMOTION)) return EventMeaning::nothing;
      return pointed(event.motion.x, event.motion.y, false);
    case SDL_MOUSEBUTTONDOWN: return pointed(event.button.x, event.button.y, true);
    case SDL_SYSWMEVENT:
      // SDL turns the keys let go during a keyboard grab into releases: a
      // modifier held across it is no tap.
      if (is_keyboard_grab_event(event.syswm.msg)) final_wait_.cancel_tap();
      server_modifiers_ = x11_key_press_modifiers(event.syswm.msg);
      held_key_next_ = held_keys_.note(event.syswm.msg);
      return EventMeaning::nothing;
    default: return EventMeaning::nothing;
  }
}

bool SdlPlatform::picture_pixel_under(int x, int y, int& column, int& row, bool* on_view) const {
  // Window points to output pixels (more of them on a high-density screen).
  int window_w = 0, window_h = 0, output_w = 0, output_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  presenter_.output_size(output_w, output_h);
  if (window_w <= 0 || window_h <= 0) return false;
  const double output_x = (x + 0.5) * output_w / window_w;
  const double output_y = (y + 0.5) * output_h / window_h;
  std::vector<platform::ImageSize> sizes;
  for (const display::View* view : views_)
    sizes.push_back({view->shape().width, view->shape().height});
  const platform::ShownFits fits = platform::fit_shown(output_w, output_h, place_, sizes);
  if (on_view) {
    *on_view = false;
    int view_x = 0, view_y = 0;
    for (const platform::PictureFit& fit : fits.views)
      if (platform::pixel_under(fit, output_x, output_y, view_x, view_y)) *on_view = true;
  }
  return fits.picture_shown && platform::pixel_under(fits.picture, output_x, output_y, column, row);
}

bool SdlPlatform::views_take_pointing() const {
  for (const display::View* view : views_)
    if (view->takes_pointing(progress_)) return true;
  return false;
}

EventMeaning SdlPlatform::pointed(int x, int y, bool press) {
  int column = 0, row = 0;
  bool on_view = false;
  const bool on_picture = picture_pixel_under(x, y, column, row, &on_view);
  if (views_take_pointing()) {
    if (on_picture)
      for (std::size_t i = 0; i < views_.size(); ++i) {
        if (!views_[i]->takes_pointing(progress_)) continue;
        views_[i]->point_at(progress_, column, row);
        if (views_[i]->update(progress_, canvases_[i])) window_needs_showing_ = true;
      }
    // Pointing at the picture chooses what the views show; at the message a
    // click or a touch on a view is the way out, as a key (full screen on an
    // interactive whiteboard has no other).
    return press && on_view && waiting_ ? EventMeaning::ends_wait : EventMeaning::nothing;
  }
  // Elsewhere a click or a touch on the picture is a key, for those who
  // drive the computer from an interactive whiteboard: at the message it
  // ends the run, during the scan it stops it (a key other than ESC).
  if (!press || !on_picture) return EventMeaning::nothing;
  if (waiting_) return EventMeaning::ends_wait;
  keys_.push_character(' ');
  return EventMeaning::nothing;
}

}  // namespace sdl_platform
