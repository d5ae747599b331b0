#include "platform/memory/memory_platform.h"

#include <algorithm>
#include <cstddef>

#include "platform/fatal_report.h"
#include "platform/platform.h"

namespace memory_platform {

namespace {

// Thrown to leave the program when the run ends; caught by run(). Not an
// std::exception, so that nothing in the program can catch it by accident.
struct RunEnded {};

struct State {
  const Script* script = nullptr;
  RunResult result;
  // Keys in the order pressed, and whether each has left the queue.
  std::vector<ScriptedKey> keys;
  std::vector<bool> gone;
  std::size_t input_read = 0;
  // Keys pressed so far: those available from the poll after this one are
  // still to come.
  long pressed_before_poll = 0;
};

State* current = nullptr;

State& state() { return *current; }

[[noreturn]] void finish(Ending ending, int status) {
  state().result.ending = ending;
  state().result.exit_status = status;
  throw RunEnded{};
}

// Reported keys pressed up to now and not yet taken.
std::vector<ScriptedKey> waiting_keys() {
  std::vector<ScriptedKey> waiting;
  State& s = state();
  for (std::size_t i = 0; i < s.keys.size(); ++i)
    if (!s.gone[i] && s.keys[i].from_poll <= s.pressed_before_poll &&
        s.keys[i].kind == KeyKind::reported)
      waiting.push_back(s.keys[i]);
  return waiting;
}

}  // namespace

RunResult run(const Script& script, const std::function<void()>& program) {
  State s;
  s.script = &script;
  s.keys = script.keys;
  // Oldest first; keys for the same poll keep the order they were given in.
  std::stable_sort(s.keys.begin(), s.keys.end(),
                   [](const ScriptedKey& a, const ScriptedKey& b) {
                     return a.from_poll < b.from_poll;
                   });
  s.gone.assign(s.keys.size(), false);
  current = &s;
  try {
    program();
    // The entry point never returns; if it did, that is a fault of its own.
    s.result.ending = Ending::fatal_error;
    s.result.exit_status = -1;
  } catch (const RunEnded&) {
  }
  s.result.left_in_queue = waiting_keys();
  current = nullptr;
  return s.result;
}

}  // namespace memory_platform

// The platform operations, on the run in progress.
namespace platform {

using memory_platform::state;

void set_graphics_mode(std::int16_t mode) {
  if (!state().script->graphics_available || mode != 12) report_fatal_error(5, 0);
  state().result.graphics_mode = true;
  state().result.screen.clear(0);
}

void clear_screen() { state().result.screen.clear(0); }

void draw_line(std::int16_t x1, std::int16_t y1, std::int16_t x2,
               std::int16_t y2, int colour) {
  state().result.screen.draw_line(x1, y1, x2, y2, colour);
}

void plot_point(float x, float y, int colour) {
  ++state().result.plotted_points;
  state().result.screen.plot_point(x, y, colour);
}

void set_text_colour(int colour) { state().result.screen.set_text_colour(colour); }

void move_text_cursor(int row, int column) {
  state().result.screen.move_text_cursor(row, column);
}

void print_line(const char* text) { state().result.screen.print_line(text); }

KeyText poll_key() {
  using memory_platform::KeyKind;
  auto& s = state();
  const long poll = ++s.result.polls;
  s.pressed_before_poll = poll;
  if (s.script->redirected_input) {
    const std::string& input = *s.script->redirected_input;
    if (s.input_read == input.size()) end_program();
    return KeyText::character(static_cast<std::uint8_t>(input[s.input_read++]));
  }
  for (std::size_t i = 0; i < s.keys.size(); ++i) {
    const auto& key = s.keys[i];
    if (s.gone[i] || key.kind == KeyKind::modifier) continue;
    if (key.from_poll > poll) break;
    s.gone[i] = true;
    switch (key.kind) {
      case KeyKind::reported: return key.text;
      case KeyKind::discarded: return {};
      case KeyKind::ctrl_break: continue;  // on to the next waiting key
      case KeyKind::modifier: break;
    }
  }
  return {};
}

void wait_for_key() {
  using memory_platform::KeyKind;
  auto& s = state();
  s.result.waited = true;
  s.pressed_before_poll = s.result.polls + 1;
  // The first key pressed after the wait began ends it and stays where it is:
  // a character in the queue, a modifier or Ctrl+Break nowhere.
  for (std::size_t i = 0; i < s.keys.size(); ++i) {
    const auto& key = s.keys[i];
    if (key.from_poll <= s.pressed_before_poll) continue;
    s.pressed_before_poll = key.from_poll;
    // Later keys, even for the same poll, are pressed after the program.
    for (std::size_t j = i + 1; j < s.keys.size(); ++j) s.gone[j] = true;
    if (key.kind != KeyKind::reported) s.gone[i] = true;
    return;
  }
  memory_platform::finish(memory_platform::Ending::waiting_forever, -1);
}

void end_program() { memory_platform::finish(memory_platform::Ending::end_program, 0); }

void report_fatal_error(int error_number, std::uint32_t location) {
  auto& s = state();
  s.result.report = fatal_report_line(error_number, location);
  s.result.error_number = error_number;
  s.result.error_location = location;
  if (s.result.graphics_mode) s.result.screen.write_text(s.result.report);
  memory_platform::finish(memory_platform::Ending::fatal_error, error_number);
}

}  // namespace platform
