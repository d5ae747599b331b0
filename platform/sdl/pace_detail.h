// What the scan's pace was, for the desktop tests and whoever checks it on
// a slow display (DIFFRACTION_PACE_DETAIL set): the steps taken, the frames
// shown, and the time from the first step to the last, as the pacer
// (platform/common/pace.h) released them. A frame's showing is outside
// that time, so that it says the pace alone, however slowly the display
// shows the picture.
#ifndef DIFFRACTION_PLATFORM_SDL_PACE_DETAIL_H
#define DIFFRACTION_PLATFORM_SDL_PACE_DETAIL_H

#include <chrono>

namespace sdl_platform {

class PaceDetail {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // A step of the scan, released at `at` (after its wait).
  void step_taken(TimePoint at);
  void frame_shown() { ++frames_; }
  // At the closing message: the line on standard error, once, when asked
  // for and the scan took any step.
  void report();

 private:
  long steps_ = 0, frames_ = 0;
  TimePoint first_{}, last_{};
  bool reported_ = false;
};

}  // namespace sdl_platform

#endif
