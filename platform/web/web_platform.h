// What the web platform offers beyond platform.h, for the page's bridge
// (platform/web/chain_bridge.cc): a view shown beside the picture.
#ifndef DIFFRACTION_PLATFORM_WEB_WEB_PLATFORM_H
#define DIFFRACTION_PLATFORM_WEB_WEB_PLATFORM_H

#include "platform/common/side_view.h"

namespace web_platform {

// Shows `view` beside the picture from now on, brought up to date each time
// the picture is handed to the page; nullptr: none.
void set_side_view(platform::SideView* view);
// Brings the view up to date now and hands it to the page if it changed
// (after the user chose what it shows).
void refresh_side_view();

}  // namespace web_platform

#endif
