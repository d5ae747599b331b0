#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_keys.h"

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
      {"keypad 7, Num Lock on",
       key_event(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM),
       KeyAction::type,
       {}},
      {"Ctrl+Pause",
       key_event(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL),
       KeyAction::ctrl_break,
       {}},
      {"left Shift alone",
       key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
       KeyAction::modifier,
       {}},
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

SDL_Event press(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.key = key_event(scancode, sym, mod);
  return event;
}

SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

// A key that types gets its characters from the text input event that
// follows it; other keys are reported by their code and the window system's
// text for them is dropped.
TEST(TakeKeyEvent, PairsKeyPressesWithTheirText) {
  struct Row {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<KeyText> polled;  // what polls then return, in order
  };
  const KeyText a = KeyText::character('a');
  const Row rows[] = {
      {"a and its text", {press(SDL_SCANCODE_A, SDLK_a), text("a")}, {a}},
      {"Shift+a types A",
       {press(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT), text("A")},
       {KeyText::character('A')}},
      {"two keys, each with its text",
       {press(SDL_SCANCODE_A, SDLK_a), text("a"), press(SDL_SCANCODE_B, SDLK_b), text("b")},
       {a, KeyText::character('b')}},
      {"e acute from UTF-8 to Latin-1",
       {press(SDL_SCANCODE_2, SDLK_2), text("\xC3\xA9")},
       {KeyText::character(0xE9)}},
      {"a text of two characters",
       {press(SDL_SCANCODE_A, SDLK_a), text("a\xC3\xA9")},
       {a, KeyText::character(0xE9)}},
      {"AltGr+E types the euro sign, which has no code",
       {press(SDL_SCANCODE_E, SDLK_e, KMOD_RALT), text("\xE2\x82\xAC")},
       {}},
      {"Alt+X: its scan code, not the letter",
       {press(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), text("x")},
       {KeyText::extended(0x2D)}},
      {"F1's text is dropped",
       {press(SDL_SCANCODE_F1, SDLK_F1), text("x")},
       {KeyText::extended(0x3B)}},
      {"Ctrl+C is 3 and types nothing",
       {press(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL)},
       {KeyText::character(3)}},
      {"text with no key press (an input method) is dropped", {text("a")}, {}},
      {"Alt+Enter is discarded by its poll; a waits behind it",
       {press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), press(SDL_SCANCODE_A, SDLK_a),
        text("a")},
       {KeyText{}, a}},
      {"Ctrl+Break is dropped and the poll goes on to a",
       {press(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), press(SDL_SCANCODE_A, SDLK_a),
        text("a")},
       {a}},
      {"Shift alone is never queued", {press(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT)}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::KeyQueue queue;
    bool typing = false;
    for (const SDL_Event& event : row.events) take_key_event(event, queue, typing);
    for (const KeyText& expected : row.polled) EXPECT_TRUE(queue.poll() == expected);
    EXPECT_TRUE(queue.reported_texts().empty()) << "more keys than expected";
  }
}

}  // namespace
}  // namespace sdl_platform
