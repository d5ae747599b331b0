#include "platform/common/keys.h"

#include "platform/common/key_queue.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr Modifiers none{};
constexpr Modifiers shift{true, false, false, false};
constexpr Modifiers ctrl{false, true, false, false};
constexpr Modifiers alt{false, false, true, false};
constexpr Modifiers num_lock{false, false, false, true};

constexpr KeyTranslation character(std::uint8_t code) {
  return {KeyAction::report, KeyText::character(code)};
}
constexpr KeyTranslation extended(std::uint8_t scan_code) {
  return {KeyAction::report, KeyText::extended(scan_code)};
}
constexpr KeyTranslation action(KeyAction a) { return {a, {}}; }

constexpr std::uint16_t usage_of(char letter) {
  return static_cast<std::uint16_t>(hid::a + (letter - 'a'));
}

TEST(TranslateKey, PcCodesOfTheKeys) {
  struct Row {
    const char* name;
    std::uint16_t usage;
    Modifiers modifiers;
    char layout_letter;
    KeyTranslation expected;
  };
  const Row rows[] = {
      // Characters come from the layout's text input.
      {"a", usage_of('a'), none, 'a', action(KeyAction::type)},
      {"Shift+a", usage_of('a'), shift, 'a', action(KeyAction::type)},
      {"1", hid::digit_1, none, 0, action(KeyAction::type)},
      {"comma", hid::comma, none, 0, action(KeyAction::type)},
      {"keypad 5 with Num Lock", hid::keypad_5, num_lock, 0, action(KeyAction::type)},
      {"keypad +", hid::keypad_plus, none, 0, action(KeyAction::type)},
      {"Space", hid::space, none, 0, character(32)},
      {"Enter", hid::enter, none, 0, character(13)},
      {"keypad Enter", hid::keypad_enter, none, 0, character(13)},
      {"Ctrl+Enter", hid::enter, ctrl, 0, character(10)},
      {"Backspace", hid::backspace, none, 0, character(8)},
      {"Ctrl+Backspace", hid::backspace, ctrl, 0, character(127)},
      {"Tab", hid::tab, none, 0, character(9)},
      {"Shift+Tab", hid::tab, shift, 0, extended(0x0F)},
      {"ESC", hid::escape, none, 0, character(27)},
      {"Shift+ESC", hid::escape, shift, 0, character(27)},
      // Ctrl with a letter follows the layout: A on the AZERTY Q key is 1.
      {"Ctrl+A", usage_of('a'), ctrl, 'a', character(1)},
      {"Ctrl+Z", usage_of('z'), ctrl, 'z', character(26)},
      {"Ctrl+A on an AZERTY layout", usage_of('q'), ctrl, 'a', character(1)},
      {"Ctrl+C", usage_of('c'), ctrl, 'c', character(3)},
      {"Ctrl+2", hid::digit_2, ctrl, 0, extended(0x03)},
      {"Ctrl+[", hid::left_bracket, ctrl, 0, character(27)},
      // Alt with a letter: the scan code of its key.
      {"Alt+A", usage_of('a'), alt, 'a', extended(0x1E)},
      {"Alt+Q", usage_of('q'), alt, 'q', extended(0x10)},
      {"Alt+M", usage_of('m'), alt, 'm', extended(0x32)},
      {"Alt+Z", usage_of('z'), alt, 'z', extended(0x2C)},
      {"Alt+1", hid::digit_1, alt, 0, extended(0x78)},
      {"Alt+0", hid::digit_0, alt, 0, extended(0x81)},
      {"Alt+minus", hid::minus, alt, 0, extended(0x82)},
      {"Alt+equals", hid::equals, alt, 0, extended(0x83)},
      // Function keys and their Shift, Ctrl and Alt forms.
      {"F1", hid::f1, none, 0, extended(0x3B)},
      {"F10", hid::f10, none, 0, extended(0x44)},
      {"Shift+F1", hid::f1, shift, 0, extended(0x54)},
      {"Ctrl+F1", hid::f1, ctrl, 0, extended(0x5E)},
      {"Alt+F10", hid::f10, alt, 0, extended(0x71)},
      {"F11", hid::f11, none, 0, extended(0x85)},
      {"F12", hid::f12, none, 0, extended(0x86)},
      {"Shift+F11", hid::f11, shift, 0, extended(0x87)},
      {"Ctrl+F12", hid::f12, ctrl, 0, extended(0x8A)},
      {"Alt+F12", hid::f12, alt, 0, extended(0x8C)},
      // Cursor and editing keys, grey or on the keypad.
      {"Home", hid::home, none, 0, extended(0x47)},
      {"Up", hid::up, none, 0, extended(0x48)},
      {"PgUp", hid::page_up, none, 0, extended(0x49)},
      {"Left", hid::left, none, 0, extended(0x4B)},
      {"Right", hid::right, none, 0, extended(0x4D)},
      {"End", hid::end, none, 0, extended(0x4F)},
      {"Down", hid::down, none, 0, extended(0x50)},
      {"PgDn", hid::page_down, none, 0, extended(0x51)},
      {"Ins", hid::insert, none, 0, extended(0x52)},
      {"Del", hid::delete_key, none, 0, extended(0x53)},
      {"Shift+Up", hid::up, shift, 0, extended(0x48)},
      {"keypad 8 without Num Lock", static_cast<std::uint16_t>(hid::keypad_1 + 7), none, 0,
       extended(0x48)},
      {"keypad 0 without Num Lock", hid::keypad_0, none, 0, extended(0x52)},
      {"Shift+keypad 1 with Num Lock",
       hid::keypad_1,
       {true, false, false, true},
       0,
       extended(0x4F)},
      {"Ctrl+PrtSc", hid::print_screen, ctrl, 0, extended(0x72)},
      {"Ctrl+Left", hid::left, ctrl, 0, extended(0x73)},
      {"Ctrl+Right", hid::right, ctrl, 0, extended(0x74)},
      {"Ctrl+End", hid::end, ctrl, 0, extended(0x75)},
      {"Ctrl+PgDn", hid::page_down, ctrl, 0, extended(0x76)},
      {"Ctrl+Home", hid::home, ctrl, 0, extended(0x77)},
      {"Ctrl+PgUp", hid::page_up, ctrl, 0, extended(0x84)},
      {"Ctrl+keypad 4", static_cast<std::uint16_t>(hid::keypad_1 + 3), ctrl, 0, extended(0x73)},
      // Extended keys outside the list: taken out and dropped.
      {"Alt+Enter", hid::enter, alt, 0, action(KeyAction::discard)},
      {"Alt+Backspace", hid::backspace, alt, 0, action(KeyAction::discard)},
      {"Alt+Up", hid::up, alt, 0, action(KeyAction::discard)},
      {"Ctrl+Up", hid::up, ctrl, 0, action(KeyAction::discard)},
      {"Ctrl+Down", hid::down, ctrl, 0, action(KeyAction::discard)},
      {"Ctrl+Tab", hid::tab, ctrl, 0, action(KeyAction::discard)},
      {"keypad 5 without Num Lock", hid::keypad_5, none, 0, action(KeyAction::discard)},
      {"PrtSc", hid::print_screen, none, 0, action(KeyAction::discard)},
      {"F13", 104, none, 0, action(KeyAction::discard)},
      {"Ctrl+Pause is Ctrl+Break", hid::pause, ctrl, 0, action(KeyAction::ctrl_break)},
      {"Ctrl+Scroll Lock is Ctrl+Break", hid::scroll_lock, ctrl, 0, action(KeyAction::ctrl_break)},
      // Modifier and lock keys alone.
      {"left Shift", hid::left_shift, shift, 0, action(KeyAction::modifier)},
      {"right Ctrl", hid::right_ctrl, ctrl, 0, action(KeyAction::modifier)},
      {"left Alt", hid::left_alt, alt, 0, action(KeyAction::modifier)},
      {"AltGr", hid::right_alt, none, 0, action(KeyAction::modifier)},
      {"Caps Lock", hid::caps_lock, none, 0, action(KeyAction::modifier)},
      {"Num Lock", hid::num_lock, none, 0, action(KeyAction::modifier)},
      {"Scroll Lock", hid::scroll_lock, none, 0, action(KeyAction::modifier)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KeyTranslation got = translate_key(row.usage, row.modifiers, row.layout_letter);
    EXPECT_EQ(got.action, row.expected.action);
    EXPECT_TRUE(got.text == row.expected.text);
  }
}

TEST(KeyQueue, PollsAsAPcKeyboardQueue) {
  KeyQueue queue;
  EXPECT_TRUE(queue.poll().empty());
  queue.push(action(KeyAction::modifier));  // never queued
  queue.push(action(KeyAction::type));      // its characters come separately
  queue.push(action(KeyAction::discard));
  queue.push(character('x'));
  queue.push(action(KeyAction::ctrl_break));
  queue.push_character('y');
  queue.push(action(KeyAction::ctrl_break));
  // A discarded key empties its poll and leaves the next key for later.
  EXPECT_TRUE(queue.poll().empty());
  EXPECT_TRUE(queue.poll() == KeyText::character('x'));
  // Ctrl+Break is dropped and the poll goes on.
  EXPECT_TRUE(queue.poll() == KeyText::character('y'));
  EXPECT_TRUE(queue.poll().empty());
  EXPECT_TRUE(queue.poll().empty());
}

}  // namespace
}  // namespace platform
