// The in-memory platform: a readable 640 x 480 screen, a scripted keyboard and
// a scripted standard input, for the tests, the benchmarks and the snapshot
// tool. Linked instead of the real platform; a run is started with run().
//
// Time on this platform is counted in keyboard polls: a scripted key is
// pressed, into the platforms' one keyboard queue, just before the poll it is
// available from, so a key available from
// poll N is seen by poll N at the earliest. The final wait begins where the
// next poll would be: after a run's last poll P, a key available from P + 1
// was pressed before the wait (while the message was shown) and stays in the
// queue; the first key available from P + 2 or later is the press that ends
// the wait.
#ifndef DIFFRACTION_PLATFORM_MEMORY_MEMORY_PLATFORM_H
#define DIFFRACTION_PLATFORM_MEMORY_MEMORY_PLATFORM_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/view.h"
#include "platform/common/framebuffer.h"
#include "platform/common/keys.h"
#include "platform/key_text.h"

namespace memory_platform {

// A key the script presses: what the keyboard makes of it (a reported
// text, a discarded key, Ctrl+Break or a modifier alone), and the first poll
// that can see it.
struct ScriptedKey {
  long from_poll = 1;  // 1-based
  platform::KeyTranslation key;

  friend bool operator==(const ScriptedKey&, const ScriptedKey&) = default;
};

inline ScriptedKey key_at(long poll, platform::KeyText text) {
  return {poll, {platform::KeyAction::report, text}};
}
inline ScriptedKey character_at(long poll, char c) {
  return key_at(poll, platform::KeyText::character(static_cast<std::uint8_t>(c)));
}
inline ScriptedKey escape_at(long poll) {
  return key_at(poll, platform::KeyText::character(platform::escape_code));
}
// A key with no text of its own: discard, ctrl_break or modifier.
inline ScriptedKey unreported_at(long poll, platform::KeyAction action) {
  return {poll, {action, {}}};
}

struct Script {
  // In the order pressed; keys with the same from_poll queue in this order.
  std::vector<ScriptedKey> keys;
  // When set, standard input is redirected and holds these bytes.
  std::optional<std::string> redirected_input;
  // False for a machine that cannot show the graphics screen.
  bool graphics_available = true;
};

enum class Ending {
  end_program,      // the normal end, ESC, or the end of redirected input
  fatal_error,      // report_fatal_error
  waiting_forever,  // the final wait got no key press: a real run would hang
};

struct RunResult {
  Ending ending = Ending::end_program;
  int exit_status = 0;
  // The fatal-error report as written, and its number and location.
  std::string report;
  int error_number = 0;
  std::uint32_t error_location = 0;
  long polls = 0;              // poll_key calls
  long plotted_points = 0;     // plot_point calls, on the screen or not
  bool waited = false;         // wait_for_key was called
  bool graphics_mode = false;  // the screen had been switched to graphics
  // The screen as it was when the run ended, before the return to text mode.
  platform::Framebuffer screen;
  // The texts of the reported keys pressed before the end and never taken by
  // a poll, oldest first: what the keyboard queue holds for whatever reads it
  // after the program.
  std::vector<platform::KeyText> left_in_queue;
  // The progress as last observed, and each of the run's views as it was
  // when the run ended (untouched without an observed run).
  display::RunProgress progress;
  std::vector<display::Canvas> views;
};

// Runs `program` (normally display::run_program) on this platform until it
// ends, and tells how it ended. One run at a time. `views` are shown beside
// the picture (or instead of it: here that makes no difference); each is
// brought up to date whenever the run's progress changes, as
// observe_progress hears it.
RunResult run(const Script& script, const std::function<void()>& program,
              const std::vector<display::View*>& views = {});

// The observer of the run in progress, for display::run_observed_program:
// run(script, [] { display::run_observed_program(observe_progress); }).
void observe_progress(const display::RunProgress& progress);

}  // namespace memory_platform

#endif
