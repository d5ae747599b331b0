#include "display/two_source_words.h"

#include <cmath>

#include "display/decimal_text.h"
#include "display/explorer_plot.h"
#include "model/explorer_setup.h"
#include "platform/words_optics.h"

namespace display {

namespace {

using explorer_plot::short_number;

constinit const platform::OpticsWords::TwoSources& words = platform::optics_words.two_sources;

// The scene's separation in radians.
double radians(const TwoSourceScene& scene) {
  return scene.choice.separation * model::rayleigh_angle(scene.diameter_mm);
}

std::string mended(model::Mended how, const platform::Pattern<1>& held,
                   const platform::Pattern<1>& not_number, double value) {
  if (how == model::Mended::held) return platform::fill(held, decimal_text(value, 2));
  return platform::fill(not_number, decimal_text(value, 2));
}

}  // namespace

TwoSourceScene scene_of(model::Instrument instrument, int index, double diameter_mm) {
  TwoSourceScene scene;
  scene.instrument = instrument;
  const model::InstrumentPreset& preset = model::preset_of(instrument);
  scene.diameter_mm = std::isnan(diameter_mm)
                          ? preset.diameter
                          : std::clamp(diameter_mm, preset.smallest, preset.largest);
  const auto targets = model::targets_of(instrument);
  if (index < 0 || static_cast<std::size_t>(index) >= targets.size()) return scene;
  scene.target = index;
  const model::TargetPreset& target = targets[static_cast<std::size_t>(index)];
  scene.target_separation = model::in_rayleigh_units(target.separation, scene.diameter_mm);
  scene.choice = model::bring_into_range(scene.target_separation, target.ratio);
  return scene;
}

std::string instrument_name(const TwoSourceScene& scene) {
  switch (scene.instrument) {
    case model::Instrument::eye:
      return platform::fill(words.eye, explorer_plot::short_number(scene.diameter_mm));
    case model::Instrument::refractor_60: return words.refractor_60;
    case model::Instrument::telescope_200: return words.telescope_200;
    case model::Instrument::space_telescope: return words.space_telescope;
  }
  return {};
}

std::string target_name(const TwoSourceScene& scene) {
  if (scene.target < 0) return words.chosen;
  const auto targets = model::targets_of(scene.instrument);
  return words.targets[static_cast<int>(targets[static_cast<std::size_t>(scene.target)].target)];
}

std::string radian_text(double radians) {
  const double mrad = radians * 1e3;
  if (mrad >= 0.1 || mrad == 0) return platform::fill(words.milliradians, short_number(mrad));
  return platform::fill(words.microradians, short_number(mrad * 1e3));
}

std::string arc_text(double radians) {
  const double seconds = radians * model::arc_seconds_per_radian;
  if (seconds < 60) return platform::fill(words.seconds, short_number(seconds));
  // Whole minutes, and the seconds left to the tenth.
  double minutes = std::floor(seconds / 60);
  double rest = std::round((seconds - 60 * minutes) * 10) / 10;
  if (rest >= 60) {
    minutes += 1;
    rest = 0;
  }
  const std::string whole = model::setup_number(minutes, 0);
  if (rest == 0) return platform::fill(words.minutes, whole);
  return platform::fill(words.minutes_seconds, whole, model::setup_number(rest, 1));
}

std::string separation_text(const TwoSourceScene& scene) {
  const double angle = radians(scene);
  std::string text = platform::fill(words.separation, decimal_text(scene.choice.separation, 2),
                                    radian_text(angle), arc_text(angle));
  if (scene.target >= 0 && scene.target_separation > model::largest_separation)
    // Appended, not concatenated with a literal: g++ 12 gives a false
    // -Wrestrict over that when sanitizing.
    text.append(" ").append(
        platform::fill(words.beyond, explorer_plot::short_number(scene.target_separation)));
  return text;
}

std::string ratio_text(const TwoSourceScene& scene) {
  return platform::fill(words.ratio, decimal_text(scene.choice.ratio, 2));
}

std::string dip_text(const model::TwoSourceProfile& profile) {
  if (!profile.two_peaks) return words.no_dip;
  return platform::fill(words.dip, decimal_text(100 * profile.dip, 1),
                        decimal_text(100 * (1 - profile.dip), 1));
}

std::string verdict_text(const TwoSourceScene& scene, const model::TwoSourceProfile& profile) {
  // A target beyond the view's range keeps its own verdict.
  const double separation = scene.target >= 0 ? scene.target_separation : scene.choice.separation;
  switch (model::verdict_of(separation)) {
    case model::Verdict::separated: return words.separated;
    case model::Verdict::just_separated: return words.just_separated;
    case model::Verdict::merged: return profile.two_peaks ? words.dip_still_seen : words.merged;
  }
  return {};
}

std::vector<std::string> notes_of(const TwoSourceScene& scene) {
  std::vector<std::string> notes;
  const model::TwoSourceChoice& c = scene.choice;
  // A target beyond the range is said by separation_text, not as a fault.
  if (c.separation_mended != model::Mended::nothing && scene.target < 0)
    notes.push_back(mended(c.separation_mended, words.separation_held, words.separation_not_number,
                           c.separation));
  if (c.ratio_mended != model::Mended::nothing)
    notes.push_back(mended(c.ratio_mended, words.ratio_held, words.ratio_not_number, c.ratio));
  return notes;
}

std::string describe_two_sources(const TwoSourceScene& scene,
                                 const model::TwoSourceProfile& profile) {
  return platform::fill(words.description,
                        platform::fill(words.title, instrument_name(scene), target_name(scene)),
                        separation_text(scene), dip_text(profile), verdict_text(scene, profile));
}

}  // namespace display
