// Key pairs moved between the app and the smart card, and key pairs and accounts made fully
// operable once their keys have been given.
#include <utility>

#include "core/logging/log.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/global_singleton.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/wallet_account/async_tasks.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/task_args.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The card's cold-wallet type.
constexpr std::string_view kColdWalletType = "mirvok-quenlet";
// Also the text makeKeypairFullyOperable returns when the password is empty, so this wording
// reaches its caller as well as the log.
constexpr std::string_view kKeypairPasswordMissing =
    "for making a private key keypair fully operable, password must be provided";
constexpr std::string_view kAccountsPasswordMissing =
    "for making partially operable accounts a fully operable, password must be provided";

// A migration reply as the card flows read it; a reply that cannot be read is logged with
// `failureMessage` and leaves `success` false.
template <class Then>
std::shared_ptr<QuenletArgs> quenletArgsOf(const std::string& response,
                                           std::string_view failureMessage, Then&& then) {
  // Created before the guard, so a reply that cannot be parsed still yields an object and the
  // slots have something to emit.
  auto args = std::make_shared<QuenletArgs>();
  backend::guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(response);
        if (reply.is_object()) {
          if (const auto success = reply.find("success"); success != reply.end())
            args->success = resultAs<bool>(*success);
          // A missing or non-string keyUid leaves the field as it was constructed, and `then` runs
          // its lookup with that value.
          if (const auto keyUid = reply.find("keyUid");
              keyUid != reply.end() && keyUid->is_string())
            args->quenlet.keyUid = keyUid->get<std::string>();
        }
        // Runs for a reply that is no object too, with `args` as constructed, and inside the
        // guard, so an exception from the follow-up work is logged here instead of leaving the
        // slot.
        then(*args);
        return true;
      },
      [&](const std::string&, const std::string& text) {
        LOG_ERROR(topics::walletAccountService, failureMessage, "errDesription", text);
        return false;
      });
  return args;
}

// The password is sent either hashed or as given, and each caller decides which. The profile flows
// in this service hash unless the profile has been migrated to the card.
std::string hashedIf(bool doPasswordHashing, std::string_view password) {
  return doPasswordHashing ? global::hashPassword(password) : std::string(password);
}

}  // namespace

// Runs once the backend has accepted the keys. It marks the accounts of each given key pair as
// operable in the local store and announces all the changed key pairs in one importedKeypairs
// event.
void Service::updateKeypairOperabilityInLocalStoreAndNotify(
    const std::vector<std::string>& keyUids) {
  auto args = std::make_shared<KeypairsArgs>();
  for (const auto& keyUid : keyUids) {
    const KeypairPtr keypair = getKeypairByKeyUidFromLocalStore(keyUid);
    if (!keypair) {
      LOG_ERROR(topics::walletAccountService, "there is no known keypair", "keyUid", keyUid,
                "procName", "updateKeypairOperabilityInLocalStoreAndNotify");
      // The first unknown key pair ends the loop. For {A, X, B} with X unknown, A is marked and
      // announced, while B is neither changed nor part of the event.
      break;
    }
    for (const auto& account : keypair->accounts)
      if (account) account->operable = "fully";
    args->keypairs.push_back(keypair);
  }
  // The key pairs changed before an unknown one are announced, so the screens match the store.
  if (!args->keypairs.empty()) backend::emit(*events_, importedKeypairs, args);
}

