// The pattern's notes (display/pattern_sound.h) as samples, for the
// desktop's audio device: the same voices as the web page's Web Audio
// player (platform/web/sound-play.js), so that both sound alike. Pure: no
// SDL, so that the samples are checked without speakers.
#ifndef DIFFRACTION_PLATFORM_SDL_SOUND_SYNTH_H
#define DIFFRACTION_PLATFORM_SDL_SOUND_SYNTH_H

#include <vector>

#include "display/pattern_sound.h"

namespace sdl_platform {

// The amplitude's voice a sine, the intensity's a softer triangle, the dark
// rings' clicks a short burst of noise; each placed by the note's pan with
// the equal-power law of Web Audio's StereoPannerNode. Their levels add up
// to 1: the loudest moment, a click on the centre's note, does not clip.
inline constexpr double amplitude_level = 0.45;
inline constexpr double intensity_level = 0.2;
inline constexpr double click_level = 0.35;
inline constexpr double click_seconds = 0.004;
inline constexpr double fade_seconds = 0.01;  // at the sound's ends

// `notes` at `rate` frames a second, two channels interleaved (left,
// right), each sample from -1 to 1 times `volume` (0 to 1), from the first
// note's start to the last one's end.
std::vector<float> synthesise(const std::vector<display::SoundNote>& notes, int rate,
                              double volume);

}  // namespace sdl_platform

#endif
