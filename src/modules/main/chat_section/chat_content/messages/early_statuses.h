#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace modules::main::chat_section::chat_content::messages {

// Delivery states reported for messages the list does not hold yet: the backend may report a
// message sent or delivered before the send's answer brings the message in. Held per chat until
// the message arrives; bounded, the oldest forgotten first. UI thread only.
class EarlyStatuses {
 public:
  static constexpr std::size_t kLimit = 64;

  // A later "sent" or "expired" does not take "delivered" back, as on a row.
  void hold(std::string_view messageId, std::string_view status);
  // The status held for the message, no longer held; empty when none is.
  std::string take(std::string_view messageId);
  void clear() { held_.clear(); }
  bool empty() const { return held_.empty(); }
  std::size_t size() const { return held_.size(); }

 private:
  std::deque<std::pair<std::string, std::string>> held_;  // (message id, status), oldest first
};

}  // namespace modules::main::chat_section::chat_content::messages
