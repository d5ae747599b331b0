#include "platform/sdl/pace_detail.h"

#include <cstdlib>
#include <string>

#include "display/decimal_text.h"
#include "platform/sdl/process.h"
#include "platform/words.h"

namespace sdl_platform {

void PaceDetail::step_taken(TimePoint at) {
  if (steps_++ == 0) first_ = at;
  last_ = at;
}

void PaceDetail::report() {
  if (reported_ || steps_ == 0 || std::getenv("DIFFRACTION_PACE_DETAIL") == nullptr) return;
  reported_ = true;
  const double seconds = std::chrono::duration<double>(last_ - first_).count();
  write_program_error(platform::fill(platform::words.desktop.pace_detail, std::to_string(steps_),
                                     std::to_string(frames_), display::decimal_text(seconds, 4)) +
                      "\n");
}

}  // namespace sdl_platform
