// A second picture that a platform may show beside the screen: drawn by the
// program (the chain of phasors of display/chain_view.h), shown by the
// platform, which also hands it the user's pointing at the picture.
#ifndef DIFFRACTION_PLATFORM_COMMON_SIDE_VIEW_H
#define DIFFRACTION_PLATFORM_COMMON_SIDE_VIEW_H

#include "platform/common/framebuffer.h"

namespace platform {

class SideView {
 public:
  virtual ~SideView() = default;
  // Brings `view` up to date with the run; true when a pixel changed.
  virtual bool update(Framebuffer& view) = 0;
  // Whether pointing at the picture chooses what the view shows (after the
  // scan) rather than acting as a key.
  virtual bool takes_pointing() const = 0;
  // The user points at program pixel (x, y) of the screen.
  virtual void point_at(int x, int y) = 0;
};

}  // namespace platform

#endif
