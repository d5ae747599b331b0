// Which key events end the final wait, on every platform (final_wait.h).
#include "platform/common/final_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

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
      {"Shift+A ends at A",
       {{E::press, hid::left_shift},
        {E::press, hid::a},
        {E::release, hid::a},
        {E::release, hid::left_shift}},
       1},
      {"Alt+Tab taken by the desktop",
       {{E::press, hid::left_alt}, {E::focus_moved, 0}, {E::release, hid::left_alt}},
       -1},
      {"Ctrl and Shift together",
       {{E::press, hid::left_ctrl},
        {E::press, hid::left_shift},
        {E::release, hid::left_shift},
        {E::release, hid::left_ctrl}},
       2},
      {"a release of a key held before the wait", {{E::release, hid::left_shift}}, -1},
      {"Shift tapped while a key held before is let go",
       {{E::press, hid::left_shift}, {E::release, key_x}, {E::release, hid::left_shift}},
       -1},
      {"Alt+Enter whose Enter press was lost",
       {{E::press, hid::left_alt}, {E::release, hid::enter}, {E::release, hid::left_alt}},
       -1},
      {"a Shift tap after an unpaired release",
       {{E::release, hid::enter}, {E::press, hid::left_shift}, {E::release, hid::left_shift}},
       2},
      {"the Super key", {{E::press, hid::left_gui}, {E::release, hid::left_gui}}, -1},
      {"Super+D", {{E::press, hid::left_gui}, {E::press_with_super, key_d}}, -1},
      {"auto-repeat of a held key", {{E::repeat, key_x}, {E::repeat, key_x}}, -1},
      {"repeat, then a new press", {{E::repeat, key_x}, {E::release, key_x}, {E::press, key_x}}, 2},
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

TEST(TapReflex, ATapTooSoonAfterTheScansDoesNotEndTheWait) {
  using std::chrono::milliseconds;
  const TapReflex::Clock::time_point start{};
  struct Row {
    const char* name;
    std::vector<int> scan_taps;  // milliseconds from the start
    int wait_tap;
    bool ends;
  };
  const Row rows[] = {
      {"no tap in the scan (a key or its end stopped it)", {}, 0, true},
      {"a double tap 150 ms apart", {0}, 150, false},
      {"just under the reflex", {0}, 499, false},
      {"at the reflex", {0}, 500, true},
      {"a second later", {0}, 1000, true},
      {"from the scan's last tap", {0, 900}, 1200, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TapReflex taps;
    for (const int at : row.scan_taps) taps.scanning(start + milliseconds(at));
    EXPECT_EQ(taps.ends_wait(start + milliseconds(row.wait_tap)), row.ends);
  }
}

}  // namespace
}  // namespace platform
