#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "messaging/messenger_store.h"

// The activity center's notifications on the profile's store, for the methods that change them
// along with messages.
namespace standin::notifications {

// Marks read the chat's unread mention and reply notifications (of the messages `ids` names, or
// all without a list); answers them, as they now stand.
Json markChatRead(messenger::Session& session, std::string_view chatId,
                  const std::vector<std::string>* ids);

}  // namespace standin::notifications
