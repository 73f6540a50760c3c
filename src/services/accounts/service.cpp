/*
 * Carries out the synchronous profile operations: each builds a request, calls the backend and
 * turns the reply or a raised failure into a plain return value or an event. Calls run inside
 * guarded(), whose second function supplies the value for a failure. replyError tells success from
 * refusal where the reply has an "error" member. The operations share two pieces of state: the
 * cached profile list, emptied after a create, restore or delete that worked, and the logged-in
 * profile, which setLoggedInAccount stores and the settings file name follows.
 */
#include "services/accounts/service.h"

#include <utility>

#include "backend/accounts.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/config/runtime_values.h"
#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "global/local_account_settings.h"
#include "global/text_helpers.h"
#include "services/accounts/event_args.h"
#include "services/accounts/reply_checks.h"

namespace services::accounts {

namespace topics = core::logging::topics;
using backend::guarded;

// Built once, on the first call, and shared by all instances. The slot names are the texts that
// task arguments carry in `slot`, so renaming one here means changing it where the task is posted
// too.
const dispatch::ClassInfo& Service::staticClassInfo() {
  using S = Service;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<S>("Service")
          .slot("onAddressesFromNotImportedMnemonicFetched",
                &S::onAddressesFromNotImportedMnemonicFetched, {"jsonString"})
          .slot("onConvertRegularProfileKeypairToQuenlet",
                &S::onConvertRegularProfileKeypairToQuenlet, {"response"})
          .slot("onConvertQuenletProfileKeypairToRegular",
                &S::onConvertQuenletProfileKeypairToRegular, {"response"})
          .build();
  return info;
}

Service::Service(std::shared_ptr<backend::EventEmitter> events,
                 std::shared_ptr<core::tasks::ThreadPool> threadpool)
    : events_(std::move(events)), threadpool_(std::move(threadpool)) {}

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool) {
  return dispatch::make<Service>(std::move(events), std::move(threadpool));
}

std::string profileKeyStorePath(std::string_view keyUid) {
  // 66 is the two characters of "0x" plus 64 digits: "0x12" has 4 characters and is turned away
  // here. The length test also guarantees that substr(2) below is in range.
  if (keyUid.size() != 66 || !keyUid.starts_with("0x")) return {};
  for (char c : keyUid.substr(2)) {
    // Upper and lower case digits both pass, and the path keeps the case it was given. A slash or
    // a dot fails, so the result stays directly inside the key store directory.
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return {};
  }
  return core::config::published().keystoreDir + "/" + std::string(keyUid);
}

backend::WalletSecretsConfig Service::buildWalletSecretsConfig() const {
  return backend::walletSecretsConfigFromOptions(core::config::published());
}

// Fills in what does not depend on the user: paths, log level, wallet settings and fixed defaults.
// Password, image crop and the third-party choice are left to buildCreateAccountRequest, so this
// request alone is not enough to create a profile.
backend::CreateAccountRequest Service::buildDefaultCreateAccountRequest() const {
  const auto& config = core::config::published();
  backend::CreateAccountRequest request;
  request.rootDataDir = config.backendDataDir;
  request.kdfIterations = 256000;
  request.customizationColor = "primary";
  request.tevuV2EnableStoreConfirmationForMessagesSent = true;
  request.tevuV2EnableMissingMessageVerification = true;
  request.logLevel = backend::backendLogLevel(config.logLevel);
  request.previewPrivacy = true;
  request.autoRefreshTokensEnabled = true;
  request.walletSecretsConfig = buildWalletSecretsConfig();
  request.walletConfig = backend::walletConfigFromOptions(config);
  request.torrentConfigEnabled = false;
  request.torrentConfigPort = config.defaultTorentConfigPort;
  request.quenletPairingDataFile = config.quenletPairingsFile;
  backend::defaultApiConfig(request.apiConfig);
  return request;
}

backend::CreateAccountRequest Service::buildCreateAccountRequest(
    std::string_view password, const backend::ImageCropRectangle& imageCropRectangle,
    bool thirdpartyServicesEnabled) const {
  backend::CreateAccountRequest request = buildDefaultCreateAccountRequest();
  // The clear password goes no further than this line; the request holds its hash.
  request.password = global::hashPassword(password);
  request.imageCropRectangle = imageCropRectangle;
  request.thirdpartyServicesEnabled = thirdpartyServicesEnabled;
  return request;
}

