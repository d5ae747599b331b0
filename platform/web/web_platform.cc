// The platform operations in a web browser: the screen on a canvas, the keys
// from the page. Built with Emscripten and Asyncify, so that the program's
// loop stays as it is: a poll yields to the browser, until the next animation
// frame, only when the picture has changed; the final wait sleeps until the
// next key press.
//
// There is no standard input: the keyboard is always the input. The run ends
// with the canvas blank and, below it, an offer to start again.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/code_location.h"
#include "platform/common/fatal_report.h"
#include "platform/common/framebuffer.h"
#include "platform/common/key_queue.h"
#include "platform/common/keys.h"
#include "platform/platform.h"

namespace {

platform::Framebuffer screen;
platform::KeyQueue keys;
bool screen_open = false;

// The canvas's 2D context and a 640 x 480 image for it; 0 when the page has
// no canvas to draw on.
EM_JS(int, web_open_screen, (), {
  const canvas = document.getElementById('screen');
  const context = canvas && canvas.getContext('2d', {alpha: false});
  if (!context) return 0;
  Module.diffraction.context = context;
  Module.diffraction.image = context.createImageData(640, 480);
  return 1;
});

// Colour numbers to RGBA through the 16-colour palette (48 bytes of RGB).
EM_JS(void, web_show, (const std::uint8_t* pixels, const std::uint8_t* palette), {
  const d = Module.diffraction;
  const out = d.image.data;
  for (let i = 0, o = 0; i < 640 * 480; ++i, o += 4) {
    const c = HEAPU8[pixels + i] * 3;
    out[o] = HEAPU8[palette + c];
    out[o + 1] = HEAPU8[palette + c + 1];
    out[o + 2] = HEAPU8[palette + c + 2];
    out[o + 3] = 255;
  }
  d.context.putImageData(d.image, 0, 0);
});

// Sleeps until the next animation frame: the page shows what was drawn and
// hands over the keys pressed meanwhile.
EM_JS(void, web_next_frame, (), {
  return Asyncify.handleSleep(function(wakeUp) {
    requestAnimationFrame(function() { Module.diffraction.resume(wakeUp); });
  });
});

// Sleeps until the next key press, a modifier alone or a repeat included.
EM_JS(void, web_wait_key_press, (), {
  return Asyncify.handleSleep(function(wakeUp) {
    Module.diffraction.state = 'waiting';
    Module.diffraction.keyWaiter = wakeUp;
  });
});

EM_JS(void, web_count_poll, (), { ++Module.diffraction.polls; });

// The end of the run: the canvas blank (unless a report is to stay on it),
// the offer to start again, the exit status for whoever watches the page.
EM_JS(void, web_end, (int status, int keep_picture, const char* report), {
  const d = Module.diffraction;
  if (d.context && !keep_picture) {
    d.context.fillStyle = '#000';
    d.context.fillRect(0, 0, 640, 480);
  }
  if (report) {
    const text = UTF8ToString(report).trim();
    console.error(text);
    if (!d.context) {
      const element = document.getElementById('report');
      element.textContent = text;
      element.hidden = false;
    }
  }
  d.state = 'ended';
  d.exitStatus = status;
  document.getElementById('restart').hidden = false;
});

void show() {
  // The palette as 48 bytes of RGB for the page, built once.
  static const std::array<std::uint8_t, 48> palette_rgb = [] {
    std::array<std::uint8_t, 48> rgb{};
    for (std::size_t i = 0; i < 16; ++i) {
      const platform::Rgb& c = platform::palette()[i];
      rgb[i * 3] = c.red;
      rgb[i * 3 + 1] = c.green;
      rgb[i * 3 + 2] = c.blue;
    }
    return rgb;
  }();
  screen.take_changed();
  web_show(screen.pixels().data(), palette_rgb.data());
}

[[noreturn]] void end_run(int status, bool keep_picture, const char* report) {
  web_end(status, keep_picture, report);
  std::exit(status);
}

}  // namespace

// Called by the page for every key press, with the key's USB HID usage and
// the modifiers held, the letter the layout puts on the key (0 if none) and
// the character the key types (0 if none).
extern "C" EMSCRIPTEN_KEEPALIVE void diffraction_key_down(int usage, int shift, int ctrl,
                                                          int alt, int num_lock,
                                                          int layout_letter, int character) {
  const platform::Modifiers modifiers{shift != 0, ctrl != 0, alt != 0, num_lock != 0};
  const platform::KeyTranslation key = platform::translate_key(
      static_cast<std::uint16_t>(usage), modifiers, static_cast<char>(layout_letter));
  if (key.action != platform::KeyAction::type) {
    keys.push(key);
  } else if (character >= 1 && character <= 255) {  // Latin-1 only
    keys.push_character(static_cast<std::uint8_t>(character));
  }
}

namespace platform {

void set_graphics_mode(std::int16_t mode) {
  screen_open = mode == graphics_mode_640x480 && web_open_screen() != 0;
  if (!screen_open) report_fatal_error(call_forbidden, code_location(DIFFRACTION_CALLER_ADDRESS()));
  screen.clear(0);
}

void clear_screen() { screen.clear(0); }

void draw_line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, int colour) {
  screen.draw_line(x1, y1, x2, y2, colour);
}

void plot_point(float x, float y, int colour) { screen.plot_point(x, y, colour); }

void set_text_colour(int colour) { screen.set_text_colour(colour); }

void move_text_cursor(int row, int column) { screen.move_text_cursor(row, column); }

void print_line(const char* text) { screen.print_line(text); }

KeyText poll_key() {
  web_count_poll();
  if (screen.changed()) {
    show();
    web_next_frame();
  }
  return keys.poll();
}

void wait_for_key() {
  if (screen.changed()) show();
  web_wait_key_press();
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
