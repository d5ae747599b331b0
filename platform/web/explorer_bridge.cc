// The explorer's core as the page's worker calls it (explorer-core.js, run
// by platform/web/explorer-worker.js): the explorer's state, its pattern and
// its views (display/explorer_views.h, and explorer_sources.h's), the same
// code as the desktop's explorer. The page only names settings and views by
// number, asks for pictures at its canvases' sizes, and shows what comes back.
//
// A picture may be coarse: the same views of a preview of fewer points
// (model/explorer_pattern.h), for a set-up whose fine profile takes long;
// the fine one follows. The fine profile's sums may be made by other
// workers: the worker that shows it plans it, hands out runs of its points
// (explorer_sum, in any worker) and gathers their amplitudes.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/explorer_views.h"
#include "display/profile_table.h"
#include "platform/common/fatal_report.h"
#include "platform/platform.h"
#include "platform/web/explorer_sources.h"
#include "platform/web/explorer_tables.h"
#include "platform/words.h"

using web_explorer::Setting;

// Ends the call the worker made with an exception carrying `report`.
EM_JS(void, explorer_throw, (const char* report), { throw new Error(UTF8ToString(report)); });

namespace platform {

// An arithmetic fault of the model: its report, as the program words it,
// thrown to the worker, which tells the page.
void report_fatal_error(int error_number, std::uint32_t location) {
  const std::string line = fatal_report_line(error_number, location);
  explorer_throw(line.c_str());
  std::abort();  // not reached: the throw unwinds to the worker
}

}  // namespace platform

namespace {

// The coarse picture's points across the half-width.
constexpr int coarse_points = 21;

enum class ViewNumber { rings, profile, chain, sources };
enum class TextNumber { readout, chain, fresnel, samples, rings, status };

struct Session {
  display::ExplorerState state;
  std::vector<std::string> notes;  // of the last change
  // The samplings made so far: a diameter's step scales the unit ones
  // (model/explorer_pattern.h).
  model::SamplingCache cache;
  model::ExplorerPattern fine;
  bool fine_made = false;
  model::ExplorerPattern planned;  // the fine one being gathered
  bool coarse = false;             // whether the pictures and texts are the coarse ones
  display::ExplorerState coarse_state;
  model::ExplorerPattern coarse_pattern;
  std::vector<std::uint8_t> pixels;  // RGBA of the last picture
  std::string text;                  // the last text asked for
  std::vector<double> summed;        // the last run's amplitudes
  std::vector<int> cuts;             // the last runs handed out
};

Session& session() {
  static Session the_session;
  return the_session;
}

// The state and the pattern the pictures show: the fine ones, or the
// coarse ones (the same state on fewer points, the cursor where it was).
const display::ExplorerState& shown_state() {
  Session& s = session();
  return s.coarse ? s.coarse_state : s.state;
}

const model::ExplorerPattern& shown_pattern() {
  Session& s = session();
  if (s.coarse) {
    display::ExplorerState coarse = s.state;
    coarse.points = coarse_points;
    coarse.point_at(s.state.cursor_mm());
    model::PatternRequest request = coarse.request();
    request.preview = true;
    if (request != s.coarse_pattern.request || s.coarse_pattern.position_mm.empty())
      s.coarse_pattern = model::compute_pattern(request, session().cache);
    s.coarse_state = coarse;
    return s.coarse_pattern;
  }
  if (!s.fine_made || s.state.request() != s.fine.request) {
    s.fine = model::compute_pattern(s.state.request(), session().cache);
    s.fine_made = true;
  }
  return s.fine;
}

void keep_notes() {
  Session& s = session();
  s.notes.insert(s.notes.end(), s.state.notes.begin(), s.state.notes.end());
  s.state.notes.clear();
}

// The areas of a view's canvas: the profile's canvas holds the amplitude
// above the intensity.
display::Rect whole(int width, int height) { return {0, 0, width, height}; }
display::Rect upper_half(int width, int height) { return {0, 0, width, height / 2}; }
display::Rect lower_half(int width, int height) {
  return {0, height / 2, width, height - height / 2};
}

const char* kept(std::string text) {
  session().text = std::move(text);
  return session().text.c_str();
}

}  // namespace

