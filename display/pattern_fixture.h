// For the tests of the pattern's sound and words: the program's set-up and
// its complete scan's profile, each made once.
#ifndef DIFFRACTION_DISPLAY_PATTERN_FIXTURE_H
#define DIFFRACTION_DISPLAY_PATTERN_FIXTURE_H

#include <vector>

#include "display/pattern_sound.h"
#include "model/optical_setup.h"

namespace display::testing {

inline const model::OpticalSetup& program_setup() {
  static const model::OpticalSetup setup = model::compute_optical_setup();
  return setup;
}

inline const std::vector<ProfilePoint>& program_profile() {
  static const std::vector<ProfilePoint> profile =
      scanned_profile(program_setup(), model::centre_x, program_setup().ring_count);
  return profile;
}

}  // namespace display::testing

#endif
