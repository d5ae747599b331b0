// The page's side of the chain of phasors: the button that shows it, the
// slider that chooses its column after the scan, and its text for screen
// readers. The view itself is the program's (display/chain_view.h), the
// same as the desktop's.
#include <emscripten.h>

#include <string>

#include "display/chain_view.h"
#include "platform/web/web_platform.h"

namespace {

display::ChainView& chain() {
  static display::ChainView view;
  return view;
}

}  // namespace

// Shows the view beside the picture (1) or not (0).
extern "C" EMSCRIPTEN_KEEPALIVE void diffraction_chain_show(int on) {
  web_platform::set_side_view(on ? &chain() : nullptr);
}

// After the scan: shows the chain of `column`, held to the columns summed.
extern "C" EMSCRIPTEN_KEEPALIVE void diffraction_chain_choose(int column) {
  if (!chain().takes_pointing()) return;
  chain().choose(column);
  web_platform::refresh_side_view();
}

// The view's state: the column shown, the last column summed, whether the
// user may choose (after the scan).
extern "C" EMSCRIPTEN_KEEPALIVE const int* diffraction_chain_state() {
  static int state[3];
  state[0] = chain().column();
  state[1] = chain().last_column();
  state[2] = chain().takes_pointing() ? 1 : 0;
  return state;
}

// The view in words (UTF-8), for its text alternative.
extern "C" EMSCRIPTEN_KEEPALIVE const char* diffraction_chain_text() {
  static std::string text;
  text = chain().description();
  return text.c_str();
}