extern "C" {

// A fresh explorer: the program's set-up, nothing noted.
EMSCRIPTEN_KEEPALIVE void explorer_start() { session() = Session(); }

// The slider tables (explorer_tables.h), by the number of their setting.
EMSCRIPTEN_KEEPALIVE int explorer_table_size(int table) {
  return static_cast<int>(web_explorer::steps_of(static_cast<Setting>(table)).size());
}
EMSCRIPTEN_KEEPALIVE double explorer_table_value(int table, int step) {
  return web_explorer::steps_of(static_cast<Setting>(table))[static_cast<std::size_t>(step)].value;
}
EMSCRIPTEN_KEEPALIVE const char* explorer_table_text(int table, int step) {
  return web_explorer::steps_of(static_cast<Setting>(table))[static_cast<std::size_t>(step)]
      .text.c_str();
}

// A setting's value, in its table's unit; its step, the nearest; its words.
EMSCRIPTEN_KEEPALIVE double explorer_settings(int setting) {
  return web_explorer::value_of(session().state, static_cast<Setting>(setting));
}
EMSCRIPTEN_KEEPALIVE int explorer_step(int setting) {
  return web_explorer::nearest_step(session().state, static_cast<Setting>(setting));
}
EMSCRIPTEN_KEEPALIVE const char* explorer_setting_text(int setting) {
  return kept(web_explorer::text_of(session().state, static_cast<Setting>(setting)));
}

// The user's change: a setting to a value (a slider's step), or one of the
// set-up's quantities (0 to 2), the scale (3) or the view (6) to a text
// (the address's), by the core's rules; the notes say what was brought
// into range. Each change starts the notes anew, but the address's texts
// are set together: `more` adds them.
EMSCRIPTEN_KEEPALIVE void explorer_set(int setting, double value) {
  session().notes.clear();
  web_explorer::set_value(session().state, static_cast<Setting>(setting), value);
  keep_notes();
}
EMSCRIPTEN_KEEPALIVE void explorer_set_text(int quantity, const char* text, int more) {
  if (more == 0) session().notes.clear();
  if (quantity == static_cast<int>(Setting::scale)) {
    session().state.set_scale_text(text);
  } else if (quantity == web_explorer::view_setting) {
    if (std::string note = web_explorer::choose_view_named(text); !note.empty())
      session().state.notes.push_back(std::move(note));
  } else if (quantity >= 0 && quantity <= 2) {
    session().state.set_text(static_cast<model::SetupQuantity>(quantity), text);
  }
  keep_notes();
}

// « ajuster » (0) or « Réinitialiser » (1); the notes stay those of the
// values last set.
EMSCRIPTEN_KEEPALIVE void explorer_act(int action) {
  session().state.apply(action == 0 ? display::ExplorerAction::fit_scale
                                    : display::ExplorerAction::reset);
  keep_notes();
}

EMSCRIPTEN_KEEPALIVE int explorer_note_count() { return static_cast<int>(session().notes.size()); }
EMSCRIPTEN_KEEPALIVE const char* explorer_note(int index) {
  return session().notes[static_cast<std::size_t>(index)].c_str();
}

// The cursor to the screen position under pixel (x, y) of a view's canvas
// of `width` x `height`, drawn at `scale` (as explorer_render); nothing off
// the profiles and the rings.
EMSCRIPTEN_KEEPALIVE void explorer_point(int view, int x, int y, int width, int height, int scale) {
  scale = std::max(scale, 1);
  x /= scale, y /= scale, width /= scale, height /= scale;
  display::ExplorerState& state = session().state;
  double mm = 0;
  bool over = false;
  switch (static_cast<ViewNumber>(view)) {
    case ViewNumber::rings:
      over = display::rings_position(whole(width, height), state, x, y, mm);
      break;
    case ViewNumber::profile:
      over = display::profile_position(upper_half(width, height), state, x, y, mm) ||
             display::profile_position(lower_half(width, height), state, x, y, mm);
      break;
    case ViewNumber::chain:
    case ViewNumber::sources: break;
  }
  if (over) state.point_at(mm);
}

// View `view` on a canvas of `width` x `height`, coarse or fine: RGBA, row
// by row from the top left, each pixel of the view a square of `scale`
// canvas pixels (so that its letters are as large as the page wants them;
// a strip narrower than a square at the right and the bottom stays black).
// The texts below then describe the same pictures.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* explorer_render(int view, int out_width, int out_height,
                                                         int coarse, int scale) {
  scale = std::max(scale, 1);
  const int width = std::max(out_width / scale, 1), height = std::max(out_height / scale, 1);
  Session& s = session();
  s.coarse = coarse != 0;
  const model::ExplorerPattern& pattern = shown_pattern();
  const display::ExplorerState& state = shown_state();
  display::Canvas canvas = display::canvas_for({display::PixelFormat::rgb, width, height});
  switch (static_cast<ViewNumber>(view)) {
    case ViewNumber::rings:
      display::draw_rings(canvas, whole(width, height), pattern, state);
      break;
    case ViewNumber::profile:
      // The slit's view puts the slit's profile in the amplitude's place.
      if (web_explorer::slit_shown())
        web_explorer::draw_slit(canvas, upper_half(width, height), pattern, state);
      else
        display::draw_profile(canvas, upper_half(width, height), pattern, state,
                              display::ProfileKind::amplitude);
      display::draw_profile(canvas, lower_half(width, height), pattern, state,
                            display::ProfileKind::intensity);
      break;
    case ViewNumber::chain:
      display::draw_cursor_chain(canvas, whole(width, height), pattern, state, session().cache);
      break;
    case ViewNumber::sources: web_explorer::draw_sources(canvas); break;
  }
  // Each of the canvas's pixels a square of `scale` pixels; opaque black
  // beyond it.
  s.pixels.assign(static_cast<std::size_t>(out_width) * static_cast<std::size_t>(out_height) * 4,
                  0);
  for (int y = 0; y < out_height; ++y) {
    std::uint8_t* out = s.pixels.data() + static_cast<std::size_t>(y) * out_width * 4;
    for (int x = 0; x < out_width; ++x) out[x * 4 + 3] = 255;
    if (y / scale >= height) continue;
    const std::uint32_t* row = canvas.rgb.data() + static_cast<std::size_t>(y / scale) * width;
    for (int column = 0, x = 0; column < width && x < out_width; ++column)
      for (int repeat = 0; repeat < scale && x < out_width; ++repeat, ++x) {
        out[x * 4] = static_cast<std::uint8_t>(row[column] >> 16);
        out[x * 4 + 1] = static_cast<std::uint8_t>(row[column] >> 8);
        out[x * 4 + 2] = static_cast<std::uint8_t>(row[column]);
      }
  }
  return s.pixels.data();
}

