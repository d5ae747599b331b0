// The pace at which the growing picture is shown: the same on every display
// and in every browser, whatever its refresh rate.
//
// The picture changes once for each ring of the first column (each adds its
// sample marks) and then once per column (its profile points): each change
// is a step of the scan. Step n is shown no earlier than n / 60 s after the
// first, so a complete scan (345 steps) lasts about 5.8 s. The computation is
// not slowed: only a poll that finds a new step waits for that step's time,
// and the polls in between cost what they always did. Where the display
// refreshes more slowly than 60 times a second, a shown frame holds every
// step due by then, so the length stays the same. A step found more than a
// quarter of a second after its time means the run was paused (the process
// stopped, the laptop suspended, the browser's tab hidden): the pace takes
// up again from there instead of showing the steps missed all at once. The
// time the program spent showing a frame after a step's time is its own
// work, not a pause (a huge screen's first frame, drawn by the processor,
// may take longer than the threshold); it is excused up to the threshold
// only, as a stop may fall within a frame's showing too.
#ifndef DIFFRACTION_PLATFORM_COMMON_PACE_H
#define DIFFRACTION_PLATFORM_COMMON_PACE_H

#include <chrono>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = Clock::duration;
  using TimePoint = Clock::time_point;

  // Steps per second of wall-clock time.
  static constexpr int steps_per_second = 60;
  static constexpr Duration step_interval =
      std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / steps_per_second;

  // The display's refresh rate in Hz, or 0 where it has none to report: it
  // can then take a frame at any time.
  void set_refresh_rate(int hz) {
    frame_interval_ = hz > 0 ? std::chrono::duration_cast<Duration>(std::chrono::seconds(1)) / hz
                             : Duration::zero();
  }

  // Lateness beyond which a step is taken as following a pause.
  static constexpr Duration pause_threshold =
      std::chrono::duration_cast<Duration>(std::chrono::milliseconds(250));

  // A poll found a new step at `now`: the time it is due, until which the
  // poll waits (gathering events). The first step is due at once.
  TimePoint step_due(TimePoint now) {
    if (steps_ == 0) start_ = now;
    const TimePoint due = start_ + step_interval * steps_;
    if (now - due > pause_threshold + showing_after(due)) start_ += now - due;  // after a pause
    return start_ + step_interval * steps_++;
  }

  // Whether a frame shown at `now` reaches the display: not while the frame
  // before it is still the one being refreshed, nor before as long again as
  // showing it took (a huge screen drawn by the processor), so that showing
  // never takes more than half the time and the steps keep their pace. A
  // step not shown is shown with a later one.
  bool display_ready(TimePoint now) const {
    // A little early is on time: refresh rates are not exact.
    const Duration refresh = frame_interval_ - frame_interval_ / 8;
    return !shown_any_ || now - last_shown_ >= (refresh > cost_ ? refresh : cost_);
  }
  // A frame was shown, done at `at`, after `cost` spent showing it.
  void shown(TimePoint at, Duration cost = Duration::zero()) {
    shown_any_ = true;
    last_shown_ = at;
    cost_ = cost;
  }

 private:
  long steps_ = 0;
  TimePoint start_{};
  Duration frame_interval_ = Duration::zero();
  bool shown_any_ = false;
  TimePoint last_shown_{};
  Duration cost_ = Duration::zero();

  // How much of the last frame's showing fell after `due`, up to the pause
  // threshold: the program's own work, by which a step due then is late.
  Duration showing_after(TimePoint due) const {
    if (!shown_any_ || last_shown_ <= due) return Duration::zero();
    const TimePoint began = last_shown_ - cost_;
    const Duration showing = last_shown_ - (began > due ? began : due);
    return showing < pause_threshold ? showing : pause_threshold;
  }
};

}  // namespace platform

#endif
