// Account and key pair operations: each asks the backend for one change and, when it is made,
// brings the store in line and announces it. A failure is logged and reported in the result.
#include "backend/accounts.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The fixed type of a key pair kept on the smart card.
constexpr std::string_view kColdWalletType = "mirvok-quenlet";
// Both logged and returned to the caller, so this wording can reach whoever shows the error.
constexpr std::string_view kPrivateKeyPasswordRequired =
    "for adding new private key account, password must be provided";

// With `hash` false the password goes out exactly as given, so the caller decides whether it is
// already in the form the backend expects.
std::string hashedIf(bool hash, std::string_view password) {
  return hash ? global::hashPassword(password) : std::string(password);
}

// Deleting: a profile on the smart card has no password of ours to hash.
std::string deletionPassword(std::string_view password) {
  return global::userProfileInstance()->migratedToColdWallet ? std::string(password)
                                                             : global::hashPassword(password);
}

// An add operation: "" once the backend made it, else the failure's text.
template <class Body>
std::string addOperation(std::string_view procName, Body&& body) {
  // The whole body is guarded, not just the backend call, so an exception from the store step
  // after it is also logged and returned as an error text.
  return backend::guarded(
      [&] {
        body();
        return std::string();
      },
      [&](const std::string& kind, const std::string& text) {
        // The log gets the kind and the text of the failure, the caller only the text.
        logFailure(procName, kind, text);
        return text;
      });
}

// An operation with no result; a failure is only logged.
template <class Body>
void operation(std::string_view procName, Body&& body) {
  // orLogged needs a value to return, so a bool stands in and is thrown away; callers of
  // `operation` cannot learn whether the body succeeded.
  orLogged<bool>(procName, false, [&] {
    body();
    return true;
  });
}

// The stored account of an address; none, with its record, when the store lacks it.
Service::AccountPtr knownAccount(const Service& service, std::string_view address,
                                 std::string_view procName) {
  Service::AccountPtr account = service.getAccountByAddress(address);
  if (!account)
    LOG_ERROR(topics::walletAccountService,
              "account's address is not among known addresses: ", "address", address, "procName",
              procName);
  return account;
}

// The key pair twin of knownAccount: an unknown keyUid is logged and gives null, which callers
// must test before they use the pointer.
Service::KeypairPtr knownKeypair(const Service& service, std::string_view keyUid,
                                 std::string_view procName) {
  Service::KeypairPtr keypair = service.getKeypairByKeyUidFromLocalStore(keyUid);
  if (!keypair)
    LOG_ERROR(topics::walletAccountService, "there is no known keypair", "keyUid", keyUid,
              "procName", procName);
  return keypair;
}

// The arguments are positional, and neighbours such as isWallet and isChat share a type, so a
// swapped pair would compile and send wrong data.
JsonNode accountObjectOf(const WalletAccountDto& account) {
  return backend::accountObject(account.address, account.keyUid, account.isWallet, account.isChat,
                                account.walletType, account.path, account.publicKey, account.name,
                                account.emoji, account.colorId, account.hideFromTotalBalance);
}

// Empty means "keep what is stored": orStored("", "Savings") gives "Savings", so a field cannot be
// cleared this way. The view points into one of the two arguments, so `stored` must outlive it.
std::string_view orStored(std::string_view given, const std::string& stored) {
  return given.empty() ? std::string_view(stored) : given;
}

}  // namespace

std::string Service::addWalletAccount(std::string_view password, bool doPasswordHashing,
                                      std::string_view name, std::string_view address,
                                      std::string_view path, std::string_view publicKey,
                                      std::string_view keyUid, std::string_view accountType,
                                      std::string_view colorId, std::string_view emoji,
                                      bool hideFromTotalBalance) {
  return addOperation("addWalletAccount", [&] {
    // An empty password is sent as empty even when hashing is asked for, so the backend does not
    // receive a hash of nothing.
    const std::string sent =
        password.empty() ? std::string() : hashedIf(doPasswordHashing, password);
    backend::addAccount(sent, name, address, path, publicKey, keyUid, accountType, colorId, emoji,
                        hideFromTotalBalance);
    // Reached only when addAccount did not throw, so a refused account never enters the store.
    addNewAccountToLocalStoreAndNotify(true);
  });
}

