#include "platform/web/explorer_sources.h"

#include <emscripten.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "display/explorer_optics.h"
#include "display/explorer_pages.h"
#include "model/resolution_presets.h"

namespace {

// The sliders' tables: the separation by the desktop's small step, 0 to 3
// Rayleigh separations; the ratio by tenths of a magnitude, 1 to 0,01.
enum class Table { separation, ratio };
constexpr int separation_steps = 301, ratio_steps = 51;

double step_value(Table table, int step) {
  if (table == Table::separation) return step / 100.0;
  return std::pow(10.0, -0.04 * step);
}

int step_count(Table table) { return table == Table::separation ? separation_steps : ratio_steps; }

// The step nearest `value`.
int nearest(Table table, double value) {
  int best = 0;
  for (int step = 1; step < step_count(table); ++step)
    if (std::abs(step_value(table, step) - value) < std::abs(step_value(table, best) - value))
      best = step;
  return best;
}

enum class TextNumber { separation, ratio, description };

struct Views {
  display::ExplorerPages pages;
  std::string text;  // the last text asked for
};

Views& views() {
  static Views the_views;
  return the_views;
}

const char* kept(std::string text) {
  views().text = std::move(text);
  return views().text.c_str();
}

model::Instrument instrument_of(int number) {
  const auto all = model::instrument_presets();
  const auto at =
      static_cast<std::size_t>(number) < all.size() ? static_cast<std::size_t>(number) : 0;
  return all[at].instrument;
}

}  // namespace

namespace web_explorer {

bool slit_shown() { return views().pages.page() == display::ExplorerPage::slit; }

std::string choose_view_named(std::string_view name) {
  return views().pages.choose_page_named(name);
}

void draw_slit(display::Canvas& canvas, const display::Rect& area,
               const model::ExplorerPattern& pattern, const display::ExplorerState& state) {
  display::ExplorerPages& pages = views().pages;
  display::draw_slit_profile(canvas, area, pattern, pages.slit(pattern), state);
}

void draw_sources(display::Canvas& canvas) {
  views().pages.draw_sources(canvas, {0, 0, canvas.shape.width, canvas.shape.height});
}

}  // namespace web_explorer

extern "C" {

// The view, as V steps through them: 0 the explorer's, 1 the slit beside
// the disc, 2 two sources.
EMSCRIPTEN_KEEPALIVE void explorer_view(int view) {
  if (view >= 0 && view < 3) views().pages.choose_page(static_cast<display::ExplorerPage>(view));
}

// The view shown, as explorer_view numbers it.
EMSCRIPTEN_KEEPALIVE int explorer_page() { return static_cast<int>(views().pages.page()); }

// The two sources' sliders (0 separation, 1 ratio): their steps' values.
EMSCRIPTEN_KEEPALIVE int explorer_sources_steps(int table) {
  return step_count(static_cast<Table>(table));
}
EMSCRIPTEN_KEEPALIVE double explorer_sources_value(int table, int step) {
  return step_value(static_cast<Table>(table), step);
}

// The instruments and their targets, by number, in the views' words.
EMSCRIPTEN_KEEPALIVE int explorer_instrument_count() {
  return static_cast<int>(model::instrument_presets().size());
}
EMSCRIPTEN_KEEPALIVE const char* explorer_instrument_name(int instrument) {
  const model::Instrument chosen = instrument_of(instrument);
  return kept(
      display::instrument_name(display::scene_of(chosen, -1, model::preset_of(chosen).diameter)));
}
EMSCRIPTEN_KEEPALIVE int explorer_target_count(int instrument) {
  return static_cast<int>(model::targets_of(instrument_of(instrument)).size());
}
EMSCRIPTEN_KEEPALIVE const char* explorer_target_name(int instrument, int target) {
  const model::Instrument chosen = instrument_of(instrument);
  return kept(
      display::target_name(display::scene_of(chosen, target, model::preset_of(chosen).diameter)));
}

// The page's choice: an instrument at its first diameter, one of its
// targets (-1: the sliders' separation and ratio), by the desktop's rules.
EMSCRIPTEN_KEEPALIVE void explorer_sources_choose(int instrument, int target, double separation,
                                                  double ratio) {
  const model::Instrument chosen = instrument_of(instrument);
  views().pages.choose(chosen, target, model::preset_of(chosen).diameter, separation, ratio);
}

// The scene held: the sliders' nearest steps (0 separation, 1 ratio).
EMSCRIPTEN_KEEPALIVE int explorer_sources_step(int table) {
  const model::TwoSourceChoice& choice = views().pages.scene().choice;
  const auto which = static_cast<Table>(table);
  return nearest(which, which == Table::separation ? choice.separation : choice.ratio);
}
EMSCRIPTEN_KEEPALIVE int explorer_sources_target() { return views().pages.scene().target; }

// The scene in words: the separation, the ratio, and the sentence of the
// whole (the separation, the dip, the verdict), as the desktop says them.
EMSCRIPTEN_KEEPALIVE const char* explorer_sources_text(int which) {
  display::ExplorerPages& pages = views().pages;
  switch (static_cast<TextNumber>(which)) {
    case TextNumber::separation: return kept(display::separation_text(pages.scene()));
    case TextNumber::ratio: return kept(display::ratio_text(pages.scene()));
    case TextNumber::description: return kept(pages.sources_description());
  }
  return "";
}

}  // extern "C"
