// Recovery phrases, keys and the accounts derived from them.
#include "backend/accounts.h"
#include "backend/general.h"
#include "backend/guarded.h"
#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "services/accounts/async_tasks.h"
#include "services/accounts/event_args.h"
#include "services/accounts/service.h"
#include "services/accounts/task_args.h"

namespace services::accounts {

namespace topics = core::logging::topics;
using backend::guarded;

namespace {

// Every failure of these operations logs the same way and gives the operation's empty result.
template <class Result, class Body>
Result orEmpty(std::string_view procName, Body&& body) {
  // Callers name Result and let Body be deduced. An exception becomes Result{}, such as an empty
  // string or a record of empty fields, so the caller learns the reason only from the log.
  return guarded(std::forward<Body>(body),
                 [&](const std::string& kind, const std::string& text) -> Result {
                   LOG_ERROR(topics::accountsService, "error: ", "procName", procName, "errName",
                             kind, "errDesription", text);
                   return Result{};
                 });
}

// A reply whose error the backend set: logged with the message as both kind and description.
void logReplyError(std::string_view procName, const std::string& message) {
  LOG_ERROR(topics::accountsService, "error: ", "procName", procName, "errName", message,
            "errDesription", message);
}

}  // namespace

std::string Service::getRandomMnemonic() {
  return orEmpty<std::string>("getRandomMnemonic", [] {
    const backend::RpcResponse response = backend::getRandomMnemonic();
    // Thrown inside the guarded body on purpose: an error in the reply then takes the same path as
    // a failed call, being logged by orEmpty and answered with an empty text.
    if (response.error) throw backend::RpcException(response.error->message);
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  });
}

Service::MnemonicCheck Service::validateMnemonic(std::string_view mnemonic) {
  return orEmpty<MnemonicCheck>("validateMnemonic", [&] {
    const JsonNode reply = backend::validateMnemonic(mnemonic).result;
    MnemonicCheck check;
    if (!reply.is_object()) return check;
    // An "error" member decides the outcome, and keyUID then stays empty even if the reply has
    // one. An error that is not text is kept as its JSON form: {"error": 5} gives "5".
    if (auto error = reply.find("error"); error != reply.end()) {
      check.error = error->is_string() ? error->get<std::string>() : error->dump();
      return check;
    }
    if (auto keyUid = reply.find("keyUID"); keyUid != reply.end() && keyUid->is_string())
      check.keyUID = keyUid->get<std::string>();
    return check;
  });
}

GeneratedAccountDto Service::createAccountFromMnemonicAndDeriveAccountsForPaths(
    std::string_view mnemonic, const std::vector<std::string>& paths) {
  // An empty phrase is stopped before the backend is called, with the same empty record as a
  // failure.
  if (mnemonic.empty()) {
    LOG_ERROR(topics::accountsService, "empty mnemonic");
    return {};
  }
  return orEmpty<GeneratedAccountDto>("createAccountFromMnemonicAndDeriveAccountsForPaths", [&] {
    // The conversion belongs inside the guard, because a "derived" member that is not an object
    // makes it raise. The whole record is then empty, not just its derived accounts.
    return toGeneratedAccountDto(
        backend::createAccountFromMnemonicAndDeriveAccountsForPaths(mnemonic, paths).result);
  });
}

GeneratedAccountDto Service::createAccountFromMnemonic(std::string_view mnemonic,
                                                       bool includeEncryptionPath) {
  std::vector<std::string> paths;
  // With the flag set, the reply's entry for this path fills both derivedAccounts.encryption and
  // the derivations map. Without it no path is asked for.
  if (includeEncryptionPath) paths.emplace_back(kPathEncryption);
  return createAccountFromMnemonicAndDeriveAccountsForPaths(mnemonic, paths);
}

GeneratedAccountDto Service::createAccountFromPrivateKey(std::string_view privateKey) {
  if (privateKey.empty()) {
    LOG_ERROR(topics::accountsService, "empty private key");
    return {};
  }
  return orEmpty<GeneratedAccountDto>("createAccountFromPrivateKey", [&] {
    return toGeneratedAccountDto(backend::createAccountFromPrivateKey(privateKey).result);
  });
}

DerivedAccounts Service::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
    std::string_view extendedPublicKey, const std::vector<std::string>& paths) {
  // One name serves both logs, the one in orEmpty for exceptions and the one in logReplyError for
  // errors in the reply, so the entries can be matched.
  constexpr std::string_view procName = "deriveAccountsPublicInfoFromExtendedPublicKeyForPaths";
  if (extendedPublicKey.empty()) {
    LOG_ERROR(topics::accountsService, "empty extended public key");
    return {};
  }
  return orEmpty<DerivedAccounts>(procName, [&] {
    const backend::RpcResponse response =
        backend::deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(extendedPublicKey, paths);
    // The reply's error is looked at before the result: toDerivedAccounts raises on anything but
    // an object, and its general message would otherwise hide the backend's own.
    if (response.error) {
      logReplyError(procName, response.error->message);
      return DerivedAccounts{};
    }
    return toDerivedAccounts(response.result);
  });
}

