// The screen a run should leave, built from the model's values column by
// column with the plot's own drawing operations, without the scan driver.
#ifndef DIFFRACTION_TESTS_EXPECTED_SCREEN_H
#define DIFFRACTION_TESTS_EXPECTED_SCREEN_H

#include <cstdint>
#include <optional>

#include "platform/common/framebuffer.h"
#include "tests/scan_counts.h"

namespace test_support {

// Where a poll saw a key: after ring `ring` (1 to 25) of `column`.
struct Stop {
  int column = 0;
  int ring = 0;
  bool escape = false;  // ESC: the column is not plotted and no message
};

// The final screen of a run with no stop (the complete scan), or stopped as
// `stop` says. The closing message is on it unless the run ended on ESC.
platform::Framebuffer expected_screen(std::optional<Stop> stop);

// The complete run's final screen, built once.
const platform::Framebuffer& complete_screen();

}  // namespace test_support

#endif
