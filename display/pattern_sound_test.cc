// The pattern as sound and words, checked as data: the notes made from a
// profile (their pitches, pans and clicks) and the sentences' numbers
// against the profile's.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "display/pattern_fixture.h"
#include "display/pattern_sound.h"
#include "display/pattern_words.h"
#include "model/optical_setup.h"
#include "model/phasor_sum.h"
#include "platform/words.h"

namespace display {
namespace {

using testing::program_profile;
const model::OpticalSetup& setup() { return testing::program_setup(); }

// A small profile whose rings are plain: dark at 2 and 5, bright at 4; the
// last point is neither.
std::vector<ProfilePoint> small_profile() {
  std::vector<ProfilePoint> profile;
  const double amplitudes[] = {10, 6, 1, 4, 5, 2, 3};
  for (int column = 0; column < 7; ++column) {
    const double a = amplitudes[column];
    profile.push_back({column, 0.5 * column, a, a * a});
  }
  return profile;
}

std::vector<int> columns_of(const std::vector<ProfilePoint>& profile,
                            const std::vector<std::size_t>& indices) {
  std::vector<int> columns;
  for (const std::size_t i : indices) columns.push_back(profile[i].column);
  return columns;
}

TEST(PatternSound, TheScannedProfileIsTheScansSums) {
  const std::vector<ProfilePoint>& profile = program_profile();
  ASSERT_EQ(profile.size(), 321u);
  for (const int column : {0, 80, 82, 320}) {
    const model::PhasorSum sum = model::complete_sum(
        setup(), model::column_offset(setup(), static_cast<std::int16_t>(column)));
    EXPECT_EQ(profile[static_cast<std::size_t>(column)].amplitude, sum.amplitude) << column;
    EXPECT_EQ(profile[static_cast<std::size_t>(column)].intensity, sum.intensity) << column;
  }
  // A scan stopped during column 40 plotted its first 5 rings there.
  const std::vector<ProfilePoint> stopped = scanned_profile(setup(), 40, 5);
  ASSERT_EQ(stopped.size(), 41u);
  EXPECT_EQ(stopped[39].amplitude, profile[39].amplitude);
  EXPECT_LT(stopped[40].amplitude, 0.5 * profile[40].amplitude);
  EXPECT_TRUE(scanned_profile(setup(), -1, 0).empty());
}

TEST(PatternSound, RingsAreTheProfilesLocalExtremes) {
  const std::vector<ProfilePoint> small = small_profile();
  const PatternRings plain = find_rings(small);
  EXPECT_EQ(columns_of(small, plain.dark), (std::vector<int>{2, 5}));
  EXPECT_EQ(columns_of(small, plain.bright), (std::vector<int>{4}));
  // The program's: the first dark ring at column 82, two past the Airy
  // radius (the sampling's shift); each dark ring nearly black, each bright
  // ring fainter than the one before.
  const std::vector<ProfilePoint>& profile = program_profile();
  const PatternRings rings = find_rings(profile);
  ASSERT_EQ(rings.dark.size(), 4u);
  ASSERT_EQ(rings.bright.size(), 4u);
  EXPECT_EQ(profile[rings.dark.front()].column, 82);
  for (const std::size_t i : rings.dark)
    EXPECT_LT(profile[i].amplitude, 0.01 * profile[0].amplitude);
  for (std::size_t k = 1; k < rings.bright.size(); ++k)
    EXPECT_LT(profile[rings.bright[k]].amplitude, profile[rings.bright[k - 1]].amplitude);
  for (std::size_t k = 0; k < rings.dark.size(); ++k)
    EXPECT_LT(rings.dark[k], rings.bright[k]) << "dark and bright rings alternate";
}

TEST(PatternSound, PitchScales) {
  struct Row {
    double (*scale)(double);
    double relative, hertz;
  };
  const Row rows[] = {
      {amplitude_pitch, 1, 1760},      {amplitude_pitch, 0.1, 880},  {amplitude_pitch, 0.01, 440},
      {amplitude_pitch, 0.001, 220},   {amplitude_pitch, 1e-6, 220}, {amplitude_pitch, 0, 220},
      {amplitude_pitch, 2, 1760},      {intensity_pitch, 0, 110},    {intensity_pitch, 1, 880},
      {intensity_pitch, 1.0 / 3, 220},
  };
  for (const Row& row : rows) EXPECT_NEAR(row.scale(row.relative), row.hertz, 1e-9) << row.relative;
}

TEST(PatternSound, TheSweepCrossesThePictureFromLeftToRight) {
  const std::vector<ProfilePoint>& profile = program_profile();
  const std::vector<SoundNote> notes =
      sweep_notes(profile, {.seconds = 6.41, .voices = SoundVoices::both});
  ASSERT_EQ(notes.size(), 641u);
  const PatternRings rings = find_rings(profile);
  int clicks = 0;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const SoundNote& note = notes[k];
    const int position = static_cast<int>(k) - 320;
    EXPECT_EQ(note.column, std::abs(position));
    EXPECT_EQ(note.side, (position > 0) - (position < 0));
    EXPECT_NEAR(note.start, 0.01 * static_cast<double>(k), 1e-12);
    EXPECT_NEAR(note.duration, 0.01, 1e-12);
    // The pan's sign is the side's, and it grows with the distance.
    EXPECT_DOUBLE_EQ(note.pan, position / 320.0);
    EXPECT_GT(note.intensity_pitch, 0);
    if (note.click) ++clicks;
    EXPECT_EQ(note.click, std::find(rings.dark.begin(), rings.dark.end(),
                                    static_cast<std::size_t>(note.column)) != rings.dark.end());
    if (k == 0) continue;
    // Pitch rises and falls with the amplitude (both voices), above the
    // scale's floor.
    const SoundNote& before = notes[k - 1];
    const double rise = profile[note.column].amplitude - profile[before.column].amplitude;
    if (note.amplitude_pitch > lowest_pitch && before.amplitude_pitch > lowest_pitch) {
      EXPECT_EQ(rise > 0, note.amplitude_pitch > before.amplitude_pitch) << position;
    }
    EXPECT_EQ(rise > 0, note.intensity_pitch > before.intensity_pitch) << position;
  }
  EXPECT_EQ(clicks, 2 * static_cast<int>(rings.dark.size()));
  EXPECT_DOUBLE_EQ(notes[320].amplitude_pitch, 1760);
  EXPECT_EQ(notes.front().pan, -1);
  EXPECT_EQ(notes.back().pan, 1);
}

TEST(PatternSound, VoicesAndSmallProfiles) {
  const std::vector<ProfilePoint> small = small_profile();
  struct Row {
    SoundVoices voices;
    bool amplitude, intensity;
  };
  for (const Row row :
       {Row{SoundVoices::amplitude, true, false}, Row{SoundVoices::intensity, false, true},
        Row{SoundVoices::both, true, true}}) {
    const std::vector<SoundNote> notes = sweep_notes(small, {.seconds = 1.3, .voices = row.voices});
    ASSERT_EQ(notes.size(), 13u);
    std::vector<int> clicked;
    for (const SoundNote& note : notes) {
      EXPECT_EQ(note.amplitude_pitch > 0, row.amplitude);
      EXPECT_EQ(note.intensity_pitch > 0, row.intensity);
      if (note.click) clicked.push_back(note.side * note.column);
    }
    EXPECT_EQ(clicked, (std::vector<int>{-5, -2, 2, 5}));
  }
  // One point: the axis alone, centred.
  const std::vector<SoundNote> one = sweep_notes({small.front()}, {});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].pan, 0);
  EXPECT_TRUE(sweep_notes({}, {}).empty());
}

TEST(PatternSound, SteppingAndTheScansLiveNotes) {
  const std::vector<ProfilePoint> small = small_profile();
  const SoundSettings settings;
  // Held to the picture's edges.
  EXPECT_EQ(step_note(small, -9, settings, 0.2).column, 6);
  EXPECT_EQ(step_note(small, -9, settings, 0.2).pan, -1);
  EXPECT_TRUE(step_note(small, 2, settings, 0.2).click);
  EXPECT_FALSE(step_note(small, 3, settings, 0.2).click);
  // While the scan runs, a dark ring is heard when the column after it
  // comes.
  std::vector<ProfilePoint> so_far;
  std::vector<int> clicked_at;
  for (const ProfilePoint& point : small) {
    so_far.push_back(point);
    const SoundNote note = live_note(so_far, settings, 0.02);
    EXPECT_EQ(note.pan, 0);
    EXPECT_DOUBLE_EQ(note.amplitude_pitch, amplitude_pitch(point.amplitude / 10));
    if (note.click) clicked_at.push_back(point.column);
  }
  EXPECT_EQ(clicked_at, (std::vector<int>{3, 6}));
}

}  // namespace
}  // namespace display
