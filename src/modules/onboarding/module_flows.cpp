// The flows QML finishes, the logins it asks for, and the handlers that carry a login on to the
// main window.
#include <exception>
#include <string>
#include <utility>

#include "backend/account_requests.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "modules/onboarding/module.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/quenlet_v2/service.h"

namespace modules::onboarding {

namespace {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using services::accounts::kPathEncryption;
using services::accounts::kPathWhisper;

// Goes into `coldWallet` of the card data that `quenletAccountData` builds, so a restore made from
// exported card keys carries this marker.
constexpr std::string_view kQuenletColdWallet = "mirvok-quenlet";

// The request of a restore without a card: the phrase, and a new profile's request made from
// `password` (hashed by the builder).
backend::RestoreAccountRequest restoreRequest(const services::accounts::Service& accounts,
                                              std::string_view mnemonic, std::string_view password,
                                              bool thirdpartyServicesEnabled) {
  backend::RestoreAccountRequest request;
  // The request holds the phrase in a member of its own. Wiping the caller's string does not clear
  // it, which is why `importFromSeedPhrase` wipes `request.mnemonic` as well as its local.
  request.mnemonic = mnemonic;
  request.createAccountRequest =
      accounts.buildCreateAccountRequest(password, {}, thirdpartyServicesEnabled);
  return request;
}

// Flattens the nested key groups of a card export into the flat data a restore request takes. The
// whisper key is the only one whose private half is copied; the encryption and wallet keys go in
// by public key, and the master, wallet root and eip1581 keys by address alone.
backend::QuenletAccountData quenletAccountData(std::string_view keyUid,
                                               const QuenletExportedKeys& keys) {
  backend::QuenletAccountData data;
  data.keyUID = keyUid;
  data.address = keys.masterKey.address;
  data.whisperPrivateKey = keys.whisperKey.privateKey;
  data.whisperPublicKey = keys.whisperKey.publicKey;
  data.whisperAddress = keys.whisperKey.address;
  data.walletPublicKey = keys.walletKey.publicKey;
  data.walletAddress = keys.walletKey.address;
  data.walletRootAddress = keys.walletRootKey.address;
  data.eip1581Address = keys.eip1581Key.address;
  data.encryptionPublicKey = keys.encryptionKey.publicKey;
  data.walletXPub = keys.extendedPublicKey.xpub;
  data.coldWallet = kQuenletColdWallet;
  return data;
}

// Takes the raw number, because it describes values that failed the range check and have no
// enumerator: 0 gives "Unknown", 13 gives "13", -1 gives "-1".
std::string onboardingFlowText(int flow) {
  if (flow == 0) return "Unknown";
  return std::to_string(flow);
}

}  // namespace

// Returns views of string literals, so the result may be kept for as long as the program runs. The
// return after the switch covers a number cast to `LoginMethod` that matches no enumerator.
std::string_view loginMethodName(LoginMethod method) {
  switch (method) {
    case LoginMethod::Unknown:
      return "Unknown";
    case LoginMethod::Password:
      return "Password";
    case LoginMethod::Quenlet:
      return "Quenlet";
    case LoginMethod::Mnemonic:
      return "Mnemonic";
  }
  return "Unknown";
}

// Returns the text QML receives: the error `runFlow` returned, or the message of whatever was
// thrown on the way. An empty text means the flow raised no error here, not that the login
// succeeded; that is known later, in `onNodeLogin` and `onMessengerStarted`.
std::string Module::finishOnboardingFlow(int flowInt, const std::string& dataJson) {
  // Cleared outside the guard, so a flow that is then rejected still leaves no tasks of an earlier
  // one behind.
  postOnboardingTasks_.clear();
  postLoginTasks_.clear();
  return backend::guarded(
      [&] {
        // Checked before the cast, so `onboardingFlow_` holds a declared flow: 1 to 12 pass, while
        // 0, -1 and 13 throw and leave the previous value in place.
        if (flowInt <= 0 || flowInt > kLastOnboardingFlow)
          throw core::ValueError("Unknown onboarding flow: " + onboardingFlowText(flowInt));
        onboardingFlow_ = static_cast<OnboardingFlow>(flowInt);
        FlowData data;
        readFlowData(dataJson, data);
        // Must run before the tasks below are queued. The lost-card flow pushes its conversion
        // task in here, and the tasks run in list order, so the conversion's request to delete the
        // old biometric credential goes out before the request to save the new one.
        std::string error = runFlow(onboardingFlow_, data);
        if (data.enableBiometrics) {
          auto task = std::make_shared<SaveBiometricsTask>();
          // The pin takes precedence: with both a pin and a password in the data the pin is
          // stored, and only an empty pin falls back to the password.
          task->credential = data.quenletPin.empty() ? data.password : data.quenletPin;
          postLoginTasks_.push_back(std::move(task));
        }
        if (!data.backupImportFileUrl.empty()) {
          auto task = std::make_shared<LocalBackupTask>();
          task->backupImportFileUrl = data.backupImportFileUrl;
          postLoginTasks_.push_back(std::move(task));
        }
        return error;
      },
      [](const std::string& text) {
        // The messages name members and flows, never a value QML sent.
        LOG_ERROR(topics::appController, "Error finishing Onboarding Flow", "msg", text);
        return text;
      });
}

// Failures leave in two ways, as returned text or as a thrown `ValueError`; `finishOnboardingFlow`
// turns both into the string QML gets.
std::string Module::runFlow(OnboardingFlow flow, const FlowData& data) {
  using F = OnboardingFlow;
  switch (flow) {
    case F::Unknown:
      throw core::ValueError("Unknown onboarding flow: Unknown");
    case F::CreateProfileWithPassword:
      return accountsService_->createAccountAndLogin(data.password, {},
                                                     data.thirdpartyServicesEnabled);
    // Creating from a phrase and logging in with one are the same operation here: a restore with
    // the phrase and the password just chosen.
    case F::CreateProfileWithSeedphrase:
    case F::LoginWithSeedphrase:
      return accountsService_->restoreAccountAndLogin(restoreRequest(
          *accountsService_, data.seedphrase, data.password, data.thirdpartyServicesEnabled));
    case F::LoginWithSyncing:
      return loginWithSyncing();
    case F::LoginWithLostQuenletSeedphrase: {
      // Queued before the login starts, so that `onMessengerStarted` finds it: there it runs the
      // conversion and also stops the application from loading. The task keeps its own copies of
      // the phrase and password, which its destructor wipes.
      auto task = std::make_shared<ConvertQuenletAccountTask>();
      task->keyUid = data.keyUid;
      task->mnemonic = data.seedphrase;
      task->newPassword = data.password;
      postLoginTasks_.push_back(std::move(task));
      if (!view_.released()) view_->setConvertQuenletAccountState(ProgressState::InProgress);
      // `startLogin` takes its secret as the JSON text QML would send, so the phrase is wrapped in
      // an object with the one member `readLoginSecret` is asked for.
      JsonNode login = JsonNode::object();
      login["mnemonic"] = data.seedphrase;
      std::string loginJson = core::json::compactText(login);
      startLogin(data.keyUid, LoginMethod::Mnemonic, loginJson);
      core::wipeText(loginJson);
      // The phrase sits in the node as well as in the text. `get_ref` reaches the node's own
      // string; wiping a value fetched by copy would leave the original in memory.
      core::wipeText(login["mnemonic"].get_ref<std::string&>());
      // A login that fails to start is not reported through this result: `startLogin` catches the
      // error itself and sends it out as `accountLoginError`.
      return {};
    }
    case F::OnboardingLoginWithQuenlet:
      return loginWithQuenletPayload(data);
    case F::OnboardingImportNewKeyPair:
    case F::OnboardingImportSeedPhrase:
      return importFromSeedPhrase(data);
    case F::CreateProfileWithQuenletNewSeedphrase:
    case F::CreateProfileWithQuenletExistingSeedphrase:
    case F::LoginWithQuenlet:
    case F::LoginWithRestoredQuenlet:
      return {};
  }
  return {};
}

std::string Module::loginWithSyncing() {
  // A second owner of the status, so the references passed to `login` stay valid even if the
  // member is replaced meanwhile.
  const auto status = localPairingStatus_;
  if (!status) return "no local pairing status received";
  accountsService_->login(status->account, status->password, status->chatKey);
  return {};
}

// Restores a profile from the keys a card exported, as QML hands them over in the payload. No
// phrase is involved, and the checks come before `tmpKeyUid_` changes, so a payload without a card
// uid leaves it as it was.
std::string Module::loginWithQuenletPayload(const FlowData& data) {
  if (!data.quenletPayload)
    throw core::ValueError("OnboardingLoginWithQuenlet: missing quenletPayload");
  const JsonNode& payload = *data.quenletPayload;
  const std::string keyUid = optionalText(payload, "keyUid");
  const std::string quenletUid = optionalText(payload, "quenletUid");
  // The profile's database is keyed with the card's key: stored without its card, it would be
  // listed as a profile without one.
  if (quenletUid.empty()) throw core::ValueError("no card uid for a card profile");
  const auto keysNode = payload.find("exportedKeys");
  // A payload without `exportedKeys` is converted from an empty object, since the end iterator
  // must not be dereferenced.
  const QuenletExportedKeys keys = services::quenlet_v2::toQuenletExportedKeys(
      keysNode != payload.end() ? *keysNode : JsonNode::object());
  tmpKeyUid_ = keyUid;
  backend::RestoreAccountRequest request;
  request.quenlet = std::make_shared<backend::QuenletAccountData>(quenletAccountData(keyUid, keys));
  // The password is empty because the profile's database is keyed with the card's key, not with
  // something the user typed.
  request.createAccountRequest =
      accountsService_->buildCreateAccountRequest("", {}, data.thirdpartyServicesEnabled);
  request.createAccountRequest.quenletInstanceUID = quenletUid;
  return accountsService_->restoreAccountAndLogin(request);
}

// Has two outcomes. When the phrase's key uid is that of the profile selected on the screen, that
// stored profile is logged in with keys derived from the phrase; otherwise the phrase is restored
// as a card profile.
std::string Module::importFromSeedPhrase(const FlowData& data) {
  if (!data.quenletPayload)
    throw core::ValueError("Onboarding import flow: missing quenletPayload");
  const JsonNode& payload = *data.quenletPayload;
  std::string seedPhrase = optionalText(payload, "seedPhrase");
  const std::string keyUid = optionalText(payload, "keyUid");
  const std::string quenletUid = optionalText(payload, "quenletUid");
  tmpKeyUid_ = keyUid;
  std::string error;
  // The emptiness check matters: with no profile selected and no `keyUid` in the payload, two
  // empty strings would compare equal and send a restore down the login branch.
  if (!data.selectedProfileKeyUid.empty() && data.selectedProfileKeyUid == keyUid) {
    // Derives from the phrase the same pair of keys that a card export supplies in
    // `onQuenletExportLoginKeysSuccess`, so the login below can take the same form without the
    // card.
    const auto derived = accountsService_->createAccountFromMnemonicAndDeriveAccountsForPaths(
        seedPhrase, {std::string(kPathEncryption), std::string(kPathWhisper)});
    const std::string& encryptionPublicKey = derived.derivedAccounts.encryption.publicKey;
    const std::string& chatPrivateKey = derived.derivedAccounts.whisper.privateKey;
    if (!encryptionPublicKey.empty() && !chatPrivateKey.empty()) {
      accountsService_->login(controller_.getOpenedAccountByKeyUid(tmpKeyUid_), encryptionPublicKey,
                              chatPrivateKey);
    } else {
      error = "failed to derive encryption public key or whisper private key from seed phrase";
    }
  } else {
    // A card profile is stored with its card's uid, as the card login stores it.
    if (quenletUid.empty()) {
      // The throw skips the wipe at the end of the method, so the phrase is cleared here first.
      core::wipeText(seedPhrase);
      throw core::ValueError("no card uid for a card profile");
    }
    auto request =
        restoreRequest(*accountsService_, seedPhrase, "", data.thirdpartyServicesEnabled);
    request.createAccountRequest.quenletInstanceUID = quenletUid;
    error = accountsService_->restoreAccountAndLogin(request);
    core::wipeText(request.mnemonic);
  }
  core::wipeText(seedPhrase);
  return error;
}

// Has no result for QML to read: a refused or failed login is reported through the
// `accountLoginError` signal.
void Module::loginRequested(const std::string& keyUid, int loginFlow, const std::string& dataJson) {
  // A new login from the screens: what an earlier flow queued is not for this profile.
  postOnboardingTasks_.clear();
  postLoginTasks_.clear();
  // Keeps the cast below to declared methods: 4 and -1 stop here. 0 passes and is refused by the
  // switch in `startLogin`, which ends in the same signal.
  if (loginFlow < 0 || loginFlow > kLastLoginMethod) {
    const std::string message = "Unknown login flow: " + std::to_string(loginFlow);
    LOG_ERROR(topics::appController, "Error finishing Login Flow", "msg", message);
    if (!view_.released()) view_->emitAccountLoginError(message, false);
    return;
  }
  startLogin(keyUid, static_cast<LoginMethod>(loginFlow), dataJson);
}

void Module::startLogin(const std::string& keyUid, LoginMethod method,
                        const std::string& dataJson) {
  backend::guarded(
      [&] {
        // Both members are set before the switch because a card login finishes later, in
        // `onQuenletExportLoginKeysSuccess`, which reads the method and the key uid from them.
        tmpKeyUid_ = keyUid;
        loginFlow_ = method;
        switch (method) {
          case LoginMethod::Quenlet: {
            std::string pin = readLoginSecret(dataJson, "pin");
            // Only starts the card login. The accounts service is called once the card's keys have
            // arrived, whereas the other two methods call it right here.
            loginQuenlet(keyUid, pin);
            core::wipeText(pin);
            break;
          }
          case LoginMethod::Mnemonic: {
            std::string mnemonic = readLoginSecret(dataJson, "mnemonic");
            // A phrase login has no password, so the hash of an empty one fills that argument and
            // the phrase travels in its own.
            accountsService_->login(controller_.getOpenedAccountByKeyUid(keyUid),
                                    global::hashPassword(""), {}, mnemonic);
            core::wipeText(mnemonic);
            break;
          }
          case LoginMethod::Password: {
            std::string password = readLoginSecret(dataJson, "password");
            // A typed password is hashed before it is passed on, unlike a card's encryption key,
            // which is handed over unchanged.
            accountsService_->login(controller_.getOpenedAccountByKeyUid(keyUid),
                                    global::hashPassword(password));
            core::wipeText(password);
            break;
          }
          case LoginMethod::Unknown:
            throw core::ValueError("Unknown login flow: Unknown");
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::appController, "Error finishing Login Flow", "msg", text);
        if (!view_.released()) view_->emitAccountLoginError(text, false);
      });
}

// The outcome arrives in the two export handlers below, which ignore it unless `loginFlow_` is
// `Quenlet`. `startLogin` sets that and `tmpKeyUid_` first; a direct caller gets neither from this
// method.
void Module::loginQuenlet(const std::string& keyUid, const std::string& pin) {
  quenletServiceV2_->loginWithQuenlet(keyUid, pin, "", false);
}

void Module::onQuenletExportLoginKeysSuccess(const QuenletExportedKeys& keys) {
  if (loginFlow_ != LoginMethod::Quenlet) {
    LOG_INFO(topics::appController, "login flow is not quenlet, skipping further processing",
             "loginFlow", loginMethodName(loginFlow_));
    return;
  }
  // A card profile's database opens with its encryption public key, as it is.
  accountsService_->login(controller_.getOpenedAccountByKeyUid(tmpKeyUid_),
                          keys.encryptionKey.publicKey, keys.whisperKey.privateKey);
}

void Module::onQuenletExportLoginKeysFailure(const std::string& error) {
  // Only a card login of the screens hears about it.
  if (loginFlow_ != LoginMethod::Quenlet || view_.released()) return;
  view_->emitAccountLoginError(error, true);
}

// The account is stored before the messenger is started, because the biometrics task that runs
// after the start reads its key uid from the logged-in account.
void Module::onNodeLogin(const backend::signals::NodeSignal& signal) {
  if (!signal.error.empty()) {
    onAccountLoginError(signal.error);
    return;
  }
  // Also binds the per-account settings file when the profile has a name and a key uid.
  accountsService_->setLoggedInAccount(signal.account);
  accountsService_->updateLoggedInAccount(signal.account.name, signal.account.images);
  delegate_.tryStartMessenger();
}

void Module::onAccountLoginError(const std::string& error) {
  // This is SQLite's message for a file it cannot read as a database, which is also how an
  // encrypted database answers a wrong key. The text may stand anywhere in the error; other errors
  // are reported with the flag false.
  const bool wrongPassword = error.find("file is not a database") != std::string::npos;
  LOG_WARN(topics::appController, "failed to login", "wrongPassword", wrongPassword, "error",
           error);
  if (!view_.released()) view_->emitAccountLoginError(error, wrongPassword);
}

void Module::onMessengerStarted(const std::string& error) {
  if (!error.empty()) {
    LOG_ERROR(topics::appController, "error starting messenger", "err", error);
    onAccountLoginError(error);
    return;
  }
  const auto status = localPairingStatus_;
  // Finishes a pairing that ended in an error although the other installation is known. Without a
  // status, an installation or its id there is nothing to finish, and the login simply goes on.
  if (status && status->installation && !status->installation->id.empty() &&
      status->state == services::devices::LocalPairingState::Error) {
    controller_.devicesService().finishPairingThroughSeedPhraseProcess(status->installation->id);
  }
  runPostLoginTasks();
  // Relies on `runPostLoginTasks` leaving the member list intact. `onQuenletAccountConverted`
  // looks for the same task later, so the list must not be emptied here either.
  for (const auto& task : postLoginTasks_) {
    // The conversion ends in a logout: the application is not loaded.
    if (task->kind == PostOnboardingTaskKind::kConvertQuenletAccountToRegular) return;
  }
  // The controller keeps this module after the loading, so the next step still has it.
  delegate_.loadAfterLogin();
  markAppReady();
}

}  // namespace modules::onboarding
