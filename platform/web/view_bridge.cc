// The page's side of the views (display/views.h): which views there are,
// showing one beside the picture, choosing what it shows after the scan (the
// chain's column, by a slider), and its text for screen readers. A view is
// named by its number in the table of views: the page reads the names once.
// The views themselves are the program's, the same as the desktop's.
#include <emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "display/views.h"
#include "platform/web/web_platform.h"

namespace {

// The view numbered `index`, or nullptr.
display::View* view_at(int index) {
  const std::vector<std::string_view> names = display::view_names();
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return nullptr;
  return display::find_view(names[static_cast<std::size_t>(index)]);
}

}  // namespace

// The name of view `index` (UTF-8), or null past the last one.
extern "C" EMSCRIPTEN_KEEPALIVE const char* diffraction_view_name(int index) {
  const std::vector<std::string_view> names = display::view_names();
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return nullptr;
  return names[static_cast<std::size_t>(index)].data();  // the table's literals
}

// Shows view `index` beside the picture (1) or not (0).
extern "C" EMSCRIPTEN_KEEPALIVE void diffraction_view_show(int index, int on) {
  if (display::View* view = view_at(index))
    web_platform::show_view(diffraction_view_name(index), view, on != 0);
}

// Chooses `value` in view `index` (after the scan, for the chain: its
// column, held to the columns summed).
extern "C" EMSCRIPTEN_KEEPALIVE void diffraction_view_choose(int index, int value) {
  display::View* view = view_at(index);
  if (view == nullptr || !view->choice(web_platform::progress()).open) return;
  view->choose(web_platform::progress(), value);
  web_platform::refresh_views();
}

// View `index`'s state: the value chosen, the largest allowed, whether the
// user may choose, its width and height in pixels; all 0 for no view.
extern "C" EMSCRIPTEN_KEEPALIVE const int* diffraction_view_state(int index) {
  static int state[5];
  state[0] = state[1] = state[2] = state[3] = state[4] = 0;
  if (const display::View* view = view_at(index)) {
    const display::ViewChoice choice = view->choice(web_platform::progress());
    state[0] = choice.value;
    state[1] = choice.last;
    state[2] = choice.open ? 1 : 0;
    state[3] = view->shape().width;
    state[4] = view->shape().height;
  }
  return state;
}

// View `index` in words (UTF-8), for its text alternative.
extern "C" EMSCRIPTEN_KEEPALIVE const char* diffraction_view_text(int index) {
  static std::string text;
  const display::View* view = view_at(index);
  text = view ? view->description(web_platform::progress()) : std::string();
  return text.c_str();
}
