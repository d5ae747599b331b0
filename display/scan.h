// The run: open the plot, derive the set-up, draw the axes, scan the columns
// from the optical axis outwards polling the keyboard after every ring, then
// the closing message and a wait for a key.
//
// Keys during the scan: ESC ends the run at once; any other reported key
// stops the scan after the current column, which is plotted from the rings
// summed so far; a key the poll discards does nothing.
#ifndef DIFFRACTION_DISPLAY_SCAN_H
#define DIFFRACTION_DISPLAY_SCAN_H

#include <cstdint>

#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "platform/key_text.h"

namespace display {

// Colour of the closing message (Words::closing_message): light grey.
inline constexpr int message_colour = 7;

// How far the scan has come, for the views that follow it (the chain of
// phasors): the column last plotted and the rings it was summed over, or
// column 0 and its rings so far while they are summed; `over` once the
// closing message is shown. The picture never depends on it.
struct ScanProgress {
  int column = -1;  // none before the first ring is summed
  int rings = 0;
  bool over = false;
};
const ScanProgress& scan_progress();

// The program's entry point. Never returns: the run ends through the
// platform's end_program (or a fatal-error report).
[[noreturn]] void run_program();

// Plots columns 0 to centre_x. Returns after the last column, or after the
// column during which a key other than ESC was polled; on ESC the run ends
// inside. `key_text` is the run's one key text: the latest poll, upper-cased.
void scan_columns(const model::OpticalSetup& setup, platform::KeyText& key_text);

// The after_ring hook: polls the keyboard into `key_text` (a to z stored as A
// to Z), ends the run on ESC, and answers stop on any other key.
model::RingVerdict check_keyboard(platform::KeyText& key_text);

// The closing message, a wait for a key, the end of the run.
[[noreturn]] void close_run();

}  // namespace display

#endif
