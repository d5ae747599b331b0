#include "display/pattern_words.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "display/decimal_text.h"
#include "platform/words.h"

namespace display {

namespace {

constinit const platform::Words::Sound& words = platform::words.sound;

// A percentage: whole from 10 up, else with one decimal (« 13 », « 0,3 »).
std::string percent(double part, double whole) {
  const double value = whole > 0 ? 100 * part / whole : 0.0;
  return decimal_text(value, value >= 10 ? 0 : 1);
}

// Distances on the observation screen, to a tenth of a millimetre (a
// column is 0.84 mm).
std::string distance(double mm) { return decimal_text(mm, 1); }

// The rank `index` from 0, in words.
std::string rank(std::size_t index) {
  if (index < std::size(words.ordinals)) return words.ordinals[index];
  return platform::fill(words.ordinal, std::to_string(index + 1));
}

bool holds(const std::vector<std::size_t>& indices, std::size_t index) {
  return std::find(indices.begin(), indices.end(), index) != indices.end();
}

}  // namespace

PatternSetting pattern_setting(const model::OpticalSetup& setup) {
  PatternSetting setting;
  setting.last_column = model::centre_x;
  setting.airy_radius = setup.airy_radius;
  setting.airy_column = setup.airy_radius / setup.half_width * model::centre_x;
  setting.aperture_radius = setup.aperture_diameter / 2;
  setting.samples = static_cast<int>(setup.samples.sample_x.size());
  const double covered = setting.samples * setup.sample_step * setup.sample_step;
  setting.sampled_radius = std::sqrt(2 * covered / setup.pi);
  return setting;
}

std::string describe_pattern(const std::vector<ProfilePoint>& profile,
                             const PatternSetting& setting) {
  if (profile.empty()) return {};
  const ProfilePoint& centre = profile.front();
  const ProfilePoint& edge = profile.back();
  std::string out =
      platform::fill(words.extent, std::to_string(edge.column), distance(edge.distance));
  if (edge.column < setting.last_column)
    out +=
        ' ' + platform::fill(words.stopped, std::to_string(edge.column), distance(edge.distance));
  out += ' ' + platform::fill(words.centre, decimal_text(centre.amplitude, 1),
                              std::to_string(setting.samples));
  const PatternRings rings = find_rings(profile);
  out += ' ';
  for (std::size_t k = 0; k < rings.dark.size(); ++k) {
    const ProfilePoint& ring = profile[rings.dark[k]];
    out += platform::fill(k == 0 ? words.first_dark : words.next_dark, rank(k),
                          distance(ring.distance), std::to_string(ring.column));
  }
  out += rings.dark.empty() ? words.no_dark : ".";
  if (!rings.bright.empty()) out += ' ';
  for (std::size_t k = 0; k < rings.bright.size(); ++k) {
    const ProfilePoint& ring = profile[rings.bright[k]];
    out += platform::fill(k == 0 ? words.first_bright : words.next_bright, rank(k),
                          distance(ring.distance), std::to_string(ring.column),
                          percent(ring.amplitude, centre.amplitude),
                          percent(ring.intensity, centre.intensity));
  }
  if (!rings.bright.empty()) out += '.';
  if (setting.airy_radius > 0 && setting.sampled_radius > 0)
    out += ' ' + platform::fill(
                     words.sampling, distance(setting.airy_radius),
                     decimal_text(setting.airy_column, 0), decimal_text(setting.sampled_radius, 2),
                     decimal_text(setting.aperture_radius, 2),
                     decimal_text(100 * (setting.aperture_radius / setting.sampled_radius - 1), 1));
  return out;
}

std::string sound_mapping(SoundVoices voices) {
  switch (voices) {
    case SoundVoices::amplitude: return words.mapping;
    case SoundVoices::intensity: return words.mapping_intensity;
    case SoundVoices::both: return std::string(words.mapping) + ' ' + words.mapping_both;
  }
  return words.mapping;
}

std::string step_sentence(const std::vector<ProfilePoint>& profile, int position) {
  if (profile.empty()) return {};
  const int last = static_cast<int>(profile.size()) - 1;
  const int held = std::clamp(position, -last, last);
  const std::size_t index = static_cast<std::size_t>(std::abs(held));
  const ProfilePoint& point = profile[index];
  const std::string column = std::to_string(point.column);
  const std::string place = held == 0 ? std::string(words.on_axis)
                            : held < 0
                                ? platform::fill(words.left, column, distance(point.distance))
                                : platform::fill(words.right, column, distance(point.distance));
  const std::string share = percent(point.amplitude, profile.front().amplitude);
  const PatternRings rings = find_rings(profile);
  const char* what = index == 0                   ? words.central_maximum
                     : holds(rings.dark, index)   ? words.dark_ring
                     : holds(rings.bright, index) ? words.bright_ring
                                                  : nullptr;
  if (what == nullptr) return platform::fill(words.step, place, share);
  return platform::fill(words.step_marked, place, share, what);
}

}  // namespace display
