// The pace of the scan every platform keeps (pace.h): its length whatever
// the display's refresh and cost, and after a pause.
#include "platform/common/pace.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/scan_counts.h"

namespace platform {
namespace {

using std::chrono::milliseconds;
using test_support::scan_seconds;
using test_support::scan_steps;
using TimePoint = FramePacer::TimePoint;

// Runs the scan's steps against a display refreshing at `hz` (0: none) and a
// fake clock: each step costs `compute` of processor time, a poll waits for
// its step's time, and a frame goes to the display only when it is ready,
// showing it costing `present`. Returns the length of the scan and the
// number of frames shown.
struct Played {
  double seconds;
  int frames;
};
Played play(int hz, milliseconds compute, milliseconds present = milliseconds(0)) {
  FramePacer pacer;
  pacer.set_refresh_rate(hz);
  TimePoint now{};
  const TimePoint start = now;
  int frames = 0;
  bool pending = false;
  for (int step = 0; step < scan_steps; ++step) {
    now += compute;
    const TimePoint due = pacer.step_due(now);
    if (now < due) now = due;
    pending = true;
    if (pacer.display_ready(now)) {
      now += present;
      pacer.shown(now, present);
      ++frames;
      pending = false;
    }
  }
  if (pending) ++frames;  // the final wait shows what is left
  return {std::chrono::duration<double>(now - start).count(), frames};
}

TEST(FramePacer, TheScanLastsAsLongWhateverTheRefresh) {
  struct Row {
    int hz;
    int most_frames;
  };
  const Row rows[] = {
      {0, scan_steps}, {30, scan_steps / 2 + 1}, {60, scan_steps}, {144, scan_steps}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hz);
    const Played played = play(row.hz, milliseconds(0));
    EXPECT_NEAR(played.seconds, scan_seconds, 0.01);
    EXPECT_LE(played.frames, row.most_frames);
    // At 30 Hz a frame holds two steps; nothing is lost at the end.
    EXPECT_GE(played.frames, row.hz == 30 ? scan_steps / 2 : scan_steps);
  }
}

TEST(FramePacer, SlowStepsAreNotSlowedFurther) {
  // Steps that take longer than a frame to compute are shown as they come.
  const Played played = play(60, milliseconds(40));
  EXPECT_NEAR(played.seconds, scan_steps * 0.040, 0.01);
}

// A huge screen drawn by the processor, each frame costing more than a
// step (up to longer than the lateness that means a pause, as the first
// frame of a 3840 x 2160 screen does): frames are skipped, the steps keep
// their pace, the scan lasting at most one frame's showing longer.
TEST(FramePacer, SlowPresentingShowsFewerFramesNotALongerScan) {
  struct Row {
    int present_ms;
    int least_frames;
    int most_frames;
  };
  const int frames_at_300 = static_cast<int>(scan_seconds / 0.6);  // each then as long again idle
  const Row rows[] = {{40, scan_steps / 6, scan_steps / 4},
                      {300, frames_at_300, frames_at_300 + 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.present_ms);
    const Played played = play(0, milliseconds(0), milliseconds(row.present_ms));
    EXPECT_GE(played.seconds, scan_seconds - 0.01);
    EXPECT_LE(played.seconds, scan_seconds + row.present_ms / 1000.0 + 0.01);
    EXPECT_LE(played.frames, row.most_frames);
    EXPECT_GE(played.frames, row.least_frames);
  }
}

// A stopped process or a hidden tab: after the pause the steps go on at
// their pace, not all at once; a little lateness is still caught up.
TEST(FramePacer, APauseIsNotCaughtUp) {
  FramePacer pacer;
  const auto start = FramePacer::Clock::now();
  for (int step = 0; step < 100; ++step) pacer.step_due(start + step * FramePacer::step_interval);
  const auto resumed = start + 100 * FramePacer::step_interval + std::chrono::seconds(3);
  EXPECT_EQ(pacer.step_due(resumed), resumed);
  EXPECT_EQ(pacer.step_due(resumed), resumed + FramePacer::step_interval);
  const auto slightly_late = resumed + 2 * FramePacer::step_interval + milliseconds(100);
  EXPECT_EQ(pacer.step_due(slightly_late), resumed + 2 * FramePacer::step_interval);
}

// A stop that falls within a frame's showing is still a pause: only the
// lateness up to the pause threshold is taken as the showing's own.
TEST(FramePacer, AStopWhileShowingIsAPause) {
  FramePacer pacer;
  const TimePoint start = TimePoint{} + milliseconds(1000);
  EXPECT_EQ(pacer.step_due(start), start);
  const TimePoint shown = start + std::chrono::seconds(3);
  pacer.shown(shown, shown - start);
  EXPECT_EQ(pacer.step_due(shown), shown);
}

TEST(FramePacer, StepTimesAreCountedFromTheFirst) {
  FramePacer pacer;
  const TimePoint start = TimePoint{} + milliseconds(1000);
  EXPECT_EQ(pacer.step_due(start), start);
  // Late polls do not push the later steps back: times are absolute (up to
  // the lateness that means a pause).
  EXPECT_EQ(pacer.step_due(start + milliseconds(200)), start + FramePacer::step_interval);
  EXPECT_EQ(pacer.step_due(start + milliseconds(201)), start + 2 * FramePacer::step_interval);
}

}  // namespace
}  // namespace platform