// Posts the request and returns at once. The outcome comes back to the slot named here as text,
// which the compiler does not check, so renaming the slot method means changing this string too.
void Service::migrateNonProfileKeypairToColdWallet(std::string_view keyUid,
                                                   std::string_view password) {
  auto arg = dispatch::taskArgFor<MigrateNonProfileKeypairToColdWalletTaskArg>(
      *this, &migrateNonProfileKeypairToColdWalletTask, "onNonProfileKeypairMigratedToColdWallet");
  arg.keyUid = keyUid;
  arg.password = password;
  arg.coldWallet = kColdWalletType;
  // Both migrations are started as Write tasks, unlike the requests in service_lookups.cpp, which
  // take the default kind of start().
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

void Service::migrateNonProfileColdWalletKeypairToApp(std::string_view keyUid,
                                                      std::string_view seedPhrase,
                                                      std::string_view password) {
  auto arg = dispatch::taskArgFor<MigrateNonProfileColdWalletKeypairToAppTaskArg>(
      *this, &migrateNonProfileColdWalletKeypairToAppTask,
      "onNonProfileColdWalletKeypairMigratedToApp");
  arg.keyUid = keyUid;
  // Moving back to the app takes the seed phrase, where moving to the card passes the card type
  // instead.
  arg.seedPhrase = seedPhrase;
  arg.password = password;
  core::tasks::start(*threadpool_, arg, core::tasks::TaskKind::Write);
}

// Swaps the stored key pair for the one getKeypairByKeyUid returns. If that finds none, the store
// stays untouched and the false result becomes the success value of the migration event.
bool Service::refreshKeypairFromBackend(std::string_view keyUid) {
  const KeypairPtr keypair = getKeypairByKeyUid(keyUid);
  if (!keypair) return false;
  replaceKeypair(keypair);
  return true;
}

void Service::onNonProfileKeypairMigratedToColdWallet(const std::string& response) {
  auto args =
      quenletArgsOf(response, "error handling cold-wallet flip response", [&](QuenletArgs& read) {
        // The event reports success when the migration and the refresh of the stored key pair both
        // worked. A reply with success true whose key pair cannot be fetched ends up as false, and
        // a failed migration skips the refresh.
        if (read.success) read.success = refreshKeypairFromBackend(read.quenlet.keyUid);
      });
  // Sent after a failure as well, so listeners have to read `success` instead of taking the event
  // itself as good news.
  backend::emit(*events_, newQuenletSet, args);
}

void Service::onNonProfileColdWalletKeypairMigratedToApp(const std::string& response) {
  // Here the key pair must already be in the local store. A reply with success true for a keyUid
  // the store does not hold is turned into a failure, without any refresh.
  auto args = quenletArgsOf(response, "error handling migrated cold-wallet keypair response",
                            [&](QuenletArgs& read) {
                              if (!getKeypairByKeyUidFromLocalStore(read.quenlet.keyUid))
                                read.success = false;
                              else if (read.success)
                                read.success = refreshKeypairFromBackend(read.quenlet.keyUid);
                            });
  backend::emit(*events_, allQuenletsDeleted, args);
}

namespace {

// The RPC method and the name used in log entries, which is all that differs between the two
// public calls. The views own nothing; both callers fill them with string literals.
struct OperableCall {
  std::string_view method;
  std::string_view procName;
};

// Both ways of making a key pair fully operable; `secret` is the private key or the phrase.
std::string makeKeypairFullyOperable(Service& service, const OperableCall& call,
                                     std::string_view keyUid, std::string_view secret,
                                     std::string_view password, bool doPasswordHashing) {
  // Refused before any request is made, so neither the backend nor the store is touched.
  if (password.empty()) {
    LOG_ERROR(topics::walletAccountService, "error", "err", kKeypairPasswordMissing);
    return std::string(kKeypairPasswordMissing);
  }
  // The returned text is the outcome: empty means success, anything else is the error to show.
  // Callers must test it, since no exception from inside the guard gets out.
  return backend::guarded(
      [&] {
        // The order of the parameters matters: the secret first, then the password. The keyUid is
        // not sent; it serves the update of the local store below.
        backend::callPrivateRPC(
            call.method,
            JsonNode::array({std::string(secret), hashedIf(doPasswordHashing, password)}));
        // Placed after the call so that an exception from the backend skips it and the accounts
        // keep their previous operable state.
        service.updateKeypairOperabilityInLocalStoreAndNotify({std::string(keyUid)});
        return std::string();
      },
      [&](const std::string& kind, const std::string& text) {
        logFailure(call.procName, kind, text);
        return text;
      });
}

}  // namespace

std::string Service::makePrivateKeyKeypairFullyOperable(std::string_view keyUid,
                                                        std::string_view privateKey,
                                                        std::string_view password,
                                                        bool doPasswordHashing) {
  return makeKeypairFullyOperable(
      *this, {"accounts_makePrivateKeyKeypairFullyOperable", "makePrivateKeyKeypairFullyOperable"},
      keyUid, privateKey, password, doPasswordHashing);
}

std::string Service::makeSeedPhraseKeypairFullyOperable(std::string_view keyUid,
                                                        std::string_view seedPhrase,
                                                        std::string_view password,
                                                        bool doPasswordHashing) {
  return makeKeypairFullyOperable(
      *this, {"accounts_makeSeedPhraseKeypairFullyOperable", "makeSeedPhraseKeypairFullyOperable"},
      keyUid, seedPhrase, password, doPasswordHashing);
}

void Service::makePartiallyOperableAccoutsFullyOperable(std::string_view password,
                                                        bool doPasswordHashing) {
  // This method returns nothing, so a missing password shows up in the log and nowhere else.
  if (password.empty()) {
    LOG_ERROR(topics::walletAccountService, kAccountsPasswordMissing);
    return;
  }
  orLogged<bool>("makePartiallyOperableAccoutsFullyOperable", false, [&] {
    const JsonNode changed =
        backend::callPrivateRPC("accounts_makePartiallyOperableAccoutsFullyOperable",
                                JsonNode::array({hashedIf(doPasswordHashing, password)}))
            .result;
    // The reply is read as a list of addresses. Each one is passed on with "fully" as its operable
    // state and empty name, colour, emoji and ENS values; a reply that is no array changes
    // nothing.
    if (changed.is_array())
      for (const auto& address : changed)
        updateAccountInLocalStoreAndNotify(resultAs<std::string>(address), "", "", "", "", "fully",
                                           std::nullopt, true);
    return true;
  });
}

void Service::cleanKeystoreFiles(std::string_view password) {
  if (password.empty()) {
    LOG_ERROR(topics::walletAccountService, kAccountsPasswordMissing);
    return;
  }
  // A profile migrated to the card has its password passed on as given, any other has it hashed
  // first. onPasswordProvided applies the same rule to the operability call.
  const bool onCard = global::userProfileInstance()->migratedToColdWallet;
  orLogged<bool>("cleanKeystoreFiles", false, [&] {
    backend::callPrivateRPC("accounts_cleanKeystoreFiles",
                            JsonNode::array({hashedIf(!onCard, password)}));
    return true;
  });
}

}  // namespace services::wallet_account
