#pragma once

// The message service's events of its first share and their argument records.

#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/signal_records.h"
#include "services/message/dto/pinned_message.h"

namespace services::message {

inline constexpr std::string_view kMessagesLoaded = "messagesLoaded";
inline constexpr std::string_view kPinnedMessagesLoaded = "pinnedMessagesLoaded";
inline constexpr std::string_view kFirstUnseenMessageLoaded = "firstUnseenMessageLoaded";

struct MessagesLoadedArgs : backend::Args {
  std::string chatId;
  std::vector<chat::MessageDto> messages;
  std::vector<chat::ReactionDto> reactions;
};

struct PinnedMessagesLoadedArgs : backend::Args {
  std::string chatId;
  std::vector<PinnedMessageDto> pinnedMessages;
  std::vector<chat::ReactionDto> reactions;
};

struct FirstUnseenMessageLoadedArgs : backend::Args {
  std::string chatId;
  std::string messageId;
};

}  // namespace services::message
