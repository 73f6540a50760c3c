// Local pairing with another device: building the configurations the backend's pairing exports
// take, keeping the status of the one pairing under way and following the backend's steps.
#include <algorithm>

#include "backend/guarded.h"
#include "backend/lib_bindings.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/accounts/dto/keypair.h"
#include "services/accounts/service.h"
#include "services/devices/async_tasks.h"
#include "services/devices/event_args.h"
#include "services/devices/pairing_config.h"
#include "services/devices/service.h"
#include "services/devices/task_args.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace services::devices {

namespace topics = core::logging::topics;
using backend::guarded;
using core::json::JsonNode;

namespace {

// Both key store transfers log this text and return it when the password is empty.
constexpr const char* kEmptyPassword = "emtpy password provided";

// The logged-in profile as the user profile knows it.
std::string loggedInKeyUid() {
  return global::userProfileInstance()->keyUid;
}

void logError(std::string_view text) {
  LOG_ERROR(topics::devicesService, "error", "msg", text);
}

// Neither on a smart card nor the profile's own key pair.
bool eligible(const accounts::KeypairDto& keypair) {
  return keypair.coldWalletType.empty() && keypair.keypairType != "profile";
}

// Exporting wants key stores that are there, importing key stores that are missing.
bool wanted(const accounts::KeypairDto& keypair, bool exporting) {
  // Every operability other than "no" counts as operable, so a key pair with only part of its key
  // stores can be exported but not imported. The two flags have to agree: exporting true with
  // operable true passes, importing (false) with operable false passes, and the mixed cases are
  // refused.
  const bool operable = accounts::getOperability(keypair) != "no";
  return exporting == operable;
}

}  // namespace

// All three configurations that carry a password take it from here, so the smart card case is
// decided in one place. Callers pass the password as typed; one that was hashed beforehand would
// be hashed twice for an ordinary profile.
std::string Service::passwordToSend(std::string_view password) {
  return global::userProfileInstance()->migratedToColdWallet ? std::string(password)
                                                             : global::hashPassword(password);
}

// The operations call this before they reach the backend or post their task, because
// onLocalPairingSignal drops steps while there is no status and reads the pairing type from it.
// Wiping comes before the replacement since others may still hold the old status through the
// shared pointer, which would keep its secrets in memory.
void Service::newLocalPairingStatus(PairingType type, LocalPairingMode mode) {
  if (localPairingStatus_) localPairingStatus_->wipeSecrets();
  localPairingStatus_ = std::make_shared<LocalPairingStatus>(type, mode);
}

// Fills the one argument record that both input tasks share. The task's reply comes back later to
// the slot named here, so the name has to match the finishing method that reads this kind of
// reply.
void Service::postInput(core::tasks::TaskProc task, std::string_view slot,
                        std::string_view connectionString, JsonNode config) {
  AsyncInputConnectionStringArg arg;
  arg.tptr = task;
  // The object travels as an integer, as the argument is handed to the worker in encoded form.
  arg.vptr = reinterpret_cast<std::uintptr_t>(vptr());
  arg.slot = std::string(slot);
  arg.connectionString = std::string(connectionString);
  arg.configJSON = std::move(config);
  core::tasks::start(*threadpool_, arg);
}

std::string Service::validateConnectionString(std::string_view connectionString) {
  if (connectionString.empty()) {
    constexpr std::string_view error = "an empty connection string provided";
    logError(error);
    return std::string(error);
  }
  return backend::libValidateConnectionString(connectionString);
}

// The configuration is built before the status is replaced, so an exception while building it
// leaves the previous pairing's status in place. The status must be there before the task is
// posted, or the first steps signalled would find none or update the old one.
void Service::inputConnectionStringForBootstrapping(std::string_view connectionString) {
  JsonNode config = bootstrapReceiverConfig(accountsService_->buildDefaultCreateAccountRequest());
  newLocalPairingStatus(PairingType::AppSync, LocalPairingMode::Receiver);
  postInput(&asyncInputConnectionStringForBootstrappingTask,
            "inputConnectionStringForBootstrappingFinished", connectionString, std::move(config));
}

