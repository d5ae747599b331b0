// The platform operations in a web browser: the screen on a canvas, the keys
// and taps from the page. Built with Emscripten and Asyncify, so that the
// program's loop stays as it is: a poll that finds a new step of the scan
// sleeps in the browser's event loop until that step's time (FramePacer, the
// desktop's pace); the final wait sleeps until a press ends it (FinalWait,
// the desktop's rule). The picture fills the canvas as fit_picture says.
//
// There is no standard input: the keyboard (or a tap) is always the input.
// The run ends with the canvas blank and an offer to start again.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/code_location.h"
#include "platform/common/fatal_report.h"
#include "platform/common/final_wait.h"
#include "platform/common/framebuffer.h"
#include "platform/common/key_queue.h"
#include "platform/common/keys.h"
#include "platform/common/pace.h"
#include "platform/common/scaling.h"
#include "platform/common/screen_access.h"
#include "platform/platform.h"
#include "platform/web/web_platform.h"
#include "platform/words.h"

namespace {

using Clock = platform::FramePacer::Clock;

platform::Framebuffer screen;
platform::KeyQueue keys;
platform::FramePacer pacer;
platform::FinalWait final_wait;
platform::TapReflex tap_reflex;
bool screen_open = false;
bool waiting = false;
// A step drawn but not yet handed to the page.
bool frame_pending = false;
Clock::time_point last_yield{};

// The picture as RGBA bytes for the canvas, converted here row by row where
// it changed, and read by the page in place.
std::array<std::uint32_t, platform::screen_width * platform::screen_height> rgba;

// The views the page has shown beside the picture, each with its canvas
// (kept while hidden: the view draws only what changed) and that canvas as
// RGBA bytes for the page, and the run's progress they follow.
struct ShownView {
  const char* name;
  display::View* view;
  display::Canvas canvas;
  std::vector<std::uint32_t> rgba;
  bool on;
};
std::vector<ShownView> shown_views;
display::RunProgress run_progress;

// The page's side of the platform, in JavaScript: clang-format would read
// it as C++ (and split `!==`).
// clang-format off

// 0 when the page has no canvas to draw on.
EM_JS(int, web_open_screen, (), { return Module.diffraction.openScreen() ? 1 : 0; });

// Rows `first` to `last` of the RGBA picture at `pixels` changed.
EM_JS(void, web_show_rows, (const std::uint32_t* pixels, int first, int last), {
  Module.diffraction.showRows(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4), first,
                              last);
});

// Sleeps until the next animation frame: the page shows what it was given
// and hands over the keys pressed meanwhile.
EM_JS(void, web_next_frame, (), {
  return Asyncify.handleSleep(function(wakeUp) {
    requestAnimationFrame(function() { Module.diffraction.resume(wakeUp); });
  });
});

// Sleeps until the page says a press ended the final wait.
EM_JS(void, web_wait_key_press, (const char* message), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.diffraction.setState('waiting', UTF8ToString(message));
    Module.diffraction.keyWaiter = wakeUp;
  });
});

EM_JS(void, web_count_poll, (), { ++Module.diffraction.polls; });

// The view `name`, `width` x `height` RGBA at `pixels`, changed.
EM_JS(void, web_show_view, (const char* name, const std::uint32_t* pixels, int width, int height), {
  Module.diffraction.showView(UTF8ToString(name),
                              new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              width, height);
});

// The end of the run: the canvas blank (unless a report is to stay on it),
// the offer to start again, the exit status for whoever watches the page.
EM_JS(void, web_end, (int status, int keep_picture, const char* report), {
  Module.diffraction.end(status, keep_picture !== 0, report ? UTF8ToString(report).trim() : "");
});

// clang-format on

// The 16 colours as little-endian RGBA bytes, as ImageData holds them.
const std::array<std::uint32_t, 16>& rgba_colours() {
  static const std::array<std::uint32_t, 16> table = [] {
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < 16; ++i) {
      const platform::Rgb& c = platform::palette()[i];
      colours[i] = 0xFF000000u | std::uint32_t{c.blue} << 16 | std::uint32_t{c.green} << 8 | c.red;
    }
    return colours;
  }();
  return table;
}

