#pragma once

// The results of the page tasks as the service's slots read them: straight from the result
// text into the records, in one pass (a page of messages is the largest text the UI thread
// reads).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/chat/dto/message.h"
#include "services/chat/dto/signal_records.h"
#include "services/message/dto/pinned_message.h"

namespace services::message {

// {"chatId", "messages", "messagesCursor", "reactions"} or {"chatId", "error"}.
struct MessagesPageResult {
  std::string chatId;                         // empty unless a text
  std::string error;                          // empty unless a text
  std::vector<chat::MessageDto> messages;     // none unless an array
  std::optional<std::string> messagesCursor;  // only a text counts
  std::vector<chat::ReactionDto> reactions;   // none unless an array
};

// {"chatId", "pinnedMessages", "pinnedMessagesCursor", "reactions"} or {"chatId", "error"}.
struct PinnedMessagesPageResult {
  std::string chatId;
  std::string error;
  std::vector<PinnedMessageDto> pinnedMessages;
  std::optional<std::string> pinnedMessagesCursor;
  std::vector<chat::ReactionDto> reactions;
};

// Both fail with `notAnObject` for a text whose value is not an object, and with the reader's
// failure for a text that is not JSON; `partial` then holds what was read before it (the chat
// id comes first in the tasks' texts). An element of a list that its reader refuses is left
// out with an ERROR: the page keeps the others and its cursor.
void readMessagesPage(std::string_view text, MessagesPageResult& partial);
void readPinnedMessagesPage(std::string_view text, PinnedMessagesPageResult& partial);

}  // namespace services::message