std::string Service::addNewPrivateKeyKeypair(std::string_view privateKey, std::string_view password,
                                             bool doPasswordHashing, std::string_view keypairName,
                                             const WalletAccountParams& account) {
  // Checked before addOperation, so a missing password is refused without a backend request. The
  // seed phrase variant below accepts an empty one.
  if (password.empty()) {
    LOG_ERROR(topics::walletAccountService, "error", "err", kPrivateKeyPasswordRequired);
    return std::string(kPrivateKeyPasswordRequired);
  }
  return addOperation("addNewPrivateKeyKeypair", [&] {
    // The backend reads these by position: key, password, key pair name, account.
    const JsonNode params =
        JsonNode::array({std::string(privateKey), hashedIf(doPasswordHashing, password),
                         std::string(keypairName), walletAccountParamsToJson(account)});
    backend::callPrivateRPC("accounts_addKeypairViaPrivateKey", params);
    addNewAccountToLocalStoreAndNotify(true);
  });
}

std::string Service::addNewSeedPhraseKeypair(std::string_view seedPhrase, std::string_view password,
                                             bool doPasswordHashing, std::string_view keypairName,
                                             const WalletAccountParams& account) {
  return addOperation("addNewSeedPhraseKeypair", [&] {
    // Hashing is skipped for an empty password, which therefore arrives empty, as in
    // addWalletAccount.
    const JsonNode params = JsonNode::array(
        {std::string(seedPhrase), hashedIf(doPasswordHashing && !password.empty(), password),
         std::string(keypairName), "", walletAccountParamsToJson(account)});
    backend::callPrivateRPC("accounts_addKeypairViaSeedPhrase", params);
    addNewAccountToLocalStoreAndNotify(true);
  });
}

std::string Service::addNewColdWalletStoredKeypair(std::string_view keyUid,
                                                   std::string_view keypairName,
                                                   std::string_view extendedPublicKey,
                                                   std::string_view masterAddress,
                                                   const std::vector<AccountPtr>& accounts) {
  return addOperation("addNewColdWalletStoredKeypair", [&] {
    JsonNode list = JsonNode::array();
    // Each pointer is dereferenced unchecked, so the caller must pass no null accounts.
    for (const auto& account : accounts) list.push_back(accountObjectOf(*account));
    // The master address comes before the key pair name here, unlike in the method's own
    // parameters. The order is what gives each text its meaning.
    const JsonNode params =
        JsonNode::array({std::string(keyUid), std::string(masterAddress), std::string(keypairName),
                         std::string(extendedPublicKey), std::string(kColdWalletType), list});
    backend::callPrivateRPC("accounts_addKeypairStoredToColdWallet", params);
    // One request adds all the accounts, but the store step is run once per account: three
    // accounts mean one request and three calls. An empty list leaves the store untouched.
    for (std::size_t i = 0; i < accounts.size(); ++i) addNewAccountToLocalStoreAndNotify(true);
  });
}

bool Service::updateWalletAccount(std::string_view address, std::string_view accountName,
                                  std::string_view colorId, std::string_view emoji) {
  constexpr std::string_view procName = "updateWalletAccount";
  // False covers both an unknown address, which is logged by knownAccount, and an exception, which
  // is logged by orLogged.
  return orLogged<bool>(procName, false, [&] {
    const AccountPtr account = knownAccount(*this, address, procName);
    if (!account) return false;
    // The backend is sent the full record, so whatever the caller does not change is filled in
    // from the stored account. With a new name and an empty colour and emoji, only the name
    // differs.
    backend::updateAccount(orStored(accountName, account->name), account->address, account->path,
                           account->publicKey, account->keyUid, account->walletType,
                           orStored(colorId, account->colorId), orStored(emoji, account->emoji),
                           account->isWallet, account->isChat, account->hideFromTotalBalance);
    // The values go on as given, empty ones included. The nullopt sits where moveAccountFinally
    // passes the outcome of a move, and this is not a move.
    updateAccountInLocalStoreAndNotify(address, accountName, colorId, emoji, "", "", std::nullopt,
                                       true);
    return true;
  });
}

