#include "display/scan.h"

#include <gtest/gtest.h>

#include "display/plot.h"
#include "platform/memory/memory_platform.h"
#include "platform/platform.h"
#include "tests/expected_screen.h"

namespace display {
namespace {

using memory_platform::character_at;
using memory_platform::Ending;
using memory_platform::escape_at;
using memory_platform::run;
using memory_platform::Script;
using memory_platform::ScriptedKey;
using memory_platform::unreported_at;
using platform::KeyAction;
using platform::KeyText;
using test_support::expected_screen;
using test_support::Stop;

using test_support::complete_polls;  // 8,025
using test_support::ring_count;      // 25
// Poll after ring `ring` (1-25) of `column`.
long poll_of(int column, int ring) { return long{ring_count} * column + ring; }

memory_platform::RunResult run_with(Script script) { return run(script, run_program); }

TEST(Scan, CompleteScanShowsTheMessageAndWaits) {
  // A modifier pressed during the wait ends it.
  const auto result =
      run_with({{unreported_at(complete_polls + 2, KeyAction::modifier)}, {}, true});
  EXPECT_EQ(result.polls, complete_polls);
  EXPECT_EQ(result.plotted_points, (centre_x + 1) * (943L + 4));
  EXPECT_TRUE(result.waited);
  EXPECT_EQ(result.ending, Ending::end_program);
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_TRUE(result.screen == test_support::complete_screen());
  EXPECT_TRUE(result.left_in_queue.empty());
}

TEST(Scan, WithoutANewPressTheWaitNeverEnds) {
  const auto result = run_with({});
  EXPECT_EQ(result.ending, Ending::waiting_forever);
  EXPECT_TRUE(result.screen == test_support::complete_screen());
}

TEST(Scan, MessageCells) {
  const auto& screen = test_support::complete_screen();
  bool any_message_pixel = false;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) {
      const bool inside = x < 280 && y < 16;
      if (screen.at(x, y) == message_colour) {
        EXPECT_TRUE(inside) << x << "," << y;
        any_message_pixel = true;
      } else if (inside) {
        EXPECT_EQ(screen.at(x, y), background_colour) << x << "," << y;
      }
    }
  EXPECT_TRUE(any_message_pixel);
}

TEST(Scan, KeysStopTheScanWhereTheyArePolled) {
  const KeyText a = KeyText::character('a');
  const KeyText upper_a = KeyText::character('A');
  const KeyText enter = KeyText::character(13);
  const KeyText space = KeyText::character(' ');
  const KeyText f1 = KeyText::extended(0x3B);
  const KeyText up = KeyText::extended(0x48);
  const KeyText ctrl_c = KeyText::character(3);
  struct Row {
    const char* name;
    std::vector<ScriptedKey> keys;
    Stop stop;
  };
  const Row rows[] = {
      {"a before the scan", {memory_platform::key_at(1, a)}, {0, 1}},
      {"A before the scan", {memory_platform::key_at(1, upper_a)}, {0, 1}},
      {"Enter at column 0 ring 25", {memory_platform::key_at(poll_of(0, 25), enter)}, {0, 25}},
      {"Space at column 1 ring 1", {memory_platform::key_at(poll_of(1, 1), space)}, {1, 1}},
      {"F1 at column 10 ring 7", {memory_platform::key_at(poll_of(10, 7), f1)}, {10, 7}},
      {"Up at column 200 ring 13", {memory_platform::key_at(poll_of(200, 13), up)}, {200, 13}},
      {"Ctrl+C is an ordinary key", {memory_platform::key_at(poll_of(5, 2), ctrl_c)}, {5, 2}},
      {"at the last poll", {memory_platform::key_at(complete_polls, a)}, {320, 25}},
      {"discarded key, then a at the next poll",
       {unreported_at(40, KeyAction::discard), character_at(40, 'a')},
       {1, 16}},
      {"Ctrl+Break lets the poll go on to a",
       {unreported_at(40, KeyAction::ctrl_break), character_at(40, 'a')},
       {1, 15}},
      {"modifier alone, then a",
       {unreported_at(40, KeyAction::modifier), character_at(90, 'z')},
       {3, 15}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto keys = row.keys;
    keys.push_back(unreported_at(complete_polls + 10, KeyAction::modifier));  // ends the wait
    const auto result = run_with({keys, {}, true});
    EXPECT_EQ(result.polls, poll_of(row.stop.column, row.stop.ring));
    EXPECT_TRUE(result.waited);
    EXPECT_EQ(result.ending, Ending::end_program);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.screen == expected_screen(row.stop));
    EXPECT_TRUE(result.left_in_queue.empty());
  }
}

TEST(Scan, EscapeEndsTheRunAtOnce) {
  struct Row {
    const char* name;
    std::vector<ScriptedKey> keys;
    Stop stop;
  };
  const Row rows[] = {
      {"before the scan", {escape_at(1)}, {0, 1, true}},
      {"column 0 ring 12", {escape_at(poll_of(0, 12))}, {0, 12, true}},
      {"column 77 ring 25", {escape_at(poll_of(77, 25))}, {77, 25, true}},
      {"after a discarded key", {unreported_at(3, KeyAction::discard), escape_at(3)}, {0, 4, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto result = run_with({row.keys, {}, true});
    EXPECT_EQ(result.polls, poll_of(row.stop.column, row.stop.ring));
    EXPECT_FALSE(result.waited);
    EXPECT_EQ(result.ending, Ending::end_program);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.screen == expected_screen(row.stop));
  }
}

TEST(Scan, EscapeBeforeTheScanLeavesAxesAndTheCentreMark) {
  const auto result = run_with({{escape_at(1)}, {}, true});
  EXPECT_EQ(result.plotted_points, 1);
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) {
      const int expected = x == 320 && y == 240     ? sample_colour
                           : (y == 240 || y == 470) ? axis_colour
                                                    : background_colour;
      ASSERT_EQ(result.screen.at(x, y), expected) << x << "," << y;
    }
}

TEST(Scan, TheWaitNeedsANewPress) {
  struct Row {
    const char* name;
    std::vector<ScriptedKey> keys;
    Ending ending;
    std::vector<KeyText> left;
  };
  const ScriptedKey a_first = character_at(50, 'a');
  const ScriptedKey esc_behind = escape_at(50);
  const ScriptedKey late = character_at(complete_polls + 1, 'q');
  const ScriptedKey in_wait = character_at(complete_polls + 2, 'x');
  const Row rows[] = {
      // The poll takes the a; the ESC stays queued and ends neither the run
      // nor the wait.
      {"a then ESC in one ring",
       {a_first, esc_behind},
       Ending::waiting_forever,
       {esc_behind.key.text}},
      {"a then ESC, then Shift",
       {a_first, esc_behind, unreported_at(52, KeyAction::modifier)},
       Ending::end_program,
       {esc_behind.key.text}},
      // A key after the last poll is never polled and does not end the wait.
      {"key after the last poll", {late}, Ending::waiting_forever, {late.key.text}},
      {"key after the last poll, then another",
       {late, in_wait},
       Ending::end_program,
       {late.key.text, in_wait.key.text}},
      {"Ctrl+Break ends the wait and leaves nothing",
       {unreported_at(complete_polls + 2, KeyAction::ctrl_break)},
       Ending::end_program,
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto result = run_with({row.keys, {}, true});
    EXPECT_TRUE(result.waited);
    EXPECT_EQ(result.ending, row.ending);
    EXPECT_EQ(result.left_in_queue, row.left);
  }
}

TEST(Scan, RedirectedInput) {
  struct Row {
    const char* name;
    std::string input;
    bool waited;
    std::optional<Stop> stop;
  };
  const Row rows[] = {
      {"ESC byte", "\x1b", false, Stop{0, 1, true}},
      {"another byte stops after column 0", "a", true, Stop{0, 1}},
      {"only the first byte is read", "b\x1b", true, Stop{0, 1}},
      // The end of the input ends the run at the first poll; what is on the
      // screen then is the same as on ESC.
      {"empty input", "", false, Stop{0, 1, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Script script{{unreported_at(3, KeyAction::modifier)}, row.input, true};
    const auto result = run_with(script);
    EXPECT_EQ(result.polls, 1);
    EXPECT_EQ(result.waited, row.waited);
    EXPECT_EQ(result.ending, Ending::end_program);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_TRUE(result.screen == expected_screen(row.stop));
  }
}

TEST(Scan, NoGraphicsModeIsError5BeforeAnythingIsDrawn) {
  const auto result = run_with({{}, {}, false});
  EXPECT_EQ(result.ending, Ending::fatal_error);
  EXPECT_EQ(result.exit_status, 5);
  EXPECT_EQ(result.polls, 0);
  EXPECT_EQ(result.plotted_points, 0);
  EXPECT_NE(result.report.find("Appel de fonction interdit"), std::string::npos);
}

TEST(CheckKeyboard, StoresTheKeyUpperCased) {
  struct Row {
    KeyText polled, stored;
    model::RingVerdict verdict;
  };
  const Row rows[] = {
      {{}, {}, model::RingVerdict::go_on},
      {KeyText::character('a'), KeyText::character('A'), model::RingVerdict::stop},
      {KeyText::character('z'), KeyText::character('Z'), model::RingVerdict::stop},
      {KeyText::character('`'), KeyText::character('`'), model::RingVerdict::stop},
      {KeyText::character('{'), KeyText::character('{'), model::RingVerdict::stop},
      {KeyText::character(0xE9), KeyText::character(0xE9), model::RingVerdict::stop},  // é
      // Both bytes of an extended key: Ctrl+F4 is 0, 61h.
      {KeyText::extended(0x61), KeyText::extended(0x41), model::RingVerdict::stop},
  };
  for (const Row& row : rows) {
    KeyText key_text = KeyText::character('x');  // replaced by every poll
    model::RingVerdict verdict{};
    Script script;
    if (!row.polled.empty()) script.keys.push_back(memory_platform::key_at(1, row.polled));
    run(script, [&] {
      verdict = check_keyboard(key_text);
      platform::end_program();
    });
    EXPECT_TRUE(key_text == row.stored);
    EXPECT_EQ(verdict, row.verdict);
  }
}

}  // namespace
}  // namespace display
