// For the tests: the pixels of one colour on a screen, to compare with the
// set a drawing should make.
#ifndef DIFFRACTION_TESTS_SCREEN_PIXELS_H
#define DIFFRACTION_TESTS_SCREEN_PIXELS_H

#include <set>
#include <utility>

#include "platform/common/framebuffer.h"

namespace test_support {

using Pixel = std::pair<int, int>;  // (x, y)

inline std::set<Pixel> pixels_of(const platform::Framebuffer& screen, int colour) {
  std::set<Pixel> found;
  for (int y = 0; y < platform::screen_height; ++y)
    for (int x = 0; x < platform::screen_width; ++x)
      if (screen.at(x, y) == colour) found.insert({x, y});
  return found;
}

}  // namespace test_support

#endif