// The pictures in words (UTF-8): the read-out, the chain's title, the
// Fresnel number, the samples, the rings' label, and what could not be
// computed.
EMSCRIPTEN_KEEPALIVE const char* explorer_text(int which) {
  const platform::Words::Explorer& said = platform::words.explorer;
  const model::ExplorerPattern& pattern = shown_pattern();
  const display::ExplorerState& state = shown_state();
  switch (static_cast<TextNumber>(which)) {
    case TextNumber::readout: return kept(display::readout_text(pattern, state));
    case TextNumber::chain: return said.chain_title;
    case TextNumber::fresnel:
      return kept(platform::fill(said.fresnel, model::setup_number(pattern.fresnel_number)));
    case TextNumber::samples:
      if (!pattern.computed) return "";
      return kept(platform::fill(
          said.samples, model::setup_number(static_cast<double>(pattern.most_samples), 0),
          model::setup_number(static_cast<double>(pattern.request.points), 0)));
    case TextNumber::rings:
      return kept(platform::fill(said.rings_title,
                                 said.display_modes[static_cast<int>(state.display)],
                                 model::setup_number(state.exposure())));
    case TextNumber::status:
      if (pattern.computed) return "";
      return kept(platform::fill(said.too_much, model::setup_number(pattern.phasors, 0),
                                 model::setup_number(model::phasor_budget, 0)) +
                  " " + said.too_much_advice);
  }
  return "";
}

