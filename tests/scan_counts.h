// For the tests: how many polls and steps a complete scan makes, and how
// long it lasts at the pace every platform keeps (platform/common/pace.h),
// derived from the model and the pacer, never restated. The desktop cases
// read the length from the scan_seconds program.
#ifndef DIFFRACTION_TESTS_SCAN_COUNTS_H
#define DIFFRACTION_TESTS_SCAN_COUNTS_H

#include "model/optical_setup.h"
#include "platform/common/pace.h"

namespace test_support {

// Rings in a summation, and keyboard polls in a complete scan: one after
// every ring of every column.
inline const int ring_count = model::compute_optical_setup().ring_count;    // 25
inline const long complete_polls = long{model::centre_x + 1} * ring_count;  // 8,025

// The steps of the scan as the pacer counts them: one per ring of column 0,
// then one per column after it.
inline const int scan_steps = ring_count + model::centre_x;  // 345

// Seconds from the first step, shown at once, to the last.
inline const double scan_seconds =
    (scan_steps - 1) / static_cast<double>(platform::FramePacer::steps_per_second);  // 5.73

}  // namespace test_support

#endif
