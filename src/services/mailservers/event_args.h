#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/args.h"
#include "backend/event.h"

namespace services::mailservers {

// The chat content screen listens for it.

struct ActiveMailserverChangedArgs : backend::Args {
  std::string nodeAddress;
  std::string nodeId;
};

struct MailserverSyncedArgs : backend::Args {
  std::string chatId;
  std::int64_t syncedFrom = 0;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"activeMailserverChanged", ActiveMailserverChangedArgs>
    activeMailserverChanged;
inline constexpr backend::Event<"mailserverNotWorking"> mailserverNotWorking;
inline constexpr backend::Event<"historyRequestStarted"> historyRequestStarted;
inline constexpr backend::Event<"historyRequestCompleted"> historyRequestCompleted;
inline constexpr backend::Event<"mailserverSynced", MailserverSyncedArgs> mailserverSynced;

}  // namespace services::mailservers
