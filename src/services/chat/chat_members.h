#pragma once

#include <vector>

#include "global/shared_types.h"
#include "services/chat/dto/chat.h"

namespace services::chat {

// The visual identities of a chat's members, in order, for the screens' member
// lists; `joined` and `role` are dropped.
std::vector<global::KeyIdentity> copyChatMembers(const std::vector<ChatMember>& members);

}  // namespace services::chat
