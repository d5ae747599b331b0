// The keyboard queue of a platform that receives key events: oldest first,
// and read by a poll as a PC keyboard's queue is.
#ifndef DIFFRACTION_PLATFORM_COMMON_KEY_QUEUE_H
#define DIFFRACTION_PLATFORM_COMMON_KEY_QUEUE_H

#include <deque>
#include <vector>

#include "platform/common/keys.h"

namespace platform {

class KeyQueue {
 public:
  // Queues what a key press reports, a discarded key or Ctrl+Break; keys
  // that type are queued as the characters they produce; a modifier alone
  // is never queued.
  void push(const KeyTranslation& key) {
    if (key.action == KeyAction::report || key.action == KeyAction::discard ||
        key.action == KeyAction::ctrl_break)
      keys_.push_back(key);
  }
  void push_character(std::uint8_t code) {
    keys_.push_back({KeyAction::report, KeyText::character(code)});
  }

  // Takes the oldest key: its text, or the empty text for a discarded key.
  // Ctrl+Break is dropped and the poll goes on to the next key.
  KeyText poll() {
    while (!keys_.empty()) {
      const KeyTranslation key = keys_.front();
      keys_.pop_front();
      if (key.action == KeyAction::report) return key.text;
      if (key.action == KeyAction::discard) return {};
    }
    return {};
  }

  void clear() { keys_.clear(); }

  // Whether a key that a poll reports is waiting.
  bool has_reported() const {
    for (const KeyTranslation& key : keys_)
      if (key.action == KeyAction::report) return true;
    return false;
  }

  // The texts of the reported keys still waiting, oldest first.
  std::vector<KeyText> reported_texts() const {
    std::vector<KeyText> texts;
    for (const KeyTranslation& key : keys_)
      if (key.action == KeyAction::report) texts.push_back(key.text);
    return texts;
  }

 private:
  std::deque<KeyTranslation> keys_;
};

}  // namespace platform

#endif
