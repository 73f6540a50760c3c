#pragma once

#include <string_view>

#include "messenger_store.h"

// The activity center's notifications on the profile's store, for the methods that change them
// along with messages.
namespace standin::notifications {

// Marks the chat's unread notifications read; answers them, as they now stand.
Json markChatRead(messenger::Session& session, std::string_view chatId);

}  // namespace standin::notifications
