/*
 * Keeps a short queue of message ids with their statuses, one entry per id: `hold` adds or updates
 * an entry, and `take` hands it out once and removes it.
 */
#include "modules/main/chat_section/chat_content/messages/early_statuses.h"

#include <algorithm>

namespace modules::main::chat_section::chat_content::messages {

namespace {

constexpr std::string_view kDelivered = "delivered";

template <class Held>
auto findHeld(Held& held, std::string_view messageId) {
  return std::find_if(held.begin(), held.end(),
                      [&](const auto& entry) { return entry.first == messageId; });
}

}  // namespace

void EarlyStatuses::hold(std::string_view messageId, std::string_view status) {
  if (messageId.empty()) return;
  if (const auto found = findHeld(held_, messageId); found != held_.end()) {
    // Updated in place, the entry keeps its age in the queue. Sent, delivered, expired in that
    // order leaves "delivered".
    if (found->second != kDelivered) found->second = std::string(status);
    return;
  }
  // A 65th id pushes out the oldest one; an update of a held id returns above and pushes out
  // nothing.
  if (held_.size() == kLimit) held_.pop_front();
  held_.emplace_back(std::string(messageId), std::string(status));
}

std::string EarlyStatuses::take(std::string_view messageId) {
  const auto found = findHeld(held_, messageId);
  if (found == held_.end()) return {};
  std::string status = std::move(found->second);
  held_.erase(found);
  return status;
}

}  // namespace modules::main::chat_section::chat_content::messages
