// The desktop's sound as samples, heard without speakers: each note's pitch
// from its zero crossings, its side from the two channels' energies, the
// clicks from what they add to the tones, all against the notes made from
// the program's profile.
#include "platform/sdl/sound_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "display/pattern_sound.h"
#include "model/optical_setup.h"

namespace sdl_platform {
namespace {

constexpr int rate = 22050;

// The program's sweep, a tenth of a second a note.
std::vector<display::SoundNote> program_notes(display::SoundVoices voices) {
  const model::OpticalSetup setup = model::compute_optical_setup();
  return display::sweep_notes(display::scanned_profile(setup, model::centre_x, setup.ring_count),
                              {.seconds = 64.1, .voices = voices});
}

std::size_t frame_of(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * rate));
}

TEST(SoundSynth, EachNoteSoundsAtItsPitchOnItsSide) {
  std::vector<display::SoundNote> notes = program_notes(display::SoundVoices::amplitude);
  for (display::SoundNote& note : notes) note.click = false;
  const std::vector<float> samples = synthesise(notes, rate, 1);
  ASSERT_EQ(samples.size(), 2 * frame_of(64.1));
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const display::SoundNote& note = notes[k];
    const std::size_t from = frame_of(note.start + 0.003),
                      to = frame_of(note.start + note.duration) - 2;
    int crossings = 0;
    std::size_t first = 0, last = 0;
    double left = 0, right = 0;
    for (std::size_t f = from; f < to; ++f) {
      const double here = samples[2 * f] + samples[2 * f + 1];
      const double next = samples[2 * f + 2] + samples[2 * f + 3];
      if ((here < 0) != (next < 0)) {
        if (crossings++ == 0) first = f;
        last = f;
      }
      left += samples[2 * f] * samples[2 * f];
      right += samples[2 * f + 1] * samples[2 * f + 1];
    }
    const double heard = (crossings - 1) / 2.0 / (static_cast<double>(last - first) / rate);
    EXPECT_NEAR(heard, note.amplitude_pitch, 0.03 * note.amplitude_pitch) << k;
    if (std::abs(note.pan) > 0.02) {
      EXPECT_EQ(right > left, note.pan > 0) << k;
    }
  }
}

TEST(SoundSynth, OneClickAtEachDarkRing) {
  const std::vector<display::SoundNote> notes = program_notes(display::SoundVoices::both);
  std::vector<display::SoundNote> without = notes;
  for (display::SoundNote& note : without) note.click = false;
  const std::vector<float> with_clicks = synthesise(notes, rate, 1);
  const std::vector<float> tones = synthesise(without, rate, 1);
  ASSERT_EQ(with_clicks.size(), tones.size());
  std::vector<std::size_t> heard, made;
  for (const display::SoundNote& note : notes)
    if (note.click) made.push_back(frame_of(note.start));
  for (std::size_t f = 0, quiet_until = 0; f < tones.size() / 2; ++f) {
    const double added = std::abs(with_clicks[2 * f] - tones[2 * f]) +
                         std::abs(with_clicks[2 * f + 1] - tones[2 * f + 1]);
    if (added > 0.02 && f >= quiet_until) {
      heard.push_back(f);
      quiet_until = f + frame_of(0.02);
    }
  }
  ASSERT_EQ(made.size(), 8u);
  ASSERT_EQ(heard.size(), made.size());
  for (std::size_t k = 0; k < made.size(); ++k) EXPECT_LE(heard[k] - made[k], frame_of(0.001)) << k;
}

TEST(SoundSynth, VolumeAndEmptiness) {
  const std::vector<display::SoundNote> notes = program_notes(display::SoundVoices::both);
  const std::vector<float> loud = synthesise(notes, rate, 1), soft = synthesise(notes, rate, 0.25);
  double peak = 0;
  for (std::size_t i = 0; i < loud.size(); ++i) {
    EXPECT_FLOAT_EQ(soft[i], static_cast<float>(0.25 * loud[i]));
    peak = std::max(peak, static_cast<double>(std::abs(loud[i])));
  }
  EXPECT_GT(peak, 0.3);
  EXPECT_LE(peak, 1.0);
  // The ends fade in and out.
  EXPECT_EQ(loud[0], 0);
  EXPECT_LT(std::abs(loud[loud.size() - 1]), 0.01);
  EXPECT_TRUE(synthesise({}, rate, 1).empty());
}

}  // namespace
}  // namespace sdl_platform
