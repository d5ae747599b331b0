#include "display/explorer_pages.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "display/explorer_optics.h"
#include "display/explorer_plot.h"
#include "platform/words_explorer.h"
#include "platform/words_optics.h"

namespace display {

namespace {

using namespace explorer_plot;

// The instruments in turn, and their targets, then the slider's choice.
model::Instrument next_instrument(model::Instrument instrument) {
  const auto all = model::instrument_presets();
  const auto at = static_cast<std::size_t>(instrument);
  return all[(at + 1) % all.size()].instrument;
}

}  // namespace

bool ExplorerPages::key(std::string_view key, bool shift, bool& changed) {
  changed = false;
  if (key == "v" || key == "V") {
    page_ =
        static_cast<ExplorerPage>((static_cast<std::size_t>(page_) + 1) % std::size(page_names));
    changed = true;
    return true;
  }
  if (page_ != ExplorerPage::two_sources) return false;
  const TwoSourceScene before = scene_;
  const model::TwoSourceChoice& c = scene_.choice;
  const double step = shift ? 0.1 : 0.01;
  // The fainter source by tenths of a magnitude (Shift: whole ones).
  const double dimmer = std::pow(10.0, -0.4 * (shift ? 1.0 : 0.1));
  if (key == "ArrowLeft" || key == "ArrowRight") {
    const double separation = c.separation + (key == "ArrowRight" ? step : -step);
    choose(scene_.instrument, -1, scene_.diameter_mm, std::round(separation * 100) / 100, c.ratio);
  } else if (key == "ArrowUp" || key == "ArrowDown") {
    choose(scene_.instrument, scene_.target, scene_.diameter_mm, c.separation,
           key == "ArrowDown" ? c.ratio * dimmer : c.ratio / dimmer);
    scene_.target = -1;
  } else if (key == "i" || key == "I") {
    const model::Instrument next = next_instrument(scene_.instrument);
    choose(next, 0, model::preset_of(next).diameter, c.separation, c.ratio);
  } else if (key == "c" || key == "C") {
    const int count = static_cast<int>(model::targets_of(scene_.instrument).size());
    const int next = scene_.target + 1 < count ? scene_.target + 1 : -1;
    choose(scene_.instrument, next, scene_.diameter_mm, c.separation, c.ratio);
  } else if (key == "d" || key == "D") {
    // The eye's pupil, half a millimetre at a time, 2 to 7 and round.
    const model::InstrumentPreset& preset = model::preset_of(scene_.instrument);
    const double wider = scene_.diameter_mm + 0.5;
    choose(scene_.instrument, scene_.target, wider > preset.largest ? preset.smallest : wider,
           c.separation, c.ratio);
  } else if (key == "r" || key == "R") {
    scene_ = TwoSourceScene{};
  } else {
    return true;  // the explorer's keys would change what this page hides
  }
  changed = scene_.choice.separation != before.choice.separation ||
            scene_.choice.ratio != before.choice.ratio || scene_.target != before.target ||
            scene_.instrument != before.instrument || scene_.diameter_mm != before.diameter_mm;
  return true;
}

void ExplorerPages::choose(model::Instrument instrument, int target, double diameter_mm,
                           double separation, double ratio) {
  scene_ = scene_of(instrument, target, diameter_mm);
  if (scene_.target < 0) scene_.choice = model::bring_into_range(separation, ratio);
}

std::string ExplorerPages::choose_page_named(std::string_view name) {
  for (std::size_t i = 0; i < std::size(page_names); ++i)
    if (name == page_names[i]) {
      page_ = static_cast<ExplorerPage>(i);
      return {};
    }
  page_ = ExplorerPage::pattern;
  return platform::fill(platform::explorer_words.unknown_view, model::quoted(name),
                        platform::explorer_words.default_view);
}

const std::vector<double>& ExplorerPages::slit(const model::ExplorerPattern& pattern) {
  const model::PatternRequest& request = pattern.request;
  if (!slit_made_ || request.setup != slit_of_.setup ||
      request.half_width_mm != slit_of_.half_width_mm || request.points != slit_of_.points) {
    slit_ = slit_profile(pattern);
    slit_of_ = request;
    slit_made_ = true;
  }
  return slit_;
}

const model::SourcePattern& ExplorerPages::source_pattern() {
  if (!source_pattern_) source_pattern_ = model::explorer_source_pattern();
  return source_pattern_;
}

const model::TwoSourceProfile& ExplorerPages::described() {
  if (!described_ || !(described_of_ == scene_.choice)) {
    described_ = described_profile(source_pattern(), scene_.choice);
    described_of_ = scene_.choice;
  }
  return *described_;
}

void ExplorerPages::draw_sources(Canvas& canvas, const Rect& area) {
  if (!sources_text_ || !(text_of_ == scene_) || text_width_ != area.width) {
    sources_text_ = two_source_text(scene_, described(), area.width);
    text_of_ = scene_;
    text_width_ = area.width;
  }
  draw_two_sources(canvas, area, scene_, source_pattern(), *sources_text_);
}

std::string ExplorerPages::sources_description() {
  return describe_two_sources(scene_, described());
}

void ExplorerPages::draw(Canvas& canvas, Explorer& explorer) {
  const int width = canvas.shape.width, height = canvas.shape.height;
  const ExplorerLayout layout = explorer_layout(width, height);
  if (page_ == ExplorerPage::two_sources) {
    std::fill(canvas.rgb.begin(), canvas.rgb.end(), background);
    draw_sources(canvas, {0, 0, width, height - letter_height});
    draw_text(canvas, letter_width, height - letter_height, platform::optics_words.two_sources.keys,
              axis);
    return;
  }
  explorer.draw(canvas);
  if (page_ == ExplorerPage::slit)
    draw_slit_profile(canvas, layout.amplitude, explorer.pattern(), slit(explorer.pattern()),
                      explorer.state());
  const char* next = platform::optics_words.two_sources.next_page;
  draw_text(canvas, layout.readout.x + layout.readout.width - text_width(next), layout.readout.y,
            next, axis);
}

std::string ExplorerPages::description(const Explorer& explorer) {
  if (page_ != ExplorerPage::two_sources) return explorer.description();
  return sources_description();
}

}  // namespace display