void Service::inputConnectionStringForBootstrappingFinished(const std::string& responseJson) {
  // An error that an earlier step left in the status is copied first and sent along with the
  // completion event below. Without it, that event would carry an empty error and the failure
  // already reported would be missing from it.
  const std::string currentError =
      localPairingStatus_ && localPairingStatus_->state == LocalPairingState::Error
          ? localPairingStatus_->error
          : std::string();
  // Every exception thrown in the first function ends in the handler, which turns it into a
  // connection error step. A malformed reply, a missing installation id and an error named by the
  // backend therefore reach the screens by the same path.
  guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(responseJson);
        const JsonNode& error = core::json::required(reply, "error");
        // A null error means success, and then the reply must also name the installation as text.
        // The completion event built here goes through updateLocalPairingStatus like a signalled
        // step, so the stored accounts are refreshed for it too.
        if (error.is_null()) {
          const JsonNode& id = core::json::required(reply, "installationId");
          if (!id.is_string()) throw core::ValueError("installationId: text expected");
          LocalPairingEventArgs event;
          event.eventType = LocalPairingEventType::EventCompletedAndNodeReady;
          event.action = LocalPairingAction::ActionPairingInstallation;
          event.installation = std::make_shared<InstallationDto>();
          event.installation->id = id.get<std::string>();
          // Present but empty: the reply itself carries no account data.
          event.accountData = std::make_shared<LocalPairingAccountData>();
          event.error = currentError;
          updateLocalPairingStatus(event);
          return;
        }
        if (error.is_string() && !error.get_ref<const std::string&>().empty())
          throw core::ValueError(error.get<std::string>());
        // A value that is not text is logged whole, since the exception thrown next replaces it
        // with a general message.
        LOG_ERROR(topics::devicesService,
                  "non-string error during inputConnectionStringForBootstrappingFinished", "error",
                  error);
        throw core::ValueError("error occurred");
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::devicesService, "failed to start bootstrapping device", "error", text);
        LocalPairingEventArgs event;
        event.eventType = LocalPairingEventType::EventConnectionError;
        event.action = LocalPairingAction::ActionUnknown;
        event.accountData = std::make_shared<LocalPairingAccountData>();
        event.error = text;
        updateLocalPairingStatus(event);
      });
}

// Runs synchronously and returns the backend's reply unchanged, so the caller has to tell a
// connection string from an error reply. The new status is in place before the backend is called,
// which lets steps signalled from then on find it.
std::string Service::generateConnectionStringForBootstrappingAnotherDevice(
    std::string_view password, std::string_view chatKey, bool messageSyncingEnabled) {
  const std::string keyUid = loggedInKeyUid();
  const JsonNode config =
      bootstrapSenderConfig(accounts::profileKeyStorePath(keyUid), keyUid, passwordToSend(password),
                            chatKey, messageSyncingEnabled);
  newLocalPairingStatus(PairingType::AppSync, LocalPairingMode::Sender);
  return backend::libGetConnectionStringForBootstrappingAnotherDevice(backend::compactJson(config));
}