// A full-colour pixel as the same RGBA bytes.
std::uint32_t rgba_of(std::uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

// `always`: hand the view to the page even when it did not change (the page
// shows it anew).
void show_view_now(ShownView& shown, bool always = false) {
  if (!shown.view->update(run_progress, shown.canvas) && !always) return;
  const display::Canvas& canvas = shown.canvas;
  if (canvas.shape.format == display::PixelFormat::palette) {
    const auto& colours = rgba_colours();
    const auto& pixels = canvas.screen.pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) shown.rgba[i] = colours[pixels[i]];
  } else {
    for (std::size_t i = 0; i < canvas.rgb.size(); ++i) shown.rgba[i] = rgba_of(canvas.rgb[i]);
  }
  web_show_view(shown.name, shown.rgba.data(), canvas.shape.width, canvas.shape.height);
}

void show_views() {
  for (ShownView& shown : shown_views)
    if (shown.on) show_view_now(shown);
}

// Hands the rows that changed since the last time to the page, and the view
// beside it.
void show() {
  const auto& colours = rgba_colours();
  show_views();
  screen.take_changed();
  const auto& pixels = screen.pixels();
  // The changed rows, in bands: a few rows each during the scan.
  int first = -1, last = -2;
  screen.take_changed_rows([&](int y) {
    const std::size_t row = static_cast<std::size_t>(y * platform::screen_width);
    for (std::size_t x = 0; x < platform::screen_width; ++x)
      rgba[row + x] = colours[pixels[row + x]];
    if (y != last + 1) {
      if (first >= 0) web_show_rows(rgba.data(), first, last);
      first = y;
    }
    last = y;
  });
  if (first >= 0) web_show_rows(rgba.data(), first, last);
}

void yield_frame() {
  web_next_frame();
  last_yield = Clock::now();
}

[[noreturn]] void end_run(int status, bool keep_picture, const char* report) {
  web_end(status, keep_picture, report);
  std::exit(status);
}

}  // namespace

// The page's side. A key went down: its USB HID usage, the modifiers held,
// the letter the layout puts on the key (0 if none), the character it types
// (0 if none), whether it is the keyboard's repeat and whether a Super key
// is held. Returns 1 when the press ends the final wait.
extern "C" EMSCRIPTEN_KEEPALIVE int diffraction_key_down(int usage, int shift, int ctrl, int alt,
                                                         int num_lock, int layout_letter,
                                                         int character, int repeat, int super) {
  if (!super) {
    const platform::Modifiers modifiers{shift != 0, ctrl != 0, alt != 0, num_lock != 0};
    const platform::KeyTranslation key = platform::translate_key(
        static_cast<std::uint16_t>(usage), modifiers, static_cast<char>(layout_letter));
    if (key.action != platform::KeyAction::type) {
      keys.push(key);
    } else if (character >= 1 && character <= 255) {  // Latin-1 only
      keys.push_character(static_cast<std::uint8_t>(character));
    }
  }
  return waiting && final_wait.press(static_cast<std::uint16_t>(usage), repeat != 0, super != 0);
}

// A key went up. Returns 1 when it ends a modifier's tap in the final wait.
extern "C" EMSCRIPTEN_KEEPALIVE int diffraction_key_up(int usage) {
  return waiting && final_wait.release(static_cast<std::uint16_t>(usage));
}

// The page lost the focus, or took a key for itself (full screen).
extern "C" EMSCRIPTEN_KEEPALIVE void diffraction_cancel_tap() { final_wait.cancel_tap(); }

// A tap or a click on the page, for those with no keyboard: during the scan
// the key Space, which stops it; in the final wait, a press that ends it
// unless it is a reflex after the scan's tap (TapReflex).
extern "C" EMSCRIPTEN_KEEPALIVE int diffraction_tap() {
  const Clock::time_point now = Clock::now();
  if (waiting) return tap_reflex.ends_wait(now) ? 1 : 0;
  tap_reflex.scanning(now);
  keys.push_character(' ');
  return 0;
}

