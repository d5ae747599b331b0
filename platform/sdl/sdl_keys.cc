#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "platform/common/utf8.h"

namespace sdl_platform {

platform::KeyTranslation translate_key_event(const SDL_KeyboardEvent& key) {
  const Uint16 mod = key.keysym.mod;
  platform::Modifiers modifiers;
  modifiers.shift = mod & KMOD_SHIFT;
  modifiers.ctrl = mod & KMOD_CTRL;
  modifiers.alt = mod & KMOD_LALT;
  modifiers.num_lock = mod & KMOD_NUM;
  const SDL_Keycode sym = key.keysym.sym;
  const char letter = sym >= 'a' && sym <= 'z' ? static_cast<char>(sym) : '\0';
  return platform::translate_key(static_cast<std::uint16_t>(key.keysym.scancode), modifiers,
                                 letter);
}

bool is_full_screen_shortcut(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT) && !(key.keysym.mod & (KMOD_CTRL | KMOD_SHIFT | KMOD_GUI));
}

void take_key_event(const SDL_Event& event, platform::KeyQueue& queue, bool& typing) {
  if (event.type == SDL_KEYDOWN) {
    if (event.key.keysym.mod & KMOD_GUI) {  // the desktop's
      typing = false;
      return;
    }
    const platform::KeyTranslation key = translate_key_event(event.key);
    typing = key.action == platform::KeyAction::type;
    queue.push(key);
  } else if (event.type == SDL_TEXTINPUT && typing) {
    for (std::string_view text = event.text.text; !text.empty();) {
      // Latin-1 characters; others have no code on this keyboard.
      const char32_t code = platform::next_code_point(text);
      if (code >= 1 && code <= 255) queue.push_character(static_cast<std::uint8_t>(code));
    }
  }
}

}  // namespace sdl_platform
