// SDL's keyboard events in the program's terms: the PC code of a key, the
// platform's own full-screen shortcut, and what a key event puts in the
// keyboard queue. Pure: each answer depends on nothing but its arguments, so
// the tests need SDL's headers and nothing of a window.
#ifndef DIFFRACTION_PLATFORM_SDL_SDL_KEYS_H
#define DIFFRACTION_PLATFORM_SDL_SDL_KEYS_H

#include "platform/common/key_queue.h"
#include "platform/common/keys.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace sdl_platform {

// The PC code of an SDL key event: the platform-independent table applied to
// the event's scancode and modifiers.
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
void take_key_event(const SDL_Event& event, platform::KeyQueue& queue, bool& typing);

}  // namespace sdl_platform

#endif
