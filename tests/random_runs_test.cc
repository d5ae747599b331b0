// Thousands of whole runs on the in-memory platform with random keys at
// random polls, or random redirected input. Each must end as the table of
// keys says, and leave the complete run's screen cut where the scan stopped.
//
// Seeded: DIFFRACTION_SEED=N reruns with another seed; a failure prints the
// seed and the run's script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "display/scan.h"
#include "platform/memory/memory_platform.h"
#include "tests/expected_screen.h"

namespace {

using memory_platform::Ending;
using memory_platform::Script;
using memory_platform::ScriptedKey;
using platform::KeyAction;
using platform::KeyText;
using test_support::complete_polls;
using test_support::ring_count;

// What the run should do, worked out from the script alone.
struct Outcome {
  long polls = 0;
  std::optional<test_support::Stop> stop;  // nullopt: the complete scan
  bool waited = false;
  Ending ending = Ending::end_program;
  std::vector<KeyText> left_in_queue;
};

Outcome expected_outcome(const Script& script) {
  Outcome out;
  std::vector<ScriptedKey> keys = script.keys;
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.from_poll < b.from_poll; });
  auto stop_at = [&](long poll, bool escape) {
    out.polls = poll;
    out.stop = test_support::Stop{static_cast<int>((poll - 1) / ring_count),
                                  static_cast<int>((poll - 1) % ring_count + 1), escape};
  };
  // The key that stops the scan, as an index into `keys`.
  std::optional<std::size_t> stopping;
  if (script.redirected_input) {
    // The first poll reads the first byte; the end of the input ends the run
    // as ESC does, any other byte stops the scan.
    const std::string& input = *script.redirected_input;
    stop_at(1, input.empty() || input[0] == '\x1b');
  } else {
    // The first reported key wins, at the first poll after its press that
    // the keys before it leave free: each discarded key takes a poll of its
    // own, Ctrl+Break and modifiers none.
    long poll = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const KeyAction action = keys[i].key.action;
      if (action == KeyAction::modifier || action == KeyAction::ctrl_break) continue;
      poll = std::max(poll + 1, keys[i].from_poll);
      if (poll > complete_polls) break;  // never polled
      if (action == KeyAction::report) {
        stopping = i;
        stop_at(poll, keys[i].key.text == KeyText::character(27));
        break;
      }
    }
    if (!stopping) out.polls = complete_polls;
  }
  // Keys pressed by the end wait in the queue: by the poll that ended the
  // run on ESC, or by the start of the wait, whose ending press joins them
  // (the keys after it come after the program).
  const bool escaped = out.stop && out.stop->escape;
  const long pressed_by = escaped ? out.polls : out.polls + 1;
  std::optional<std::size_t> ending_wait;
  if (!escaped) {
    out.waited = true;
    for (std::size_t i = 0; i < keys.size() && !ending_wait; ++i)
      if (keys[i].from_poll > pressed_by) ending_wait = i;
    out.ending = ending_wait ? Ending::end_program : Ending::waiting_forever;
  }
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (i != stopping && (keys[i].from_poll <= pressed_by || i == ending_wait) &&
        keys[i].key.action == KeyAction::report)
      out.left_in_queue.push_back(keys[i].key.text);
  return out;
}

std::string describe(const Script& script) {
  std::ostringstream text;
  if (script.redirected_input) {
    text << "input bytes:";
    for (unsigned char c : *script.redirected_input) text << ' ' << int(c);
    text << "; ";
  }
  text << "keys:";
  for (const auto& key : script.keys) {
    text << " [poll " << key.from_poll << ' ';
    switch (key.key.action) {
      case KeyAction::report:
        text << "text";
        for (int i = 0; i < key.key.text.length; ++i)
          text << ' ' << int(key.key.text.bytes[static_cast<std::size_t>(i)]);
        break;
      case KeyAction::type: text << "typed"; break;
      case KeyAction::discard: text << "discarded"; break;
      case KeyAction::ctrl_break: text << "ctrl+break"; break;
      case KeyAction::modifier: text << "modifier"; break;
    }
    text << ']';
  }
  return text.str();
}

// A random poll: often early, sometimes anywhere in the scan, sometimes in
// the final wait.
long random_poll(std::mt19937_64& random) {
  switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
    case 1:
    case 2: return std::uniform_int_distribution<long>(1, 60)(random);
    case 3:
      return std::uniform_int_distribution<long>(complete_polls - 30, complete_polls + 5)(random);
    default: return std::uniform_int_distribution<long>(1, complete_polls + 5)(random);
  }
}

ScriptedKey random_key(std::mt19937_64& random) {
  const long poll = random_poll(random);
  auto byte = [&](int low, int high) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0:
    case 1:
    case 2: return memory_platform::key_at(poll, KeyText::character(byte(1, 255)));
    case 3: return memory_platform::key_at(poll, KeyText::extended(byte(1, 0x8C)));
    case 4:
    case 5: return memory_platform::escape_at(poll);
    case 6: return memory_platform::unreported_at(poll, KeyAction::discard);
    case 7: return memory_platform::unreported_at(poll, KeyAction::ctrl_break);
    default: return memory_platform::unreported_at(poll, KeyAction::modifier);
  }
}

Script random_script(std::mt19937_64& random) {
  Script script;
  const int count = std::uniform_int_distribution<int>(0, 5)(random);
  for (int i = 0; i < count; ++i) script.keys.push_back(random_key(random));
  if (std::uniform_int_distribution<int>(0, 4)(random) == 0) {
    std::string input;
    const int length = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < length; ++i)
      input += static_cast<char>(std::uniform_int_distribution<int>(0, 9)(random) < 3
                                     ? 27
                                     : std::uniform_int_distribution<int>(0, 255)(random));
    script.redirected_input = input;
  }
  return script;
}

std::uint64_t base_seed() {
  const char* text = std::getenv("DIFFRACTION_SEED");
  return text ? std::strtoull(text, nullptr, 10) : 20261222;
}

class RandomRuns : public testing::TestWithParam<int> {};

TEST_P(RandomRuns, EndAsTheKeysSayWithTheScreenCutAtTheStop) {
  constexpr int runs_per_shard = 250;
  const std::uint64_t seed = base_seed() + static_cast<std::uint64_t>(GetParam());
  std::mt19937_64 random(seed);
  for (int run = 0; run < runs_per_shard; ++run) {
    const Script script = random_script(random);
    SCOPED_TRACE(testing::Message()
                 << "seed " << seed << " (DIFFRACTION_SEED=" << base_seed() << ", shard "
                 << GetParam() << "), run " << run << ": " << describe(script));
    const Outcome expected = expected_outcome(script);
    const auto result = memory_platform::run(script, display::run_program);
    ASSERT_EQ(result.polls, expected.polls);
    ASSERT_EQ(result.waited, expected.waited);
    ASSERT_EQ(result.ending, expected.ending);
    ASSERT_EQ(result.exit_status, expected.ending == Ending::end_program ? 0 : -1);
    ASSERT_EQ(result.left_in_queue, expected.left_in_queue);
    ASSERT_TRUE(result.screen == test_support::expected_screen(expected.stop));
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomRuns, testing::Range(0, 8));

}  // namespace
