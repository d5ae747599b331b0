#include "platform/sdl/desktop_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/pattern_sound.h"
#include "display/pattern_words.h"
#include "model/optical_setup.h"
#include "platform/sdl/sound_synth.h"

namespace sdl_platform {

bool DesktopSound::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "dummy") == 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &DesktopSound::fill;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, 0);
  return device_ != 0;
}

// SDL's audio thread: the sweep's next samples, then silence.
void DesktopSound::fill(void* self, Uint8* stream, int length) {
  auto& sound = *static_cast<DesktopSound*>(self);
  const std::size_t wanted = static_cast<std::size_t>(length) / sizeof(float);
  const std::size_t given = std::min(wanted, sound.samples_.size() - sound.next_);
  std::memcpy(stream, sound.samples_.data() + sound.next_, given * sizeof(float));
  std::memset(stream + given * sizeof(float), 0, (wanted - given) * sizeof(float));
  sound.next_ += given;
}

void DesktopSound::toggle() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  const bool playing = next_ < samples_.size();
  SDL_UnlockAudioDevice(device_);
  std::vector<float> samples;
  if (!playing) {
    const model::OpticalSetup setup = model::compute_optical_setup();
    const std::vector<display::ProfilePoint> profile =
        display::scanned_profile(setup, progress_.column, progress_.rings);
    samples = synthesise(display::sweep_notes(profile, {.seconds = desktop_sweep_seconds}),
                         spec_.freq, 0.5);
    // Said first, for a reader of the terminal.
    std::puts(display::sound_mapping(display::SoundVoices::amplitude).c_str());
    std::fflush(stdout);
  }
  SDL_LockAudioDevice(device_);
  samples_ = std::move(samples);
  next_ = 0;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
}

}  // namespace sdl_platform
