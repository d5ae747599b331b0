// Thousands of whole runs on the in-memory platform with random keys at
// random polls, or random redirected input. Each must end as the table of
// keys says, and leave the complete run's screen cut where the scan stopped.
//
// Seeded: DIFFRACTION_SEED=N reruns with another seed; a failure prints the
// seed and the run's script.
#include <gtest/gtest.h>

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
using memory_platform::KeyKind;
using memory_platform::Script;
using memory_platform::ScriptedKey;
using platform::KeyText;

constexpr long complete_polls = 321 * 25;

// What the run should do, worked out from the script alone: which poll saw
// which key, without the scan driver.
struct Outcome {
  long polls = 0;
  std::optional<testing_support::Stop> stop;  // nullopt: the complete scan
  bool waited = false;
  Ending ending = Ending::end_program;
  std::vector<ScriptedKey> left_in_queue;
};

Outcome expected_outcome(const Script& script) {
  Outcome out;
  std::vector<ScriptedKey> keys = script.keys;
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.from_poll < b.from_poll; });
  std::vector<bool> taken(keys.size(), false);
  auto stop_at = [&](long poll, bool escape) {
    out.polls = poll;
    out.stop = testing_support::Stop{static_cast<int>((poll - 1) / 25),
                                     static_cast<int>((poll - 1) % 25 + 1), escape};
  };
  bool ended = false;
  for (long poll = 1; poll <= complete_polls && !ended; ++poll) {
    if (script.redirected_input) {
      const std::string& input = *script.redirected_input;
      const auto index = static_cast<std::size_t>(poll - 1);
      // The end of the input ends the run as ESC does.
      stop_at(poll, index == input.size() || input[index] == '\x1b');
      ended = true;
      break;
    }
    KeyText seen;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (taken[i] || keys[i].kind == KeyKind::modifier) continue;
      if (keys[i].from_poll > poll) break;
      taken[i] = true;
      if (keys[i].kind == KeyKind::ctrl_break) continue;
      if (keys[i].kind == KeyKind::reported) seen = keys[i].text;
      break;
    }
    if (!seen.empty()) {
      stop_at(poll, seen == KeyText::character(27));
      ended = true;
    }
  }
  if (!ended) out.polls = complete_polls;
  const bool escaped = out.stop && out.stop->escape;
  long pressed_by = out.polls;
  if (!escaped) {
    out.waited = true;
    pressed_by = out.polls + 1;
    out.ending = Ending::waiting_forever;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i].from_poll > pressed_by) {
        out.ending = Ending::end_program;
        pressed_by = keys[i].from_poll;
        // Later keys, even for the same poll, come after the program.
        for (std::size_t j = i + 1; j < keys.size(); ++j) taken[j] = true;
        if (keys[i].kind != KeyKind::reported) taken[i] = true;
        break;
      }
  }
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (!taken[i] && keys[i].kind == KeyKind::reported && keys[i].from_poll <= pressed_by)
      out.left_in_queue.push_back(keys[i]);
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
    switch (key.kind) {
      case KeyKind::reported:
        text << "text";
        for (int i = 0; i < key.text.length; ++i) text << ' ' << int(key.text.bytes[static_cast<std::size_t>(i)]);
        break;
      case KeyKind::discarded: text << "discarded"; break;
      case KeyKind::ctrl_break: text << "ctrl+break"; break;
      case KeyKind::modifier: text << "modifier"; break;
    }
    text << ']';
  }
  return text.str();
}

// A random poll: often early, sometimes anywhere in the scan, sometimes in
// the final wait.
long random_poll(std::mt19937_64& random) {
  switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0: case 1: case 2: return std::uniform_int_distribution<long>(1, 60)(random);
    case 3: return std::uniform_int_distribution<long>(complete_polls - 30, complete_polls + 5)(random);
    default: return std::uniform_int_distribution<long>(1, complete_polls + 5)(random);
  }
}

ScriptedKey random_key(std::mt19937_64& random) {
  const long poll = random_poll(random);
  auto byte = [&](int low, int high) {
    return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(low, high)(random));
  };
  switch (std::uniform_int_distribution<int>(0, 9)(random)) {
    case 0: case 1: case 2: return memory_platform::key_at(poll, KeyText::character(byte(1, 255)));
    case 3: return memory_platform::key_at(poll, KeyText::extended(byte(1, 0x8C)));
    case 4: case 5: return memory_platform::escape_at(poll);
    case 6: return memory_platform::unreported_at(poll, KeyKind::discarded);
    case 7: return memory_platform::unreported_at(poll, KeyKind::ctrl_break);
    default: return memory_platform::unreported_at(poll, KeyKind::modifier);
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
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (DIFFRACTION_SEED=" << base_seed()
                                    << ", shard " << GetParam() << "), run " << run << ": "
                                    << describe(script));
    const Outcome expected = expected_outcome(script);
    const auto result = memory_platform::run(script, display::run_program);
    ASSERT_EQ(result.polls, expected.polls);
    ASSERT_EQ(result.waited, expected.waited);
    ASSERT_EQ(result.ending, expected.ending);
    ASSERT_EQ(result.exit_status, expected.ending == Ending::end_program ? 0 : -1);
    ASSERT_EQ(result.left_in_queue, expected.left_in_queue);
    ASSERT_TRUE(result.screen == testing_support::expected_screen(expected.stop));
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomRuns, testing::Range(0, 8));

}  // namespace
