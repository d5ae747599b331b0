#include "display/scan.h"

#include "display/plot.h"
#include "platform/platform.h"
#include "platform/words.h"

namespace display {

namespace {

constexpr std::uint8_t upper_case(std::uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 32) : byte;
}

void report(const ProgressObserver& observe, const RunProgress& progress) {
  if (observe) observe(progress);
}

}  // namespace

void run_program() { run_observed_program({}); }

void run_observed_program(const ProgressObserver& observe) {
  report(observe, {});
  open_plot();
  const model::OpticalSetup setup = model::compute_optical_setup();
  draw_axes();
  platform::KeyText key_text;  // empty until the first poll
  RunProgress progress = scan_columns(setup, key_text, observe);
  progress.over = true;
  report(observe, progress);
  close_run();
}

RunProgress scan_columns(const model::OpticalSetup& setup, platform::KeyText& key_text,
                         const ProgressObserver& observe) {
  RunProgress progress;
  const std::int16_t last_column = centre_x;  // read once: 321 columns
  for (std::int16_t column = 0; column <= last_column; ++column) {
    const double offset = model::column_offset(setup, column);
    int rings = 0;
    const model::PhasorSum sum = model::sum_phasors(setup, offset, mark_sample, [&] {
      ++rings;
      if (column == 0) report(observe, {0, rings, false});
      return check_keyboard(key_text);
    });
    // Also when a key cut the column short: plotted from its partial sums.
    plot_column(column, sum.amplitude, sum.intensity);
    progress = {column, rings, false};
    report(observe, progress);
    if (!key_text.empty()) break;
  }
  return progress;
}

model::RingVerdict check_keyboard(platform::KeyText& key_text) {
  key_text = platform::poll_key();
  for (std::uint8_t i = 0; i < key_text.length; ++i)
    key_text.bytes[i] = upper_case(key_text.bytes[i]);
  if (key_text == platform::KeyText::character(platform::escape_code))
    platform::end_program();  // the column in progress is not plotted
  return key_text.empty() ? model::RingVerdict::go_on : model::RingVerdict::stop;
}

void close_run() {
  platform::set_text_colour(message_colour);
  platform::move_text_cursor(1, 1);
  platform::print_line(platform::words.closing_message);
  platform::wait_for_key();
  platform::end_program();
}

}  // namespace display
