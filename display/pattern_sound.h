// The diffraction pattern as sound, for a listener who cannot see it: the
// amplitude profile played across the picture from its left edge to its
// right, as the picture shows it mirrored about the axis. Time and stereo
// follow the horizontal axis, pitch follows the light, a click marks each
// dark ring; the intensity may be a second, lower voice. The platforms only
// play these notes (Web Audio on the page, SDL's audio on the desktop), so
// that both sound the same.
//
// Any profile will do (the program's, or another set-up's): the columns from
// the axis outwards with their distances and amplitudes.
#ifndef DIFFRACTION_DISPLAY_PATTERN_SOUND_H
#define DIFFRACTION_DISPLAY_PATTERN_SOUND_H

#include <cstddef>
#include <vector>

#include "model/optical_setup.h"

namespace display {

// One column of a profile: its distance from the axis on the observation
// screen (mm) and the light there (arbitrary units, amplitude squared is
// intensity).
struct ProfilePoint {
  int column = 0;
  double distance = 0;
  double amplitude = 0;
  double intensity = 0;
};

// The profile the scan has plotted: columns 0 to `last`, every column summed
// over all its rings but the last, which is summed over `last_rings` of them
// (the scan stopped during it). Nothing for `last` below 0.
std::vector<ProfilePoint> scanned_profile(const model::OpticalSetup& setup, int last,
                                          int last_rings);
// One column of it, summed over its first `rings` rings.
ProfilePoint column_point(const model::OpticalSetup& setup, int column, int rings);

// The rings of a profile, as indices into it: the dark rings are the
// columns darker than both neighbours, the bright rings those brighter than
// both, the centre (index 0) apart. The last column, whose outer neighbour
// is not known, is neither.
struct PatternRings {
  std::vector<std::size_t> dark;
  std::vector<std::size_t> bright;
};
PatternRings find_rings(const std::vector<ProfilePoint>& profile);

// Which light the sound follows.
enum class SoundVoices {
  amplitude,  // one voice, the amplitude
  intensity,  // one voice, the intensity
  both,       // the amplitude, and the intensity an octave lower
};

struct SoundSettings {
  double seconds = 6;  // the whole sweep, from the left edge to the right
  SoundVoices voices = SoundVoices::amplitude;
};

// One note of the sweep: a place on the picture and how it sounds there.
struct SoundNote {
  int column = 0;       // the profile's column
  int side = 0;         // -1 left of the axis, 0 on it, +1 right
  double start = 0;     // s from the sweep's start
  double duration = 0;  // s
  double pan = 0;       // -1 full left to +1 full right: the place across the picture
  // Hz; 0 when that voice is silent.
  double amplitude_pitch = 0;
  double intensity_pitch = 0;
  bool click = false;  // a short click at the note's start: a dark ring
};

// The pitch scales. The amplitude spans three decades between the centre
// and the dark rings (0.3 % of the centre), and the ear hears equal ratios
// of frequency as equal steps: so the amplitude's decibels map linearly to
// octaves, 1760 Hz at the centre down to 220 Hz at a thousandth of it and
// below. The intensity's voice is what a detector sees, the picture's lower
// curve: linear, 110 Hz for darkness up to 880 Hz at the centre, so that
// only the centre rises and the rings barely lift it.
inline constexpr double lowest_pitch = 220;     // Hz
inline constexpr double pitch_octaves = 3;      // from the lowest to the centre's
inline constexpr double amplitude_decades = 3;  // below the centre, down to the lowest pitch
inline constexpr double intensity_low = 110;    // Hz
double amplitude_pitch(double relative_amplitude);
double intensity_pitch(double relative_intensity);

// The sweep of `profile` across the picture: a note for each column on the
// left, from the edge inwards, the axis, then each column on the right, all
// of the same length; a click at every dark ring, on both sides.
std::vector<SoundNote> sweep_notes(const std::vector<ProfilePoint>& profile,
                                   const SoundSettings& settings);

// The note of the place `position` across the picture (-last column at the
// left edge, 0 on the axis, +last at the right edge), for stepping through
// it one column at a time: as the sweep plays it, starting at 0.
SoundNote step_note(const std::vector<ProfilePoint>& profile, int position,
                    const SoundSettings& settings, double duration);

// While the scan runs, the note of the column it has just plotted, the last
// of `so_far`, heard on the axis: its pitch, and a click when the column
// before it turns out to be a dark ring (a ring is known one column late).
SoundNote live_note(const std::vector<ProfilePoint>& so_far, const SoundSettings& settings,
                    double duration);

}  // namespace display

#endif
