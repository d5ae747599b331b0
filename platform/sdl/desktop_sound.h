// The pattern heard on the desktop (diffraction --son): SDL's audio device
// opened before the run, and at the closing message a key that plays the
// profile the scan plotted across the picture, or stops it. Where no device
// opens (no driver, or SDL's dummy one, which plays nothing), the program
// says so and runs as without the option.
#ifndef DIFFRACTION_PLATFORM_SDL_DESKTOP_SOUND_H
#define DIFFRACTION_PLATFORM_SDL_DESKTOP_SOUND_H

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "display/view.h"

namespace sdl_platform {

// The device closes with SDL at the end of the run.
class DesktopSound {
 public:
  // False when no audio device plays sound here.
  bool open();
  // The run's progress (display::run_observed_program's), whose plotted
  // columns are the ones played.
  void observe(const display::RunProgress& progress) { progress_ = progress; }
  // Plays the sweep of the columns plotted, from the start; or, while it
  // plays, stops it.
  void toggle();

 private:
  static void fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<float> samples_;  // interleaved left, right
  std::size_t next_ = 0;        // the next sample the device takes
  display::RunProgress progress_;
};

// The sweep's length on the desktop, in seconds: the page's default.
inline constexpr double desktop_sweep_seconds = 8;

}  // namespace sdl_platform

#endif
