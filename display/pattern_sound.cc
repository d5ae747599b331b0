#include "display/pattern_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/phasor_sum.h"

namespace display {

ProfilePoint column_point(const model::OpticalSetup& setup, int column, int rings) {
  const double offset = model::column_offset(setup, static_cast<std::int16_t>(column));
  int ring = 0;
  const model::PhasorSum sum = model::sum_phasors(
      setup, offset, [](double, double) {},
      [&] { return ++ring == rings ? model::RingVerdict::stop : model::RingVerdict::go_on; });
  return {column, offset, sum.amplitude, sum.intensity};
}

std::vector<ProfilePoint> scanned_profile(const model::OpticalSetup& setup, int last,
                                          int last_rings) {
  std::vector<ProfilePoint> profile;
  for (int column = 0; column <= last; ++column)
    profile.push_back(column_point(setup, column, column == last ? last_rings : setup.ring_count));
  return profile;
}

namespace {

// Whether point `i` of the profile, with both its neighbours, is darker
// than both.
bool dark_at(const std::vector<ProfilePoint>& profile, std::size_t i) {
  const double here = profile[i].amplitude;
  return here < profile[i - 1].amplitude && here < profile[i + 1].amplitude;
}

}  // namespace

PatternRings find_rings(const std::vector<ProfilePoint>& profile) {
  PatternRings rings;
  for (std::size_t i = 1; i + 1 < profile.size(); ++i) {
    const double here = profile[i].amplitude;
    if (dark_at(profile, i))
      rings.dark.push_back(i);
    else if (here > profile[i - 1].amplitude && here > profile[i + 1].amplitude)
      rings.bright.push_back(i);
  }
  return rings;
}

double amplitude_pitch(double relative_amplitude) {
  if (!(relative_amplitude > 0)) return lowest_pitch;
  const double above_floor = 1 + std::log10(relative_amplitude) / amplitude_decades;
  return lowest_pitch * std::exp2(pitch_octaves * std::clamp(above_floor, 0.0, 1.0));
}

double intensity_pitch(double relative_intensity) {
  const double held = std::clamp(relative_intensity, 0.0, 1.0);
  return intensity_low * std::exp2(pitch_octaves * held);
}

namespace {

// The note of profile index `index` on `side`, its light taken against the
// centre's.
SoundNote note_of(const std::vector<ProfilePoint>& profile, std::size_t index, int side,
                  const SoundSettings& settings) {
  SoundNote note;
  const ProfilePoint& point = profile[index];
  const ProfilePoint& centre = profile.front();
  note.column = point.column;
  note.side = side;
  const double last = static_cast<double>(profile.size() - 1);
  note.pan = last > 0 ? side * static_cast<double>(index) / last : 0.0;
  const double amplitude = centre.amplitude > 0 ? point.amplitude / centre.amplitude : 0.0;
  const double intensity = centre.intensity > 0 ? point.intensity / centre.intensity : 0.0;
  if (settings.voices != SoundVoices::intensity) note.amplitude_pitch = amplitude_pitch(amplitude);
  if (settings.voices != SoundVoices::amplitude) note.intensity_pitch = intensity_pitch(intensity);
  return note;
}

}  // namespace

std::vector<SoundNote> sweep_notes(const std::vector<ProfilePoint>& profile,
                                   const SoundSettings& settings) {
  std::vector<SoundNote> notes;
  if (profile.empty()) return notes;
  const int last = static_cast<int>(profile.size()) - 1;
  const double duration = settings.seconds / (2 * last + 1);
  for (int position = -last; position <= last; ++position) {
    SoundNote note = step_note(profile, position, settings, duration);
    note.start = (position + last) * duration;
    notes.push_back(note);
  }
  return notes;
}

SoundNote step_note(const std::vector<ProfilePoint>& profile, int position,
                    const SoundSettings& settings, double duration) {
  const int last = static_cast<int>(profile.size()) - 1;
  const int held = std::clamp(position, -last, last);
  const std::size_t index = static_cast<std::size_t>(std::abs(held));
  SoundNote note = note_of(profile, index, held < 0 ? -1 : held > 0 ? 1 : 0, settings);
  note.duration = duration;
  note.click = index >= 1 && index + 1 < profile.size() && dark_at(profile, index);
  return note;
}

SoundNote live_note(const std::vector<ProfilePoint>& so_far, const SoundSettings& settings,
                    double duration) {
  if (so_far.empty()) return {};
  SoundNote note = note_of(so_far, so_far.size() - 1, 0, settings);
  note.duration = duration;
  // The column before the last has both its neighbours now.
  note.click = so_far.size() >= 3 && dark_at(so_far, so_far.size() - 2);
  return note;
}

}  // namespace display
