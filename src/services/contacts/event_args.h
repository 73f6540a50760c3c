#pragma once

#include <vector>

#include "backend/args.h"
#include "services/chat/dto/status_update.h"

// The arguments of the contacts events.
namespace services::contacts {

// "contactsStatusUpdated": the presence of each contact it names.
struct ContactsStatusUpdatedArgs : backend::Args {
  std::vector<chat::StatusUpdateDto> statusUpdates;
};

}  // namespace services::contacts
