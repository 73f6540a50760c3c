#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "services/chat/dto/chat.h"

namespace services::chat {

// The load task's reply: {"chats": the backend's result, "error": the task's failure text, or
// the backend's error object, which fails nothing}. Read straight from its text, on the task's
// worker as a rule; the chats as the backend's records, a chat that cannot be read left out.
struct ActiveChatsReply {
  bool hasChats = false;
  bool chatsOfAnotherKind = false;
  std::vector<ChatDto> chats;
  std::string error;
};

ActiveChatsReply readActiveChatsReply(std::string_view text);

}  // namespace services::chat