// The fit of an image of `image_width` x `image_height` pixels (the picture,
// or a view) on a canvas of `width` x `height` device pixels: x, y, width,
// height, whole_scale, linear.
extern "C" EMSCRIPTEN_KEEPALIVE const int* diffraction_fit(int width, int height, int image_width,
                                                           int image_height) {
  static int out[6];
  const platform::PictureFit fit = platform::fit_image(width, height, {image_width, image_height});
  out[0] = fit.x;
  out[1] = fit.y;
  out[2] = fit.width;
  out[3] = fit.height;
  out[4] = fit.whole_scale;
  out[5] = fit.linear;
  return out;
}

// The page points at canvas pixel (x, y) of a canvas `width` x `height`:
// with views shown that take pointing (after the scan, for the chain), their
// choice (1); otherwise 0, and the page takes it as a tap.
extern "C" EMSCRIPTEN_KEEPALIVE int diffraction_point(int x, int y, int width, int height) {
  bool taken = false;
  int column = 0, row = 0;
  const bool on_picture =
      platform::pixel_under(platform::fit_picture(width, height), x + 0.5, y + 0.5, column, row);
  for (ShownView& shown : shown_views) {
    if (!shown.on || !shown.view->takes_pointing(run_progress)) continue;
    taken = true;
    if (!on_picture) continue;
    shown.view->point_at(run_progress, column, row);
    show_view_now(shown);
  }
  return taken ? 1 : 0;
}

// The whole picture as RGBA, for the page to draw it anew after a re-fit.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* diffraction_picture() { return rgba.data(); }

namespace web_platform {

void show_view(const char* name, display::View* view, bool on) {
  auto shown = std::find_if(shown_views.begin(), shown_views.end(),
                            [&](const ShownView& known) { return known.view == view; });
  if (shown == shown_views.end()) {
    const display::Canvas canvas = display::canvas_for(view->shape());
    const std::size_t pixels = static_cast<std::size_t>(canvas.shape.width) *
                               static_cast<std::size_t>(canvas.shape.height);
    shown = shown_views.insert(shown, {name, view, canvas, std::vector<std::uint32_t>(pixels), on});
  }
  shown->on = on;
  if (on) show_view_now(*shown, true);
}

void refresh_views() { show_views(); }

const display::RunProgress& progress() { return run_progress; }

void observe(const display::RunProgress& progress) { run_progress = progress; }

}  // namespace web_platform

namespace platform {

void set_graphics_mode(std::int16_t mode) {
  screen_open = mode == graphics_mode_640x480 && web_open_screen() != 0;
  if (!screen_open) report_fatal_error(call_forbidden, code_location(DIFFRACTION_CALLER_ADDRESS()));
  screen.clear(0);
}

Framebuffer& current_screen() { return screen; }

KeyText poll_key() {
  web_count_poll();
  if (screen.take_changed()) {
    // A new step: handed to the page at its time, sleeping meanwhile.
    const auto now = Clock::now();
    const auto due = pacer.step_due(now);
    frame_pending = true;
    if (now < due) {
      show();
      frame_pending = false;
      while (Clock::now() < due && !keys.has_reported()) yield_frame();
    }
  }
  // A step that came late is shown with a later one; the page is given a
  // frame at least this often all the same, on a slow processor too.
  if (frame_pending && Clock::now() - last_yield > std::chrono::milliseconds(100)) {
    show();
    frame_pending = false;
    yield_frame();
  }
  return keys.poll();
}

void wait_for_key() {
  show();
  frame_pending = false;
  waiting = true;
  final_wait = FinalWait{};
  web_wait_key_press(words.closing_message);
  waiting = false;
}

void end_program() { end_run(0, false, nullptr); }

void report_fatal_error(int error_number, std::uint32_t location) {
  const std::string text = fatal_report_line(error_number, location);
  // The report stays on the screen: a browser has no terminal to keep it.
  if (screen_open) {
    screen.write_text(text);
    show();
  }
  end_run(error_number, true, text.c_str());
}

}  // namespace platform