Service::ConnectionString Service::generateConnectionStringForExportingKeypairsKeystores(
    const std::vector<std::string>& keyUids, std::string_view password) {
  // The password and the key pairs are checked before the status is touched, so a refused request
  // leaves a pairing already under way as it was.
  if (password.empty()) {
    logError(kEmptyPassword);
    return {{}, kEmptyPassword};
  }
  const KeypairsCheck check = validateKeypairsForKeystoreTransfer(keyUids, true);
  if (!check.error.empty()) {
    logError(check.error);
    return {{}, check.error};
  }
  const std::string keyUid = loggedInKeyUid();
  // The configuration takes the checked list and not the caller's: for an empty request,
  // check.keyUids holds the eligible key pairs found in the local store.
  const JsonNode config = keypairsSenderConfig(accounts::profileKeyStorePath(keyUid), keyUid,
                                               passwordToSend(password), check.keyUids);
  newLocalPairingStatus(PairingType::KeypairSync, LocalPairingMode::Sender);
  std::string reply =
      backend::libGetConnectionStringForExportingKeypairsKeystores(backend::compactJson(config));
  // The connection string is no JSON; a JSON reply is the backend's answer instead of one.
  return backend::guarded(
      [&]() -> ConnectionString {
        const JsonNode answer = backend::readJsonValue(reply);
        const JsonNode* error = core::json::member(answer, "error");
        if (error == nullptr) return {};
        return {{}, error->is_string() ? error->get<std::string>() : backend::compactJson(*error)};
      },
      [&](const std::string&) -> ConnectionString {
        return {std::move(reply), {}};
      });
}

std::string Service::inputConnectionStringForImportingKeystore(
    const std::vector<std::string>& keyUids, std::string_view connectionString,
    std::string_view password) {
  if (password.empty()) {
    logError(kEmptyPassword);
    return kEmptyPassword;
  }
  const KeypairsCheck check = validateKeypairsForKeystoreTransfer(keyUids, false);
  if (!check.error.empty()) {
    logError(check.error);
    return check.error;
  }
  // The receiver gets the configured key store directory together with the profile's key uid,
  // whereas the exporting side is given the path of the profile's own key store.
  JsonNode config = keypairsReceiverConfig(core::config::published().keystoreDir, loggedInKeyUid(),
                                           passwordToSend(password), check.keyUids);
  newLocalPairingStatus(PairingType::KeypairSync, LocalPairingMode::Receiver);
  // Remembered for the finishing slot, which compares it with what arrived. It is set before the
  // task is posted, so the reply cannot be matched against an older request.
  keypairsToImport_ = check.keyUids;
  postInput(&asyncInputConnectionStringForImportingKeystoreTask,
            "inputConnectionStringForImportingKeystoreFinished", connectionString,
            std::move(config));
  return {};
}

void Service::inputConnectionStringForImportingKeystoreFinished(const std::string& responseJson) {
  // Every reply ends in "importedKeypairs", so the import popup never waits for ever.
  auto failed = [this](std::string error) {
    auto args = std::make_shared<wallet_account::KeypairsArgs>();
    args->error = std::move(error);
    backend::emit(*events_, wallet_account::importedKeypairs, args);
  };
  JsonNode error;
  // Returns false once the failure has been reported, so the code after it runs only with an error
  // value that was read.
  const bool read = guarded(
      [&] {
        // The assignment copies the member out before the temporary document is destroyed at the
        // end of the statement; keeping a reference would leave it dangling.
        error = core::json::required(backend::readJsonValue(responseJson), "error");
        return true;
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::devicesService, "unexpected error", "msg", text);
        failed(text);
        return false;
      });
  if (!read) return;
  // Both null and an empty text mean success here. Any other value, including an object or a
  // number, is a failure and is reported as text.
  const bool success = error.is_null() || (error.is_string() && error.get<std::string>().empty());
  if (!success) {
    const std::string text =
        error.is_string() ? error.get<std::string>() : backend::compactJson(error);
    LOG_ERROR(topics::devicesService, "failed to start transferring keystore files",
              "errorDescription", text);
    failed(text);
    return;
  }
  LOG_INFO(topics::devicesService, "keystore files successfully transferred");
  // Only what was asked for and also received becomes operable.
  std::vector<std::string> received;
  // Keeps the received key pairs that were also asked for, each once and in the order of arrival.
  // With A and B asked for and B, B, C transferred, the result is B alone.
  if (localPairingStatus_) {
    for (const auto& keyUid : localPairingStatus_->transferredKeypairs)
      if (std::find(keypairsToImport_.begin(), keypairsToImport_.end(), keyUid) !=
              keypairsToImport_.end() &&
          std::find(received.begin(), received.end(), keyUid) == received.end())
        received.push_back(keyUid);
  }
  // A reply without an error is still reported as failed when nothing that was asked for came in,
  // so no key pair is marked operable without its key store.
  if (received.empty()) {
    failed("no keystore file was received");
    return;
  }
  walletAccountService_->updateKeypairOperabilityInLocalStoreAndNotify(received);
}