namespace {

// The shared handling of a create or restore reply: empty on success, else the error text.
// `procName` names the operation in the results and the log; the two messages are its log texts
// for an error the backend answered and for a raised failure.
template <class Call>
std::string createOrRestore(std::string_view procName, std::string_view backendErrorMessage,
                            std::string_view raisedMessage, Call&& call) {
  // Three ways lead to a non-empty text: a reply without an "error" member, an error the backend
  // answered, and a raised failure, which includes a result that is not a JSON object.
  return guarded(
      [&] {
        const backend::RpcResponse response = call();
        const auto error = replyError(response.result);
        // An absent member is kept apart from an empty one: it does not prove that the profile was
        // stored, so it must not read as success.
        if (!error) {
          logInvalidReply(response.result);
          return std::string("invalid response: no error field found");
        }
        if (error->empty()) {
          LOG_DEBUG(topics::accountsService, "Account saved succesfully");
          return std::string();
        }
        LOG_ERROR(topics::accountsService, backendErrorMessage, "error", *error);
        // An answered error "x" from createAccountAndLogin comes back as "createAccountAndLogin
        // failed: x", while a raised failure returns its own text without that prefix.
        return std::string(procName) + " failed: " + *error;
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::accountsService, raisedMessage, "procName", procName, "errName", kind,
                  "errDesription", text);
        return text;
      });
}

}  // namespace

std::string Service::createAccountAndLogin(std::string_view password,
                                           const backend::ImageCropRectangle& imageCropRectangle,
                                           bool thirdpartyServicesEnabled) {
  std::string error = createOrRestore(
      "createAccountAndLogin",
      "createAccountAndLogin mirvok-core error: ", "failed to create account or login", [&] {
        // The request is built inside the callable, so a failure while building it also comes back
        // as an error text.
        return backend::createAccountAndLogin(
            buildCreateAccountRequest(password, imageCropRectangle, thirdpartyServicesEnabled));
      });
  // The cached list lacks the new profile, so the next openedAccounts has to ask the backend
  // again. After a failure the cache still holds.
  if (error.empty()) accounts_.clear();
  return error;
}

// Sends the caller's request as it is: no defaults are filled in and no password is hashed here.
std::string Service::restoreAccountAndLogin(const backend::RestoreAccountRequest& request) {
  std::string error =
      createOrRestore("restoreAccountAndLogin",
                      "restoreAccountAndLogin mirvok-core error: ", "restore account failed",
                      [&] { return backend::restoreAccountAndLogin(request); });
  if (error.empty()) accounts_.clear();
  return error;
}

// Gathers every failure, answered or raised, in one text and emits it as an event, as the method
// returns nothing. The clear password must not be passed in, since no hashing happens here.
void Service::login(const AccountDto& account, std::string_view hashedPassword,
                    std::string_view quenletWhisperPrivateKey, std::string_view mnemonic) {
  std::string failure = guarded(
      [&] {
        const auto& config = core::config::published();
        backend::LoginAccountRequest request;
        request.password = hashedPassword;
        request.keyUid = account.keyUid;
        // The count comes from the profile itself and not from the default used for new profiles,
        // because the two may differ.
        request.kdfIterations = account.kdfIterations;
        request.runtimeLogLevel = backend::runtimeLogLevel();
        request.quenletWhisperPrivateKey = quenletWhisperPrivateKey;
        request.mnemonic = mnemonic;
        request.walletSecretsConfig = buildWalletSecretsConfig();
        request.walletConfig = backend::walletConfigFromOptions(config);
        backend::defaultApiConfig(request.apiConfig);
        request.walletConnectProjectID = config.walletConnectProjectId;

        const backend::RpcResponse response = backend::loginAccount(request);
        // A reply without an "error" member counts as a success here, unlike in createOrRestore.
        if (auto error = replyError(response.result); error && !error->empty()) return *error;
        LOG_DEBUG(topics::accountsService, "account logged in");
        // `account` is not stored by this method: the name comes from an earlier
        // setLoggedInAccount, and without one the settings file is left alone.
        if (!loggedInAccount_.name.empty() && !loggedInAccount_.keyUid.empty())
          global::localAccountSettingsInstance()->setFileName(loggedInAccount_.name);
        return std::string();
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::accountsService, "login failed", "errName", kind, "errDesription", text);
        return text;
      });
  // Success emits nothing from here; listeners of this event hear about failures only.
  if (failure.empty()) return;
  auto args = std::make_shared<LoginErrorArgs>();
  args->error = std::move(failure);
  backend::emit(*events_, errorWhileLogin, args);
}

