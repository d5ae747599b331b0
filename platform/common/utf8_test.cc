#include "platform/common/utf8.h"

#include <gtest/gtest.h>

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
      {"mixed", "a\xC3\xA0\xE2\x82\xAC" "b", {U'a', U'\u00E0', U'\u20AC', U'b'}},
      // A byte that cannot start a sequence comes out as itself: Latin-1.
      {"Latin-1 e acute", "\xE9t\xE9", {0xE9, U't', 0xE9}},
      {"stray continuation byte", "\x80" "a", {0x80, U'a'}},
      {"lead byte without its continuation", "\xC3" "a", {0xC3, U'a'}},
      {"3-byte sequence cut short", "\xE2\x82", {0xE2, 0x82}},
      {"4-byte sequence cut short", "\xF0\x9F\x98", {0xF0, 0x9F, 0x98}},
      {"5-byte lead", "\xF8\x88", {0xF8, 0x88}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(decode(row.text), row.codes);
  }
}

}  // namespace
}  // namespace platform
