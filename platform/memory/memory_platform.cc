#include "platform/memory/memory_platform.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/common/fatal_report.h"
#include "platform/common/key_queue.h"
#include "platform/common/screen_access.h"
#include "platform/platform.h"

namespace memory_platform {

namespace {

// Thrown to leave the program when the run ends; caught by run(). Not an
// std::exception, so that nothing in the program can catch it by accident.
struct RunEnded {};

struct State {
  const Script* script = nullptr;
  RunResult result;
  // The script's keys in the order pressed; the first `pressed` of them have
  // gone into the queue.
  std::vector<ScriptedKey> keys;
  std::size_t pressed = 0;
  platform::KeyQueue queue;
  std::size_t input_read = 0;
  std::vector<display::View*> views;
};

State* current = nullptr;

State& state() { return *current; }

[[noreturn]] void finish(Ending ending, int status) {
  state().result.ending = ending;
  state().result.exit_status = status;
  throw RunEnded{};
}

// Presses every key available from `poll` or earlier that is not pressed yet.
void press_keys_up_to(long poll) {
  State& s = state();
  while (s.pressed < s.keys.size() && s.keys[s.pressed].from_poll <= poll)
    s.queue.push(s.keys[s.pressed++].key);
}

// Converts to the canvas of `shape` where a canvas is made from it, so that
// the canvas is built in place: a temporary would take 300 KB of stack.
struct CanvasOf {
  display::ViewShape shape;
  operator display::Canvas() const { return display::canvas_for(shape); }
};

}  // namespace

RunResult run(const Script& script, const std::function<void()>& program,
              const std::vector<display::View*>& views) {
  // Off the stack: its screen alone is 300 KB (the tools run with small
  // stacks too).
  const auto held = std::make_unique<State>();
  State& s = *held;
  s.script = &script;
  s.keys = script.keys;
  s.views = views;
  for (const display::View* view : views) s.result.views.emplace_back(CanvasOf{view->shape()});
  // Oldest first; keys for the same poll keep the order they were given in.
  std::stable_sort(s.keys.begin(), s.keys.end(), [](const ScriptedKey& a, const ScriptedKey& b) {
    return a.from_poll < b.from_poll;
  });
  current = &s;
  try {
    program();
    // The entry point never returns; if it did, that is a fault of its own.
    s.result.ending = Ending::fatal_error;
    s.result.exit_status = -1;
  } catch (const RunEnded&) {
  }
  s.result.left_in_queue = s.queue.reported_texts();
  s.result.plotted_points = s.result.screen.plotted_points();
  current = nullptr;
  return s.result;
}

void observe_progress(const display::RunProgress& progress) {
  State& s = state();
  if (progress == s.result.progress) return;
  s.result.progress = progress;
  for (std::size_t i = 0; i < s.views.size(); ++i) s.views[i]->update(progress, s.result.views[i]);
}

}  // namespace memory_platform

// The platform operations, on the run in progress.
namespace platform {

using memory_platform::state;

void set_graphics_mode(std::int16_t mode) {
  if (!state().script->graphics_available || mode != graphics_mode_640x480)
    report_fatal_error(call_forbidden, 0);
  state().result.graphics_mode = true;
  state().result.screen.clear(0);
}

Framebuffer& current_screen() { return state().result.screen; }

KeyText poll_key() {
  auto& s = state();
  const long poll = ++s.result.polls;
  // Keys are pressed whatever the input; with redirected input they only wait.
  memory_platform::press_keys_up_to(poll);
  if (s.script->redirected_input) {
    const std::string& input = *s.script->redirected_input;
    if (s.input_read == input.size()) end_program();
    return KeyText::character(static_cast<std::uint8_t>(input[s.input_read++]));
  }
  return s.queue.poll();
}

void wait_for_key() {
  auto& s = state();
  s.result.waited = true;
  // Keys available from the poll after the last one were pressed while the
  // message was shown, before the wait began: they wait in the queue.
  memory_platform::press_keys_up_to(s.result.polls + 1);
  // The next key pressed ends the wait and goes where every key goes: a
  // character into the queue, a modifier nowhere. Later keys come after the
  // program.
  if (s.pressed == s.keys.size())
    memory_platform::finish(memory_platform::Ending::waiting_forever, -1);
  s.queue.push(s.keys[s.pressed++].key);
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