// Replaces the whole record. An account without a name or key uid is still stored, but does not
// switch the settings file.
void Service::setLoggedInAccount(const AccountDto& account) {
  loggedInAccount_ = account;
  if (!account.name.empty() && !account.keyUid.empty())
    global::localAccountSettingsInstance()->setFileName(account.name);
}

// Changes the name and the images and keeps the other fields, such as the key uid. The settings
// file is named after the profile, so it has to follow the new name.
void Service::updateLoggedInAccount(std::string_view displayName,
                                    const contacts::ContactImages& images) {
  loggedInAccount_.name = displayName;
  loggedInAccount_.images = images;
  global::localAccountSettingsInstance()->setFileName(displayName);
}

// Asks the backend and leaves loggedInAccount_ untouched; a caller that wants to adopt the result
// passes it to setLoggedInAccount.
AccountDto Service::fetchLoggedInAccount() const {
  return guarded([] { return toAccountDto(backend::getActiveAccount().result); },
                 [](const std::string& kind, const std::string& text) {
                   LOG_ERROR(topics::accountsService, "fetchLoggedInAccount failed", "procName",
                             "fetchLoggedInAccount", "errName", kind, "errDesription", text);
                   return AccountDto{};
                 });
}

std::vector<AccountDto> Service::openedAccounts() {
  // An empty cache means "ask again", so a backend that lists no profiles is called each time.
  if (!accounts_.empty()) return accounts_;
  return guarded(
      [&] {
        const backend::RpcResponse response =
            backend::openedAccounts(core::config::published().backendDataDir);
        std::vector<AccountDto> found;
        // A result without an "accounts" array yields an empty list and no log entry; only a
        // raised failure is logged.
        if (response.result.is_object()) {
          if (auto list = response.result.find("accounts");
              list != response.result.end() && list->is_array()) {
            for (const auto& account : *list) found.push_back(toAccountDto(account));
          }
        }
        // Assigned after the loop has finished, so a record that fails to convert does not leave
        // half a list in the cache.
        accounts_ = found;
        return found;
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::accountsService, "error: ", "procName", "openedAccounts", "errName", kind,
                  "errDesription", text);
        return std::vector<AccountDto>{};
      });
}

// False stands for a wrong password and for a failed call alike; only the log tells them apart.
bool Service::verifyPassword(std::string_view password) {
  return guarded(
      [&] {
        const backend::RpcResponse response = backend::callPrivateRPC(
            "accounts_verifyPassword", JsonNode::array({global::hashPassword(password)}));
        // The kind is tested before the value is read, so a null or an object counts as not
        // verified.
        return response.result.is_boolean() && response.result.get<bool>();
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::accountsService, "error: ", "procName", "verifyPassword", "errName", kind,
                  "errDesription", text);
        return false;
      });
}

std::string Service::deleteMultiaccount(std::string_view keyUid) {
  std::string error = guarded(
      [&] {
        const std::string keyStore = profileKeyStorePath(keyUid);
        // An empty path means a malformed key uid. Raising here keeps it from the backend, and the
        // caller gets "deleteMultiaccount failed: invalid key uid".
        if (keyStore.empty()) throw backend::RpcException("invalid key uid");
        const backend::RpcResponse response = backend::deleteMultiaccount(keyUid, keyStore);
        const auto error = replyError(response.result);
        if (!error) {
          logInvalidReply(response.result);
          // Raised instead of returned, as is the answered error below, so that the handler logs
          // and prefixes all failures in one place.
          throw backend::RpcException("invalid response: no error field found");
        }
        if (!error->empty()) throw backend::RpcException(*error);
        LOG_DEBUG(topics::accountsService, "Account deleted succesfully");
        return std::string();
      },
      [](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::accountsService, "deleteMultiaccount failed", "procName",
                  "deleteMultiaccount", "errName", kind, "errDesription", text);
        return "deleteMultiaccount failed: " + text;
      });
  // Otherwise openedAccounts would go on listing the deleted profile from the cache.
  if (error.empty()) accounts_.clear();
  return error;
}

}  // namespace services::accounts
