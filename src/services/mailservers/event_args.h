#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/args.h"

namespace services::mailservers {

inline constexpr std::string_view kActiveMailserverChanged = "activeMailserverChanged";
inline constexpr std::string_view kMailserverNotWorking = "mailserverNotWorking";
inline constexpr std::string_view kHistoryRequestStarted = "historyRequestStarted";
inline constexpr std::string_view kHistoryRequestCompleted = "historyRequestCompleted";
// The chat content screen listens for it.
inline constexpr std::string_view kMailserverSynced = "mailserverSynced";

struct ActiveMailserverChangedArgs : backend::Args {
  std::string nodeAddress;
  std::string nodeId;
};

struct MailserverSyncedArgs : backend::Args {
  std::string chatId;
  std::int64_t syncedFrom = 0;
};

}  // namespace services::mailservers
