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

#include "display/view.h"
#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "platform/key_text.h"

namespace display {

// Colour of the closing message (Words::closing_message): light grey.
inline constexpr int message_colour = 7;

// The program's entry point. Never returns: the run ends through the
// platform's end_program (or a fatal-error report).
[[noreturn]] void run_program();
// The same, telling `observe` how far the run has come (view.h): at the
// start, after every ring of column 0, after every column plotted, and when
// the closing message is about to be shown. The run is the same, observed or
// not.
[[noreturn]] void run_observed_program(const ProgressObserver& observe);

// Plots columns 0 to centre_x. Returns after the last column, or after the
// column during which a key other than ESC was polled; on ESC the run ends
// inside. `key_text` is the run's one key text: the latest poll, upper-cased.
// `observe`, when set, is told the progress as run_observed_program says;
// returns the progress last told.
RunProgress scan_columns(const model::OpticalSetup& setup, platform::KeyText& key_text,
                         const ProgressObserver& observe = {});

// The after_ring hook: polls the keyboard into `key_text` (a to z stored as A
// to Z), ends the run on ESC, and answers stop on any other key.
model::RingVerdict check_keyboard(platform::KeyText& key_text);

// The closing message, a wait for a key, the end of the run.
[[noreturn]] void close_run();

}  // namespace display

#endif
