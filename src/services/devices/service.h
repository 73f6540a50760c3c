#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/event_emitter.h"
#include "backend/signals/message_signal.h"
#include "backend/signals/node_signals.h"
#include "backend/subscriptions.h"
#include "core/json/json_node.h"
#include "core/tasks/task_arg.h"
#include "dispatch/qobject_base.h"
#include "services/devices/local_pairing.h"

namespace core::tasks {
class ThreadPool;
}
namespace services::settings {
class Service;
}
namespace services::accounts {
class Service;
}
namespace services::wallet_account {
class Service;
}

namespace services::devices {

// The door to the profile's installations (the devices it runs on): loading, naming, pairing,
// unpairing and deleting them, syncing, a local backup, and local pairing with another device
// (moving a whole profile, or the key stores of chosen key pairs). Results reach the screens as
// events; the one pairing under way is `localPairingStatus`. UI thread only: the backend is called
// synchronously, except the installation list and the two pairing inputs, which run on workers.
// Logs under "devices-service"; passwords to send are hashed here (unless the profile lives on
// a smart card) and never logged.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService,
          std::shared_ptr<wallet_account::Service> walletAccountService);

  // Registers the handlers of the "messages.new" and "localPairing" signals.
  void init();
  void release() override;

  // Installations.
  // Posts the listing; "devicesLoaded" or "devicesErrorLoading" follows.
  void loadDevices();
  // Slot: the listing's result.
  void asyncDevicesLoaded(const std::string& response);
  // "updateDevice" for each installation the signal carries, in its order.
  void onUpdateDevice(const backend::signals::MessageSignal& signal);
  // "installationNameUpdated" with the values given, once the backend took them.
  void setInstallationName(std::string_view installationId, std::string_view name);
  // Empty on success, else the failure's message.
  std::string pairDevice(std::string_view deviceId);
  std::string unpairDevice(std::string_view deviceId);
  std::string deleteDevice(std::string_view deviceId);
  // These two raise the backend's failure to their caller.
  void syncAllDevices();
  void advertise();
  // "pairingFallbackCompleted" once the backend paired and synced it.
  void enableInstallationAndSync(std::string_view installationId);
  void finishPairingThroughSeedPhraseProcess(std::string_view installationId);
  // Exactly one "backupCompleted" per call.
  void performLocalBackup();

  // Local pairing.
  // Empty when the string is one the backend can connect with, else why not.
  std::string validateConnectionString(std::string_view connectionString);
  // This device sets itself up from another's profile; the result arrives in the slot below.
  void inputConnectionStringForBootstrapping(std::string_view connectionString);
  void inputConnectionStringForBootstrappingFinished(const std::string& responseJson);
  // The connection string another device bootstraps from, or the backend's error reply.
  // `password` as typed.
  std::string generateConnectionStringForBootstrappingAnotherDevice(std::string_view password,
                                                                    std::string_view chatKey,
                                                                    bool messageSyncingEnabled);
  struct ConnectionString {
    std::string connectionString;
    std::string error;
  };
  // Offers the key stores of the key pairs (all eligible ones for an empty list).
  ConnectionString generateConnectionStringForExportingKeypairsKeystores(
      const std::vector<std::string>& keyUids, std::string_view password);
  // Empty once the transfer was started; "importedKeypairs" reports how it ended.
  std::string inputConnectionStringForImportingKeystore(const std::vector<std::string>& keyUids,
                                                        std::string_view connectionString,
                                                        std::string_view password);
  void inputConnectionStringForImportingKeystoreFinished(const std::string& responseJson);
  struct KeypairsCheck {
    std::vector<std::string> keyUids;
    std::string error;
  };
  // The key pairs that may be exported (operable at least in part) or imported (not operable);
  // a key pair on a smart card, or the profile's own, never.
  KeypairsCheck validateKeypairsForKeystoreTransfer(const std::vector<std::string>& keyUids,
                                                    bool exporting) const;
  // Applies one step to the pairing under way and emits "localPairingStatusUpdate"; nothing
  // before the first pairing operation.
  void updateLocalPairingStatus(const LocalPairingEventArgs& event);
  void onLocalPairingSignal(const backend::signals::LocalPairingSignal& signal);

  const std::shared_ptr<LocalPairingStatus>& localPairingStatus() const {
    return localPairingStatus_;
  }

 private:
  // Replaces the pairing under way; the old status's secrets are wiped.
  void newLocalPairingStatus(PairingType type, LocalPairingMode mode);
  // The password the other side receives: as typed for a profile on a smart card, else hashed.
  static std::string passwordToSend(std::string_view password);
  // Posts one of the two pairing inputs, answering this object's `slot`.
  void postInput(core::tasks::TaskProc task, std::string_view slot,
                 std::string_view connectionString, core::json::JsonNode config);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::shared_ptr<settings::Service> settingsService_;
  std::shared_ptr<accounts::Service> accountsService_;
  std::shared_ptr<wallet_account::Service> walletAccountService_;
  std::shared_ptr<LocalPairingStatus> localPairingStatus_;
  // The key pairs the key-store import under way asked for.
  std::vector<std::string> keypairsToImport_;
  backend::Subscriptions subscriptions_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool,
                                    std::shared_ptr<settings::Service> settingsService,
                                    std::shared_ptr<accounts::Service> accountsService,
                                    std::shared_ptr<wallet_account::Service> walletAccountService);

}  // namespace services::devices
