// The rules every platform shares for showing the scan and reading the
// final wait's keys: the pace, the fit of the picture, the end of the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/common/final_wait.h"
#include "platform/common/pace.h"
#include "platform/common/scaling.h"

namespace platform {
namespace {

using std::chrono::milliseconds;
using TimePoint = FramePacer::TimePoint;

// A complete scan's steps: one per ring of column 0, then one per column.
constexpr int scan_steps = 25 + 320;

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

TEST(FramePacer, TheScanLastsAbout5Point8SecondsWhateverTheRefresh) {
  struct Row {
    int hz;
    int most_frames;
  };
  const Row rows[] = {{0, scan_steps}, {30, scan_steps / 2 + 1}, {60, scan_steps},
                      {144, scan_steps}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hz);
    const Played played = play(row.hz, milliseconds(0));
    EXPECT_NEAR(played.seconds, (scan_steps - 1) / 60.0, 0.01);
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
// step: frames are skipped, the steps keep their pace.
TEST(FramePacer, SlowPresentingShowsFewerFramesNotALongerScan) {
  const Played played = play(0, milliseconds(0), milliseconds(40));
  EXPECT_NEAR(played.seconds, (scan_steps - 1) / 60.0, 0.1);
  EXPECT_LE(played.frames, scan_steps / 4);
  EXPECT_GE(played.frames, scan_steps / 6);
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

TEST(FramePacer, StepTimesAreCountedFromTheFirst) {
  FramePacer pacer;
  const TimePoint start = TimePoint{} + milliseconds(1000);
  EXPECT_EQ(pacer.step_due(start), start);
  // Late polls do not push the later steps back: times are absolute (up to
  // the lateness that means a pause).
  EXPECT_EQ(pacer.step_due(start + milliseconds(200)), start + FramePacer::step_interval);
  EXPECT_EQ(pacer.step_due(start + milliseconds(201)), start + 2 * FramePacer::step_interval);
}

TEST(FitPicture, LargestFourThirdsAreaSharpBetweenWholeScales) {
  struct Row {
    int width, height;
    PictureFit fit;
  };
  const Row rows[] = {
      {640, 480, {0, 0, 640, 480, 1, false}},
      {1280, 960, {0, 0, 1280, 960, 2, false}},
      {1280, 1024, {0, 32, 1280, 960, 2, false}},
      {1920, 1080, {240, 0, 1440, 1080, 3, true}},  // 2.25: up 3, then down
      // r between 1 and 2: k >= r / (r - 1), so that centres stay exact.
      {1280, 800, {107, 0, 1066, 800, 3, true}},    // r = 1.67
      {1278, 958, {0, 0, 1277, 958, 3, true}},      // r = 1.995
      {1080, 1920, {0, 555, 1080, 810, 3, true}},   // r = 1.69, a phone at dpr 3
      {700, 525, {0, 0, 700, 525, 8, true}},        // r = 1.09: at most 8
      {3840, 2160, {480, 0, 2880, 2160, 5, true}},
      {360, 640, {0, 185, 360, 270, 1, true}},  // below 640: down, smoothly
      {0, 480, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
    const PictureFit fit = fit_picture(row.width, row.height);
    EXPECT_EQ(fit.x, row.fit.x);
    EXPECT_EQ(fit.y, row.fit.y);
    EXPECT_EQ(fit.width, row.fit.width);
    EXPECT_EQ(fit.height, row.fit.height);
    EXPECT_EQ(fit.whole_scale, row.fit.whole_scale);
    EXPECT_EQ(fit.linear, row.fit.linear);
  }
}

// The window's first size: the largest exact one in the room the frame
// leaves, a whole multiple where that is nearly as large.
TEST(WindowSize, TheLargestExactSizeOrAWholeMultiple) {
  struct Row {
    const char* screen;
    int width, height, panes;
    WindowSize size;
  };
  const Row rows[] = {
      {"1280 x 800 laptop", 1278, 775, 1, {1033, 775}},
      {"1920 x 1080 projector", 1918, 1055, 1, {1280, 960}},
      {"1024 x 768", 1022, 743, 1, {990, 743}},
      {"800 x 600", 798, 575, 1, {766, 575}},
      {"too close to 640 to stay exact", 700, 525, 1, {640, 480}},
      {"smaller than the picture", 600, 400, 1, {640, 480}},
      {"with the chain, 1280 x 1024", 1278, 1000, 2, {1280, 480}},
      {"with the chain, 2560 x 1440", 2558, 1400, 2, {2558, 959}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.screen);
    const WindowSize size = window_size(row.width, row.height, row.panes);
    EXPECT_EQ(size.width, row.size.width);
    EXPECT_EQ(size.height, row.size.height);
    const PictureFit fit = row.panes == 2 ? fit_panes(size.width, size.height).picture
                                          : fit_picture(size.width, size.height);
    EXPECT_TRUE(exact_at_centres(fit));
  }
}

TEST(FinalWait, WhichKeyEventsEndTheWait) {
  struct Event {
    enum { press, repeat, press_with_super, release, focus_moved } kind;
    std::uint16_t usage;
  };
  struct Row {
    const char* name;
    std::vector<Event> events;
    int ending;  // index of the event that ends the wait, -1 for none
  };
  using E = Event;
  constexpr std::uint16_t key_d = hid::a + 3, key_x = hid::a + 23;
  const Row rows[] = {
      {"a letter", {{E::press, hid::a}}, 0},
      {"ESC", {{E::press, hid::escape}}, 0},
      {"Caps Lock alone", {{E::press, hid::caps_lock}}, 0},
      {"a Shift tap", {{E::press, hid::left_shift}, {E::release, hid::left_shift}}, 1},
      {"an AltGr tap", {{E::press, hid::right_alt}, {E::release, hid::right_alt}}, 1},
      {"Shift+A ends at A", {{E::press, hid::left_shift}, {E::press, hid::a},
                             {E::release, hid::a}, {E::release, hid::left_shift}}, 1},
      {"Alt+Tab taken by the desktop",
       {{E::press, hid::left_alt}, {E::focus_moved, 0}, {E::release, hid::left_alt}}, -1},
      {"Ctrl and Shift together", {{E::press, hid::left_ctrl}, {E::press, hid::left_shift},
                                   {E::release, hid::left_shift}, {E::release, hid::left_ctrl}},
       2},
      {"a release of a key held before the wait", {{E::release, hid::left_shift}}, -1},
      {"the Super key", {{E::press, hid::left_gui}, {E::release, hid::left_gui}}, -1},
      {"Super+D", {{E::press, hid::left_gui}, {E::press_with_super, key_d}}, -1},
      {"auto-repeat of a held key", {{E::repeat, key_x}, {E::repeat, key_x}}, -1},
      {"repeat, then a new press", {{E::repeat, key_x}, {E::release, key_x},
                                    {E::press, key_x}}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FinalWait wait;
    int ended = -1;
    for (int i = 0; i < static_cast<int>(row.events.size()) && ended < 0; ++i) {
      const Event& e = row.events[static_cast<std::size_t>(i)];
      bool ends = false;
      switch (e.kind) {
        case E::press: ends = wait.press(e.usage, false, false); break;
        case E::repeat: ends = wait.press(e.usage, true, false); break;
        case E::press_with_super: ends = wait.press(e.usage, false, true); break;
        case E::release: ends = wait.release(e.usage); break;
        case E::focus_moved: wait.cancel_tap(); break;
      }
      if (ends) ended = i;
    }
    EXPECT_EQ(ended, row.ending);
  }
}

}  // namespace
}  // namespace platform
