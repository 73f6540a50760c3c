/*
 * Ties each devices event to the record its listeners receive, so that emitter and listener agree
 * on the type at compile time. Events declared without a record carry nothing but the fact that
 * they happened.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "services/devices/dto/installation.h"
#include "services/devices/local_pairing.h"

namespace services::devices {

struct DevicesArgs : backend::Args {
  std::vector<std::shared_ptr<InstallationDto>> devices;
};

struct UpdateInstallationArgs : backend::Args {
  // The same object the message signal carried, shared between all listeners, so none of them
  // should change it.
  std::shared_ptr<InstallationDto> installation;
};

struct UpdateInstallationNameArgs : backend::Args {
  // Both values are the ones passed to the backend call, sent once that call succeeded.
  std::string installationId;
  std::string name;
};

// "backupCompleted": empty on success.
struct LocalBackupArgs : backend::Args {
  std::string error;
};

// The events, each with the record its emits carry.
inline constexpr backend::Event<"devicesLoaded", DevicesArgs> devicesLoaded;
inline constexpr backend::Event<"devicesErrorLoading"> devicesErrorLoading;
inline constexpr backend::Event<"updateDevice", UpdateInstallationArgs> updateDevice;
inline constexpr backend::Event<"installationNameUpdated", UpdateInstallationNameArgs>
    installationNameUpdated;
inline constexpr backend::Event<"backupCompleted", LocalBackupArgs> backupCompleted;
inline constexpr backend::Event<"pairingFallbackCompleted"> pairingFallbackCompleted;
inline constexpr backend::Event<"localPairingStatusUpdate", LocalPairingStatus>
    localPairingStatusUpdate;

}  // namespace services::devices
