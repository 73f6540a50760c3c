#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "services/devices/dto/installation.h"

namespace services::devices {

inline constexpr std::string_view kDevicesLoaded = "devicesLoaded";
inline constexpr std::string_view kDevicesErrorLoading = "devicesErrorLoading";
inline constexpr std::string_view kUpdateDevice = "updateDevice";
inline constexpr std::string_view kInstallationNameUpdated = "installationNameUpdated";
inline constexpr std::string_view kBackupCompleted = "backupCompleted";
inline constexpr std::string_view kPairingFallbackCompleted = "pairingFallbackCompleted";
inline constexpr std::string_view kLocalPairingStatusUpdate = "localPairingStatusUpdate";

struct DevicesArgs : backend::Args {
  std::vector<std::shared_ptr<InstallationDto>> devices;
};

struct UpdateInstallationArgs : backend::Args {
  std::shared_ptr<InstallationDto> installation;
};

struct UpdateInstallationNameArgs : backend::Args {
  std::string installationId;
  std::string name;
};

// "backupCompleted": empty on success.
struct LocalBackupArgs : backend::Args {
  std::string error;
};

}  // namespace services::devices
