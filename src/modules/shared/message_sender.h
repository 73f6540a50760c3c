#pragma once

// Whether the user sent a message: its sender is the user, or, for a transaction sent from an
// address, that address is one of the user's wallet accounts.

#include "modules/shared/services.h"
#include "services/chat/dto/message.h"
#include "services/contacts/dto/contacts.h"

namespace modules::shared {

bool isCurrentUserSender(const services::chat::MessageDto& message,
                         const services::contacts::ContactDetails& sender,
                         const Services& services);

}  // namespace modules::shared
