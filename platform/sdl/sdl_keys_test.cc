#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_platform.h"

namespace sdl_platform {
namespace {

using platform::KeyAction;
using platform::KeyText;

SDL_KeyboardEvent key_event(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.keysym.scancode = scancode;
  event.keysym.sym = sym;
  event.keysym.mod = mod;
  return event;
}

// SDL's modifier bits reach the table as they should: either Shift or Ctrl,
// the left Alt only, and Num Lock for the keypad.
TEST(TranslateSdlKeyEvent, ModifiersAndLayoutLetter) {
  struct Row {
    const char* name;
    SDL_KeyboardEvent event;
    KeyAction action;
    KeyText text;
  };
  const Row rows[] = {
      {"a", key_event(SDL_SCANCODE_A, SDLK_a, KMOD_NONE), KeyAction::type, {}},
      {"right Shift+Tab", key_event(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT), KeyAction::report,
       KeyText::extended(0x0F)},
      {"right Ctrl+C", key_event(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL), KeyAction::report,
       KeyText::character(3)},
      {"Ctrl+A on AZERTY", key_event(SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL), KeyAction::report,
       KeyText::character(1)},
      {"left Alt+X", key_event(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), KeyAction::report,
       KeyText::extended(0x2D)},
      {"AltGr+E types", key_event(SDL_SCANCODE_E, SDLK_e, KMOD_RALT), KeyAction::type, {}},
      {"keypad 7, Num Lock off", key_event(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE),
       KeyAction::report, KeyText::extended(0x47)},
      {"keypad 7, Num Lock on", key_event(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM), KeyAction::type,
       {}},
      {"Ctrl+Pause", key_event(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), KeyAction::ctrl_break,
       {}},
      {"left Shift alone", key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
       KeyAction::modifier, {}},
      {"F5", key_event(SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE), KeyAction::report,
       KeyText::extended(0x3F)},
      {"Escape with Caps Lock", key_event(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_CAPS),
       KeyAction::report, KeyText::character(27)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto got = translate_key_event(row.event);
    EXPECT_EQ(got.action, row.action);
    EXPECT_TRUE(got.text == row.text);
  }
}

}  // namespace
}  // namespace sdl_platform