// An empty request and a named one are treated differently. The first collects what qualifies and
// silently passes over the rest; the second must qualify as a whole, and the first key pair that
// does not ends it with an error and an empty list.
Service::KeypairsCheck Service::validateKeypairsForKeystoreTransfer(
    const std::vector<std::string>& keyUids, bool exporting) const {
  KeypairsCheck check;
  if (keyUids.empty()) {
    for (const auto& keypair : walletAccountService_->getKeypairsFromLocalStore())
      if (eligible(*keypair) && wanted(*keypair, exporting))
        check.keyUids.push_back(keypair->keyUid);
  }
  for (const auto& keyUid : keyUids) {
    const auto keypair = walletAccountService_->getKeypairByKeyUidFromLocalStore(keyUid);
    if (!keypair) return {{}, "cannot resolve keypair for provided keyUid"};
    if (!eligible(*keypair))
      return {{}, "keypair is migrated to a quenlet or refers to a profile keypair"};
    if (!wanted(*keypair, exporting))
      return {{},
              exporting ? "cannot export non operable keypair"
                        : "keypair is already fully or partially operable"};
    check.keyUids.push_back(keypair->keyUid);
  }
  // Reached with an empty list only when nothing was named and no stored key pair qualified, as
  // each named key pair has either been added or has ended the check.
  if (check.keyUids.empty()) check.error = "there is no valid keypair";
  return check;
}

// Signalled steps and the bootstrapping reply both pass through here. The status is updated before
// the event goes out, and the event carries the shared status object itself, so listeners see the
// new state and not a copy of the step.
void Service::updateLocalPairingStatus(const LocalPairingEventArgs& event) {
  if (!localPairingStatus_) return;
  localPairingStatus_->update(event);
  // A profile this device received is a stored profile from now on: the login list, the
  // duplicate-phrase check and its login must find it in this run.
  const bool profileArrived = event.eventType == LocalPairingEventType::EventReceivedAccount ||
                              event.eventType == LocalPairingEventType::EventCompletedAndNodeReady;
  // Limited to a whole profile received by this device: a sender or a key pair transfer gains no
  // stored profile. It is done before the event, so a listener that asks for the accounts in
  // response does not get the list remembered from before.
  if (profileArrived && localPairingStatus_->pairingType == PairingType::AppSync &&
      localPairingStatus_->mode == LocalPairingMode::Receiver && accountsService_)
    accountsService_->forgetOpenedAccounts();
  backend::emit(*events_, localPairingStatusUpdate, localPairingStatus_);
}

void Service::onLocalPairingSignal(const backend::signals::LocalPairingSignal& signal) {
  // A step of no pairing this device started: nothing to follow.
  if (!localPairingStatus_) return;
  LocalPairingEventArgs event;
  event.eventType = signal.eventType;
  event.action = signal.action;
  event.error = signal.error;
  // Only the fields that belong to the kind of pairing under way are taken over: account data and
  // installation for a whole profile, key uids for a key pair transfer. The others stay at their
  // defaults in the event.
  if (localPairingStatus_->pairingType == PairingType::AppSync) {
    event.accountData = signal.accountData;
    event.installation = signal.installation;
  } else {
    event.transferredKeypairs = signal.transferredKeypairs;
  }
  updateLocalPairingStatus(event);
}

}  // namespace services::devices
