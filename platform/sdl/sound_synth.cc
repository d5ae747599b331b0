#include "platform/sdl/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace sdl_platform {

namespace {

// The gains of the left and right channels for `pan`, -1 to 1.
void pan_gains(double pan, double& left, double& right) {
  const double x = (std::clamp(pan, -1.0, 1.0) + 1) / 2 * std::numbers::pi / 2;
  left = std::cos(x);
  right = std::sin(x);
}

// A triangle wave of `phase` (turns), from -1 to 1.
double triangle(double phase) {
  const double t = phase - std::floor(phase);
  return t < 0.5 ? 4 * t - 1 : 3 - 4 * t;
}

}  // namespace

std::vector<float> synthesise(const std::vector<display::SoundNote>& notes, int rate,
                              double volume) {
  std::vector<float> samples;
  if (notes.empty() || rate <= 0) return samples;
  const double first = notes.front().start;
  const double last = notes.back().start + notes.back().duration;
  const auto frame_of = [&](double seconds) {
    return static_cast<std::size_t>(std::llround((seconds - first) * rate));
  };
  const std::size_t frames = frame_of(last);
  samples.assign(2 * frames, 0.0f);
  const double fade = std::min(fade_seconds, (last - first) / 4);
  double amplitude_phase = 0, intensity_phase = 0;  // turns, carried from note to note
  std::uint32_t seed = 12345;
  const std::size_t click_frames = std::max<std::size_t>(1, std::llround(click_seconds * rate));
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const display::SoundNote& note = notes[n];
    double left = 0, right = 0;
    pan_gains(note.pan, left, right);
    const std::size_t from = frame_of(note.start);
    const std::size_t to = n + 1 < notes.size() ? frame_of(notes[n + 1].start) : frames;
    for (std::size_t f = from; f < std::min(to, frames); ++f) {
      const double t = static_cast<double>(f) / rate;
      const double envelope = std::min({1.0, t / fade, (last - first - t) / fade});
      double value = amplitude_level * std::sin(2 * std::numbers::pi * amplitude_phase) *
                         (note.amplitude_pitch > 0) +
                     intensity_level * triangle(intensity_phase) * (note.intensity_pitch > 0);
      value *= std::max(envelope, 0.0);
      // The click: the same noise at every ring, dying away.
      if (note.click && f - from < click_frames) {
        if (f == from) seed = 12345;
        seed = seed * 1103515245u + 12345u;
        const double noise = static_cast<double>(seed >> 8) / 8388608.0 - 1;
        value += click_level * noise *
                 std::exp(-5.0 * static_cast<double>(f - from) / static_cast<double>(click_frames));
      }
      samples[2 * f] = static_cast<float>(volume * left * value);
      samples[2 * f + 1] = static_cast<float>(volume * right * value);
      amplitude_phase += note.amplitude_pitch / rate;
      intensity_phase += note.intensity_pitch / rate;
      amplitude_phase -= std::floor(amplitude_phase);
      intensity_phase -= std::floor(intensity_phase);
    }
  }
  return samples;
}

}  // namespace sdl_platform