// The fine profile of the settings held, planned: the points whose sums
// are to be gathered, or 0 when there are none (made already, or beyond
// the budget). Until explorer_finish, a picture would sum them itself.
EMSCRIPTEN_KEEPALIVE int explorer_plan() {
  Session& s = session();
  if (s.fine_made && s.state.request() == s.fine.request) return 0;
  s.planned = model::plan_pattern(s.state.request());
  return s.planned.computed ? static_cast<int>(s.planned.position_mm.size()) : 0;
}

// The planned request, for the workers that sum it: 0 the wavelength (nm),
// 1 the diameter (mm), 2 the distance (m), 3 the half-width (mm), 4 the
// points, 5 whether it is a preview.
EMSCRIPTEN_KEEPALIVE double explorer_planned(int which) {
  const model::PatternRequest& request = session().planned.request;
  const double numbers[] = {request.setup.wavelength_nm,
                            request.setup.diameter_mm,
                            request.setup.distance_m,
                            request.half_width_mm,
                            static_cast<double>(request.points),
                            request.preview ? 1.0 : 0.0};
  return numbers[std::clamp(which, 0, 5)];
}

// The planned points cut into `parts` runs of about the same phasors:
// parts + 1 indices, 0 to the points.
EMSCRIPTEN_KEEPALIVE const int* explorer_runs(int parts) {
  session().cuts = model::balanced_runs(session().planned, parts);
  return session().cuts.data();
}

// Where the gathered amplitudes go, one double a point.
EMSCRIPTEN_KEEPALIVE double* explorer_amplitudes() { return session().planned.amplitude.data(); }

// Every amplitude is in: the fine profile is the planned one.
EMSCRIPTEN_KEEPALIVE void explorer_finish() {
  Session& s = session();
  model::finish_pattern(s.planned, s.cache);
  s.fine = std::move(s.planned);
  s.fine_made = true;
  s.planned = {};
}

// A run's amplitudes, points first to end - 1 of the request given by
// explorer_planned's numbers, summed here with this worker's samplings:
// end - first doubles.
EMSCRIPTEN_KEEPALIVE const double* explorer_sum(double wavelength, double diameter, double distance,
                                                double half_width, int points, int preview,
                                                int first, int end) {
  Session& s = session();
  const model::PatternRequest request{
      {wavelength, diameter, distance}, half_width, points, preview != 0};
  const model::ExplorerPattern plan = model::plan_pattern(request);
  s.summed.clear();
  if (plan.computed && 0 <= first && first <= end &&
      end <= static_cast<int>(plan.position_mm.size()))
    s.summed = model::sum_points(plan, first, end, s.cache);
  return s.summed.data();
}

// The data tool's files for the set-up shown, as diffraction-profil writes
// them with --longueur-onde, --diametre and --distance: 0 plain CSV, 1 for
// a spreadsheet (without the byte-order mark, which the page adds).
EMSCRIPTEN_KEEPALIVE const char* explorer_data(int which) {
  const model::OpticalSetup setup = display::sampled_setup({}, session().state.setup);
  const std::vector<display::ProfileRow> rows = display::profile_rows(setup);
  return kept(which == 0 ? display::plain_csv(rows) : display::spreadsheet_csv(rows));
}

}  // extern "C"