bool Service::updateWatchAccountHiddenFromTotalBalance(std::string_view address,
                                                       bool hideFromTotalBalance) {
  constexpr std::string_view procName = "updateWatchAccountHiddenFromTotalBalance";
  return orLogged<bool>(procName, false, [&] {
    const AccountPtr account = knownAccount(*this, address, procName);
    if (!account) return false;
    // Every field but the last repeats the stored account, so the flag is the only change
    // requested.
    backend::updateAccount(account->name, account->address, account->path, account->publicKey,
                           account->keyUid, account->walletType, account->colorId, account->emoji,
                           account->isWallet, account->isChat, hideFromTotalBalance);
    // Set after the backend has accepted the change, so an exception leaves the stored flag as it
    // was. The event then carries this same account object with the new value.
    account->hideFromTotalBalance = hideFromTotalBalance;
    emitAccountEvent(accountHiddenChanged, account);
    return true;
  });
}

void Service::moveAccountFinally(std::int64_t fromPosition, std::int64_t toPosition) {
  // Becomes false when the request throws; the method does not stop there, because the outcome is
  // needed below.
  const bool moved = orLogged<bool>("moveAccountFinally", false, [&] {
    backend::callPrivateRPC("accounts_moveWalletAccount",
                            JsonNode::array({fromPosition, toPosition}));
    return true;
  });
  // Runs whether or not the move was made, with `moved` telling which. The address is empty
  // because the change concerns the order of accounts, not the details of one.
  updateAccountInLocalStoreAndNotify("", "", "", "", "", "", moved, true);
}

void Service::deleteAccount(std::string_view address, std::string_view password) {
  operation("deleteAccount", [&] {
    backend::callPrivateRPC("accounts_deleteAccount",
                            JsonNode::array({std::string(address), deletionPassword(password)}));
    // Follows the backend call so that a refused deletion, for instance over a wrong password,
    // leaves the account in the store.
    removeAccountFromLocalStoreAndNotify(address, true);
  });
}

void Service::deleteKeypair(std::string_view keyUid, std::string_view password) {
  constexpr std::string_view procName = "deleteKeypair";
  // Fetched before anything is deleted: the accounts and the name are needed afterwards, and the
  // shared pointer keeps the key pair alive even if the store lets go of it.
  const KeypairPtr keypair = knownKeypair(*this, keyUid, procName);
  if (!keypair) return;
  operation(procName, [&] {
    backend::callPrivateRPC("accounts_deleteKeypair",
                            JsonNode::array({std::string(keyUid), deletionPassword(password)}));
    updateAccountsPositions();
    // Loops over addresses rather than over the account list itself, since the removals may change
    // that list.
    for (const auto& address : addressesOf(keypair->accounts))
      removeAccountFromLocalStoreAndNotify(address, true);
    // Sent after the accounts are gone, and it carries the name only.
    auto args = std::make_shared<KeypairArgs>();
    args->keyPairName = keypair->name;
    backend::emit(*events_, keypairDeleted, args);
  });
}

void Service::updateKeypairName(std::string_view keyUid, std::string_view name) {
  constexpr std::string_view procName = "updateKeypairName";
  const KeypairPtr keypair = knownKeypair(*this, keyUid, procName);
  if (!keypair) return;
  operation(procName, [&] {
    backend::callPrivateRPC("accounts_updateKeypairName",
                            JsonNode::array({std::string(keyUid), std::string(name)}));
    auto args = std::make_shared<KeypairArgs>();
    // A new record with just the keyUid and the new name, not the stored key pair, so receivers
    // should not expect accounts or other details in it.
    args->keypair = std::make_shared<accounts::KeypairDto>();
    args->keypair->keyUid = keyUid;
    args->keypair->name = name;
    // Must be read before the next assignment overwrites it. Renaming "Main" to "Travel" gives
    // oldKeypairName "Main" and a stored name of "Travel".
    args->oldKeypairName = keypair->name;
    keypair->name = name;
    // Emitted last, so a handler that looks the key pair up in the store already finds the new
    // name.
    backend::emit(*events_, keypairNameChanged, args);
  });
}

}  // namespace services::wallet_account
