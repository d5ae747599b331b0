// diffraction --explorer: the explorer (display/explorer.h) in a window of
// its own, beside nothing of the program's run. The keys and the pointer
// become the explorer's actions (display::action_for_key, pointing at a
// profile, the rings or the list of controls); Alt+Enter toggles full
// screen; Escape or closing the window ends it. The canvas
// follows the window's size (display::explorer_canvas_size) and is shown by
// the program's own presenter, whole device pixels a canvas pixel.
#ifndef DIFFRACTION_PLATFORM_SDL_EXPLORER_WINDOW_H
#define DIFFRACTION_PLATFORM_SDL_EXPLORER_WINDOW_H

namespace sdl_platform {

// Runs the explorer until its window is closed: 0, or 5 after a sentence on
// standard error when no window can be opened (the program's status for no
// display).
int run_explorer(bool full_screen);

}  // namespace sdl_platform

#endif
