#include "platform/common/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// Each code point the decoder takes from the text, in order.
std::vector<char32_t> decode(std::string_view text) {
  std::vector<char32_t> codes;
  while (!text.empty()) codes.push_back(next_code_point(text));
  return codes;
}

TEST(Utf8, SequencesOfEveryLengthAndMalformedBytes) {
  struct Row {
    const char* name;
    std::string_view text;
    std::vector<char32_t> codes;
  };
  const Row rows[] = {
      {"ASCII", "A~", {U'A', U'~'}},
      {"2 bytes", "\xC3\xA9", {U'\u00E9'}},
      {"3 bytes", "\xE2\x82\xAC", {U'\u20AC'}},
      {"4 bytes", "\xF0\x9F\x98\x80", {U'\U0001F600'}},
      {"mixed",
       "a\xC3\xA0\xE2\x82\xAC"
       "b",
       {U'a', U'\u00E0', U'\u20AC', U'b'}},
      // A byte that cannot start a sequence comes out as itself: Latin-1.
      {"Latin-1 e acute", "\xE9t\xE9", {0xE9, U't', 0xE9}},
      {"stray continuation byte",
       "\x80"
       "a",
       {0x80, U'a'}},
      {"lead byte without its continuation",
       "\xC3"
       "a",
       {0xC3, U'a'}},
      {"3-byte sequence cut short", "\xE2\x82", {0xE2, 0x82}},
      {"4-byte sequence cut short", "\xF0\x9F\x98", {0xF0, 0x9F, 0x98}},
      {"5-byte lead", "\xF8\x88", {0xF8, 0x88}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(decode(row.text), row.codes);
  }
}

// What the program echoes of an argument: never a control character or a
// byte that is not UTF-8, never more than a line.
TEST(Utf8, QuotedForTerminal) {
  struct Row {
    const char* name;
    std::string_view text;
    std::string quoted;
  };
  const Row rows[] = {
      {"plain", "--bogus", "--bogus"},
      {"French", "d\xC3\xA9j\xC3\xA0", "d\xC3\xA9j\xC3\xA0"},
      {"escape sequences", "\x1B]0;PWNED\x07\x1B[2J", "\\x1B]0;PWNED\\x07\\x1B[2J"},
      {"newline and delete", "a\nb\x7F", "a\\x0Ab\\x7F"},
      {"a C1 control in UTF-8",
       "\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},
      {"not UTF-8", "\xE9t\xE9", "\\xE9t\\xE9"},
      {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"a backslash", "a\\x41", "a\\\\x41"},
      {"cut", std::string_view("abcdefghij"), "abcdefghij"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(quoted_for_terminal(row.text), row.quoted);
  }
  EXPECT_EQ(quoted_for_terminal("abcdef", 3), "abc\u2026");
  EXPECT_EQ(quoted_for_terminal(std::string(100000, 'x')).size(), 60 + 3);
  EXPECT_EQ(quoted_for_terminal("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9\u2026");
}

}  // namespace
}  // namespace platform
