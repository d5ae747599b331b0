// The explorer's other views on the page (display/explorer_pages.h): the
// slit's profile beside the disc's, and two sources through a disc, chosen
// and drawn by the desktop's code. The page names the view and the two
// sources' choices by number; their tables and words are the core's.
#ifndef DIFFRACTION_PLATFORM_WEB_EXPLORER_SOURCES_H
#define DIFFRACTION_PLATFORM_WEB_EXPLORER_SOURCES_H

#include <string>
#include <string_view>

#include "display/explorer_canvas.h"
#include "display/explorer_state.h"
#include "model/explorer_pattern.h"

namespace web_explorer {

// Whether the slit's view is chosen: the profile's canvas then shows the
// slit's profile beside the disc's in place of the amplitude.
bool slit_shown();

// The view as the page's address names it (display::page_names), by the
// core's rule: the note when the name is none.
inline constexpr int view_setting = 6;  // its number for explorer_set_text
std::string choose_view_named(std::string_view name);

// The slit's profile beside the disc's at `pattern`, in `area`.
void draw_slit(display::Canvas& canvas, const display::Rect& area,
               const model::ExplorerPattern& pattern, const display::ExplorerState& state);

// The two sources as chosen, on the whole canvas.
void draw_sources(display::Canvas& canvas);

}  // namespace web_explorer

#endif