std::string Service::deriveExtendedPublicKeyAtPath(std::string_view mnemonic) {
  constexpr std::string_view procName = "deriveExtendedPublicKeyAtPath";
  if (mnemonic.empty()) {
    LOG_ERROR(topics::accountsService, "empty mnemonic");
    return {};
  }
  return orEmpty<std::string>(procName, [&] {
    // Only the phrase is passed on; the path is not chosen here.
    const backend::RpcResponse response = backend::deriveExtendedPublicKeyAtPath(mnemonic);
    if (response.error) {
      logReplyError(procName, response.error->message);
      return std::string();
    }
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  });
}

void Service::fetchAddressesFromNotImportedMnemonic(std::string_view mnemonic,
                                                    const std::vector<std::string>& paths) {
  // The argument reaches the worker as encoded text, so the receiver travels as an integer and its
  // method as a name. The slot text has to match onAddressesFromNotImportedMnemonicFetched
  // exactly; renaming the method means changing it here too.
  FetchAddressesFromNotImportedMnemonicArg arg;
  arg.tptr = &fetchAddressesFromNotImportedMnemonicTask;
  arg.vptr = reinterpret_cast<std::uintptr_t>(vptr());
  arg.slot = "onAddressesFromNotImportedMnemonicFetched";
  arg.mnemonic = mnemonic;
  arg.paths = paths;
  core::tasks::start(*threadpool_, arg);
}

void Service::onAddressesFromNotImportedMnemonicFetched(const std::string& jsonString) {
  // Made outside the guarded body so that the event goes out exactly once on each path: with
  // derivations, with the task's error, or with the text of a failure while reading the reply.
  auto args = std::make_shared<DerivedAddressesArgs>();
  guarded(
      [&] {
        const JsonNode result = backend::readJsonValue(jsonString);
        // A missing error, or one that is not text, counts as no error, and reading goes on to the
        // addresses.
        const JsonNode* error =
            result.is_object() && result.contains("error") ? &result["error"] : nullptr;
        args->error = error != nullptr && error->is_string() ? error->get<std::string>() : "";
        // Leaves only the lambda; the emit below still runs and carries the error with empty
        // derivations.
        if (!args->error.empty()) return;
        const JsonNode& derived = result.at("derivedAddresses");
        // Only the map keyed by path goes into the event; the key pair's own fields and the five
        // fixed accounts are dropped. A reply that is not an object gives an empty map and no
        // error.
        args->derivations = toGeneratedAccountDto(derived).derivedAccounts.derivations;
      },
      [&](const std::string& kind, const std::string& text) {
        LOG_ERROR(topics::accountsService, "error: ", "procName",
                  "fetchAddressesFromNotImportedMnemonic", "errName", kind, "errDesription", text);
        // Listeners get the failure's text in the same field as an error from the task, so they
        // have one place to check.
        args->error = text;
      });
  backend::emit(*events_, derivedAddressesFromNotImportedMnemonicFetched, args);
}

}  // namespace services::accounts
