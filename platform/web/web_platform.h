// What the web platform offers beyond platform.h, for the page's bridge
// (platform/web/view_bridge.cc): views shown beside the picture, and the
// run's progress that they follow.
#ifndef DIFFRACTION_PLATFORM_WEB_WEB_PLATFORM_H
#define DIFFRACTION_PLATFORM_WEB_WEB_PLATFORM_H

#include "display/view.h"

namespace web_platform {

// Shows `view` beside the picture from now on (`on`), handed to the page
// whenever it changes, or no longer; the page is told its name.
void show_view(const char* name, display::View* view, bool on);
// Brings the views shown up to date now and hands those that changed to
// the page (after the user chose what one shows).
void refresh_views();
// The run's progress as the program last told it (what
// display::run_observed_program is told).
const display::RunProgress& progress();
void observe(const display::RunProgress& progress);

}  // namespace web_platform

#endif
