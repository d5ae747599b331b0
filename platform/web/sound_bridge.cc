// The page's side of the pattern's sound and words (display/pattern_sound.h,
// display/pattern_words.h): the notes, the sentences and the description of
// the profile the scan has plotted, as JSON for the page's sound.js, which
// plays and says them. The page asks once the scan is over (the program's
// runtime ends with the run), and column by column while the scan runs when
// the user listens to it.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/pattern_sound.h"
#include "display/pattern_words.h"
#include "model/optical_setup.h"
#include "platform/common/json_text.h"
#include "platform/web/web_platform.h"

namespace {

const model::OpticalSetup& setup() {
  static const model::OpticalSetup the_setup = model::compute_optical_setup();
  return the_setup;
}

// The columns summed whole so far: those before the one being summed, and
// that one once all its rings are.
int last_whole_column() {
  const display::RunProgress& progress = web_platform::progress();
  return progress.rings >= setup().ring_count ? progress.column : progress.column - 1;
}

void append_json(std::string& out, const std::string& text) { out += platform::json_string(text); }

void append_number(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  out += text;
}

// [start, duration, pan, amplitude's pitch, intensity's pitch, click]: s, s,
// -1 to 1, Hz, Hz, 0 or 1.
void append_note(std::string& out, const display::SoundNote& note) {
  out += '[';
  for (const double value : {note.start, note.duration, note.pan, note.amplitude_pitch,
                             note.intensity_pitch, note.click ? 1.0 : 0.0}) {
    append_number(out, value);
    out += ',';
  }
  out.back() = ']';
}

std::vector<display::ProfilePoint> live_profile;

}  // namespace

// The scanned pattern as JSON: {"mappings": the mapping's sentence for the
// amplitude, the intensity, both; "description"; "steps": the sentence of
// each place from the left edge to the right; "notes": the sweep's notes in
// one second with both voices, the same places}. Empty before any column.
extern "C" EMSCRIPTEN_KEEPALIVE const char* diffraction_sound_pattern() {
  static std::string out;
  const display::RunProgress& progress = web_platform::progress();
  const std::vector<display::ProfilePoint> profile =
      display::scanned_profile(setup(), progress.column, progress.rings);
  out.clear();
  if (profile.empty()) return out.c_str();
  out += "{\"mappings\":[";
  for (const display::SoundVoices voices :
       {display::SoundVoices::amplitude, display::SoundVoices::intensity,
        display::SoundVoices::both}) {
    append_json(out, display::sound_mapping(voices));
    out += ',';
  }
  out.back() = ']';
  out += ",\"description\":";
  append_json(out, display::describe_pattern(profile, display::pattern_setting(setup())));
  out += ",\"steps\":[";
  const int last = static_cast<int>(profile.size()) - 1;
  for (int position = -last; position <= last; ++position) {
    append_json(out, display::step_sentence(profile, position));
    out += ',';
  }
  out.back() = ']';
  out += ",\"notes\":[";
  for (const display::SoundNote& note :
       display::sweep_notes(profile, {.seconds = 1, .voices = display::SoundVoices::both})) {
    append_note(out, note);
    out += ',';
  }
  out.back() = ']';
  out += '}';
  return out.c_str();
}

// The last column summed whole, -1 before the first.
extern "C" EMSCRIPTEN_KEEPALIVE int diffraction_sound_column() { return last_whole_column(); }

// While the scan runs, the note of `column` (summed whole) as the scan's
// sound plays it, `duration` s long, as one note's JSON; the columns before
// it are asked first, in order.
extern "C" EMSCRIPTEN_KEEPALIVE const char* diffraction_sound_live(int column, double duration) {
  static std::string out;
  out.clear();
  if (column < 0 || column > last_whole_column()) return out.c_str();
  if (column < static_cast<int>(live_profile.size()))
    live_profile.resize(static_cast<std::size_t>(column));
  for (int next = static_cast<int>(live_profile.size()); next <= column; ++next)
    live_profile.push_back(display::column_point(setup(), next, setup().ring_count));
  append_note(out,
              display::live_note(live_profile, {.voices = display::SoundVoices::both}, duration));
  return out.c_str();
}
