// The wallet's accounts and key pairs: adding (watch-only, derived, from a private key, from a
// recovery phrase, kept on the card), editing, reordering and deleting them, and the queries
// about them. A change that needs the profile's key takes the password the profile's login
// accepts; watch-only accounts and key pairs on the card need none.
#include <algorithm>
#include <string>
#include <string_view>

#include "methods.h"
#include "wallet/wallet_accounts.h"
#include "wallet/wallet_params.h"

namespace standin {
namespace {

// Addresses a key pair suggests are shown a page at a time.
constexpr std::int64_t kAddressesPerPage = 20;
// Ends in a slash so that an index can be appended directly, and derivationIndex can read what
// follows as a plain number.
constexpr std::string_view kWalletBranch = "m/44'/60'/0'/0/";

// `what` names the parameter in the failure text. A number with a fraction part, even 1.0, is
// refused.
std::int64_t integerAt(const Json& params, std::size_t index, const char* what) {
  const Json& value = param(params, index);
  if (!value.is_number_integer()) throw invalidParams(std::string(what) + " must be an integer");
  return value.get<std::int64_t>();
}

// Returns a reference into params, so it must not outlive them.
const Json& objectAt(const Json& params, std::size_t index, const char* what) {
  const Json& value = param(params, index);
  if (!value.is_object()) throw invalidParams(std::string(what) + " must be an object");
  return value;
}

// A missing member and one that is not a boolean both count as false.
bool flagOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Creates the list when it is missing and replaces a value that is not an array, so callers can
// append or iterate without checking. It therefore changes the key pair it is given.
Json& accountsOf(Json& keypair) {
  Json& accounts = keypair["accounts"];
  if (!accounts.is_array()) accounts = Json::array();
  return accounts;
}

// The "cold-wallet" member alone decides this. Key pairs for which it is true skip the password
// check, so it has to stay empty for the others.
bool onCard(const Json& keypair) {
  return !stringMember(keypair, "cold-wallet").empty();
}

// The index N of a path "m/44'/60'/0'/0/N", or -1.
std::int64_t derivationIndex(std::string_view path) {
  // The branch without a number after it has no index either.
  if (!path.starts_with(kWalletBranch) || path.size() == kWalletBranch.size()) return -1;
  std::int64_t index = 0;
  for (char c : path.substr(kWalletBranch.size())) {
    // The limit is tested before each multiplication, so the result is at most 1,000,000 * 10 + 9
    // and cannot overflow. For a path ending in "/0/12" the index goes from 1 to 12; any character
    // that is not a digit gives -1.
    if (c < '0' || c > '9' || index > 1'000'000) return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

// The stored index only grows: with 3 stored, a path with index 1 changes nothing, and neither
// does a path outside the branch, whose -1 is below the default of 0.
void noteDerivationIndex(Json& keypair, std::string_view path) {
  const std::int64_t index = derivationIndex(path);
  if (index > keypair.value("last-used-derivation-index", std::int64_t{0}))
    keypair["last-used-derivation-index"] = index;
}

// Takes the number to be added, so that a batch is accepted or refused as a whole: reaching the
// limit exactly is allowed, going one over is not.
void checkAccountCapacity(const Json& wallet, std::int64_t adding) {
  if (walletAccountCount(wallet) + adding > kMaxWalletAccounts)
    throw failure("no more accounts can be added");
}

void checkNewKeypair(const Json& wallet, std::string_view keyUid, std::int64_t accounts) {
  if (findKeypair(wallet, keyUid) != nullptr) throw failure("keypair already exists");
  if (static_cast<std::int64_t>(keypairsOf(wallet).size()) >= kMaxKeypairs)
    throw failure("no more keypairs can be added");
  checkAccountCapacity(wallet, accounts);
}

// Looks only at accounts already in the wallet. Accounts of a key pair that is still being
// assembled have to be compared separately, as addKeypairStoredToColdWallet does.
void checkNewAddress(const Json& wallet, std::string_view address) {
  if (!isAddress(address)) throw failure("invalid address");
  if (findWalletAccount(wallet, address) != nullptr) throw failure("account already exists");
}

// The account of {"name", "path", "emoji", "colorId"} that a new key pair comes with.
AccountFields newKeypairAccount(const Json& request, std::string_view keyUid,
                                std::string_view type) {
  // Leaves address, public key and position unset. The caller fills them in from derived keys,
  // from the request or from the wallet.
  AccountFields fields;
  fields.keyUid = keyUid;
  fields.type = type;
  fields.name = stringMember(request, "name");
  fields.path = stringMember(request, "path");
  fields.emoji = stringMember(request, "emoji");
  fields.colorId = stringMember(request, "colorId");
  return fields;
}

// Starts without accounts and with a last used index of 0. The caller appends the accounts and
// calls noteDerivationIndex for each before storing the key pair.
Json newKeypair(std::string_view keyUid, std::string_view name, std::string_view type,
                std::string_view derivedFrom, std::string_view xpub, std::string_view coldWallet) {
  return Json{{"key-uid", std::string(keyUid)},
              {"name", std::string(name)},
              {"type", std::string(type)},
              {"derived-from", std::string(derivedFrom)},
              {"last-used-derivation-index", 0},
              {"synced-from", ""},
              {"removed", false},
              {"xpub", std::string(xpub)},
              {"cold-wallet", std::string(coldWallet)},
              {"accounts", Json::array()}};
}

// Adds a key pair made from keys the profile now holds, with its one account.
void addKeypairWithAccount(Json keypair, AccountFields account) {
  // The checks run inside the change, against the same wallet the key pair is added to, so a
  // result from an earlier snapshot cannot be out of date here. The account goes into the key pair
  // first, because the key pair is moved into the wallet last.
  changeLoggedInWallet([&](Json& wallet) {
    checkNewKeypair(wallet, stringMember(keypair, "key-uid"), 1);
    checkNewAddress(wallet, account.address);
    account.position = nextPosition(wallet);
    noteDerivationIndex(keypair, account.path);
    accountsOf(keypair).push_back(accountRecord(account));
    keypairsOf(wallet).push_back(std::move(keypair));
  });
}

// Works in two steps: the password is checked against a snapshot of the wallet, then the account
// is checked and added within one change to the stored wallet. The address and public key are
// taken from the request and not derived here.
Json addAccount(const Json& params) {
  const std::string password = textAt(params, 0, "the password");
  const Json& request = objectAt(params, 1, "the account");
  AccountFields fields;
  fields.address = stringMember(request, "address");
  fields.keyUid = stringMember(request, "key-uid");
  fields.type = stringMember(request, "type");
  fields.path = stringMember(request, "path");
  fields.publicKey = stringMember(request, "public-key");
  fields.name = stringMember(request, "name");
  fields.emoji = stringMember(request, "emoji");
  fields.colorId = stringMember(request, "colorId");
  fields.hidden = flagOf(request, "hidden");
  // A request without a key uid becomes watch-only whatever type it names. Clearing the uid for
  // type "watch" keeps the record consistent with deleteAccount, which asks for no password when
  // the uid is empty.
  const bool watchOnly = fields.type == "watch" || fields.keyUid.empty();
  if (watchOnly) {
    fields.type = "watch";
    fields.keyUid.clear();
  } else {
    // The password is checked before the store is locked; only a card's key pair needs none.
    const Json wallet = loggedInWallet();
    const Json* keypair = findKeypair(wallet, fields.keyUid);
    if (keypair == nullptr) throw failure("keypair not found");
    if (!onCard(*keypair)) checkLoggedInPassword(password);
  }
  changeLoggedInWallet([&](Json& wallet) {
    // Applies to both kinds of account, so an address cannot be watched and belong to a key pair
    // at the same time.
    checkNewAddress(wallet, fields.address);
    fields.position = nextPosition(wallet);
    if (watchOnly) {
      // Watch-only accounts have a limit of their own and return before checkAccountCapacity is
      // reached.
      if (static_cast<std::int64_t>(watchOnlyAccountsOf(wallet).size()) >= kMaxWatchOnlyAccounts)
        throw failure("no more watch-only accounts can be added");
      watchOnlyAccountsOf(wallet).push_back(accountRecord(fields));
      return;
    }
    // Looked up again because the earlier pointer refers to the snapshot, and the key pair may
    // have been deleted since then.
    Json* keypair = findKeypair(wallet, fields.keyUid);
    if (keypair == nullptr) throw failure("keypair not found");
    checkAccountCapacity(wallet, 1);
    // A type given in the request is kept; only a missing one is chosen from the key pair.
    if (fields.type.empty())
      fields.type = stringMember(*keypair, "type") == "profile" ? "generated" : "seed";
    noteDerivationIndex(*keypair, fields.path);
    accountsOf(*keypair).push_back(accountRecord(fields));
  });
  return Json();
}

// The password is checked before any key is computed from the private key. The address and public
// key come from that key, and an address in the request is ignored.
Json addKeypairViaPrivateKey(const Json& params) {
  const std::string privateKey = textAt(params, 0, "the private key");
  checkLoggedInPassword(textAt(params, 1, "the password"));
  const std::string name = textAt(params, 2, "the keypair name");
  const Json& request = objectAt(params, 3, "the account");
  const KeyMaterial keys = keysFromPrivateKey(privateKey);
  AccountFields account = newKeypairAccount(request, keys.keyUid, "key");
  account.address = keys.address;
  account.publicKey = keys.publicKey;
  // The key's own address serves as "derived-from", and the extended public key stays empty
  // because a single private key has no child addresses here.
  addKeypairWithAccount(newKeypair(keys.keyUid, name, "key", keys.address, "", ""),
                        std::move(account));
  return Json();
}

Json addKeypairViaSeedPhrase(const Json& params) {
  const std::string phrase = textAt(params, 0, "the recovery phrase");
  checkLoggedInPassword(textAt(params, 1, "the password"));
  const std::string name = textAt(params, 2, "the keypair name");
  // The account is read at index 4; index 3 is not looked at.
  const Json& request = objectAt(params, 4, "the account");
  const KeyMaterial keys = keysFromMnemonic(normalizeMnemonic(phrase));
  AccountFields account = newKeypairAccount(request, keys.keyUid, "seed");
  // The path has to be settled before the derivation, since address and public key both depend on
  // it. The same path is later recorded on the account and noted as the last used index.
  if (account.path.empty()) account.path = kDefaultWalletPath;
  const Json derived = derivedAccount(keys, account.path);
  account.address = stringMember(derived, "address");
  account.publicKey = stringMember(derived, "publicKey");
  // "derived-from" holds the address of the phrase's key material, while the account holds the
  // address derived at its path.
  addKeypairWithAccount(newKeypair(keys.keyUid, name, "seed", keys.address, keys.xpub, ""),
                        std::move(account));
  return Json();
}

// No password is asked, because no private key passes through here: the addresses, public keys and
// extended public key are taken from the request as given. The non-empty cold wallet type is what
// makes onCard true for this key pair later.
Json addKeypairStoredToColdWallet(const Json& params) {
  const std::string keyUid = textAt(params, 0, "the key uid");
  const std::string masterAddress = textAt(params, 1, "the master address");
  const std::string name = textAt(params, 2, "the keypair name");
  const std::string xpub = textAt(params, 3, "the extended public key");
  const std::string coldWallet = textAt(params, 4, "the cold wallet type");
  const Json& accounts = param(params, 5);
  if (keyUid.empty()) throw invalidParams("the key uid must not be empty");
  if (coldWallet.empty()) throw invalidParams("the cold wallet type must not be empty");
  if (!accounts.is_array()) throw invalidParams("the accounts must be an array");
  changeLoggedInWallet([&](Json& wallet) {
    // Capacity is checked once for the whole list, before any account is built.
    checkNewKeypair(wallet, keyUid, static_cast<std::int64_t>(accounts.size()));
    Json keypair = newKeypair(keyUid, name, "seed", masterAddress, xpub, coldWallet);
    // Read once and then counted up locally, because the new accounts are not in the wallet until
    // the key pair is pushed at the end. With a next position of 4, three accounts get 4, 5 and 6.
    std::int64_t position = nextPosition(wallet);
    for (const auto& request : accounts) {
      if (!request.is_object()) throw invalidParams("an account must be an object");
      AccountFields fields = newKeypairAccount(request, keyUid, "seed");
      fields.address = stringMember(request, "address");
      fields.publicKey = stringMember(request, "public-key");
      fields.hidden = flagOf(request, "hidden");
      checkNewAddress(wallet, fields.address);
      // Catches an address that appears twice within the request, which checkNewAddress cannot see
      // yet.
      for (const auto& added : accountsOf(keypair))
        if (sameAddress(stringMember(added, "address"), fields.address))
          throw failure("account already exists");
      fields.position = position++;
      noteDerivationIndex(keypair, fields.path);
      accountsOf(keypair).push_back(accountRecord(fields));
    }
    keypairsOf(wallet).push_back(std::move(keypair));
  });
  return Json();
}

// Runs `change` on the stored account of an address.
template <class Change>
void changeAccount(std::string_view address, Change&& change) {
  // Searches key pairs first, then watch-only accounts, and stops at the first match. The change
  // gets a reference to the stored record, so it edits in place; with no match the call fails.
  changeLoggedInWallet([&](Json& wallet) {
    for (auto& keypair : keypairsOf(wallet))
      for (auto& account : accountsOf(keypair))
        if (sameAddress(stringMember(account, "address"), address)) return change(account);
    for (auto& account : watchOnlyAccountsOf(wallet))
      if (sameAddress(stringMember(account, "address"), address)) return change(account);
    throw failure("account not found");
  });
}

Json updateAccount(const Json& params) {
  const Json& request = objectAt(params, 0, "the account");
  changeAccount(stringMember(request, "address"), [&](Json& account) {
    // Only members that are present and of the right type are copied, so a partial request leaves
    // the others as they were, and a wrong type is ignored without a failure. The address serves
    // only to find the account and cannot be changed here.
    for (const char* key : {"name", "emoji", "colorId"})
      if (request.contains(key) && request[key].is_string()) account[key] = request[key];
    if (request.contains("hidden") && request["hidden"].is_boolean())
      account["hidden"] = request["hidden"];
  });
  return Json();
}

Json moveWalletAccount(const Json& params) {
  const std::int64_t from = integerAt(params, 0, "the position to move from");
  const std::int64_t to = integerAt(params, 1, "the position to move to");
  changeLoggedInWallet([&](Json& wallet) {
    // The range check and the shifting count on positions that run from 0 without gaps, so they
    // are compacted first, and the next free position then equals the number of places.
    compactPositions(wallet);
    const std::int64_t count = nextPosition(wallet);
    if (from < 0 || from >= count || to < 0 || to >= count) throw failure("invalid position");
    // Those between the two places shift by one towards the place the moved one left.
    const auto shift = [&](Json& account) {
      // The chat account takes no place in the order, so it must neither move nor be shifted.
      if (account.value("chat", false)) return;
      const std::int64_t position = account["position"].get<std::int64_t>();
      // Moving 1 to 3 turns positions 1, 2, 3 into 3, 1, 2; moving 3 to 1 turns them into 2, 3, 1.
      // Each account is visited once and judged by its old position, so no place ends up taken
      // twice. With equal positions nothing changes.
      if (position == from) {
        account["position"] = to;
      } else if (from < to && position > from && position <= to) {
        account["position"] = position - 1;
      } else if (from > to && position >= to && position < from) {
        account["position"] = position + 1;
      }
    };
    // Key pair accounts and watch-only accounts share one numbering, so both lists have to be
    // shifted.
    for (auto& keypair : keypairsOf(wallet))
      for (auto& account : accountsOf(keypair)) shift(account);
    for (auto& account : watchOnlyAccountsOf(wallet)) shift(account);
  });
  return Json();
}

// Decides on a snapshot whether the account may be deleted and whether a password is needed, then
// deletes by address in the stored wallet. The pointers found in the snapshot are not used for the
// change.
Json deleteAccount(const Json& params) {
  const std::string address = textAt(params, 0, "the address");
  const std::string password = textAt(params, 1, "the password");
  const Json wallet = loggedInWallet();
  const Json* account = findWalletAccount(wallet, address);
  if (account == nullptr) throw failure("account not found");
  const std::string keyUid = stringMember(*account, "key-uid");
  if (!keyUid.empty()) {
    if (account->value("chat", false)) throw failure("cannot delete the chat account");
    const Json* keypair = findKeypair(wallet, keyUid);
    // Only the profile key pair's account at the default path is protected; an account at the same
    // path in another key pair can be deleted.
    if (keypair != nullptr && stringMember(*keypair, "type") == "profile" &&
        stringMember(*account, "path") == kDefaultWalletPath)
      throw failure("cannot delete the default wallet account");
    // If the account names a key pair that is not found, the password is asked for as well.
    if (keypair == nullptr || !onCard(*keypair)) checkLoggedInPassword(password);
  }
  changeLoggedInWallet([&](Json& stored) {
    const auto matches = [&](const Json& entry) {
      return sameAddress(stringMember(entry, "address"), address);
    };
    Json& watched = watchOnlyAccountsOf(stored);
    watched.erase(std::remove_if(watched.begin(), watched.end(), matches), watched.end());
    Json& keypairs = keypairsOf(stored);
    for (auto& keypair : keypairs) {
      // A missing list becomes an empty one here, so the step below removes every key pair without
      // accounts, not just one that lost its last account now.
      Json& accounts = accountsOf(keypair);
      accounts.erase(std::remove_if(accounts.begin(), accounts.end(), matches), accounts.end());
    }
    // A key pair goes with its last account.
    keypairs.erase(std::remove_if(keypairs.begin(), keypairs.end(),
                                  [](Json& keypair) { return accountsOf(keypair).empty(); }),
                   keypairs.end());
    // Closes the gap the deleted account left in the order.
    compactPositions(stored);
  });
  return Json();
}

Json deleteKeypair(const Json& params) {
  const std::string keyUid = textAt(params, 0, "the key uid");
  const std::string password = textAt(params, 1, "the password");
  const Json wallet = loggedInWallet();
  const Json* keypair = findKeypair(wallet, keyUid);
  if (keypair == nullptr) throw failure("keypair not found");
  // Refused before the password is looked at, so no password makes the profile's own key pair
  // deletable.
  if (stringMember(*keypair, "type") == "profile")
    throw failure("cannot delete the profile keypair");
  if (!onCard(*keypair)) checkLoggedInPassword(password);
  changeLoggedInWallet([&](Json& stored) {
    Json& keypairs = keypairsOf(stored);
    // Its accounts are stored inside the key pair and go with it, which is why the positions are
    // compacted afterwards.
    keypairs.erase(
        std::remove_if(keypairs.begin(), keypairs.end(),
                       [&](const Json& entry) { return stringMember(entry, "key-uid") == keyUid; }),
        keypairs.end());
    compactPositions(stored);
  });
  return Json();
}

// Changes a label only, so no password is taken. Accounts keep their own names.
Json updateKeypairName(const Json& params) {
  const std::string keyUid = textAt(params, 0, "the key uid");
  const std::string name = textAt(params, 1, "the name");
  if (name.empty()) throw failure("a keypair name cannot be empty");
  changeLoggedInWallet([&](Json& wallet) {
    Json* keypair = findKeypair(wallet, keyUid);
    if (keypair == nullptr) throw failure("keypair not found");
    (*keypair)["name"] = name;
  });
  return Json();
}

// The reference points into the wallet passed in. Callers that go on using it keep that wallet in
// a local variable first.
const Json& keypairOrFail(const Json& wallet, std::string_view keyUid) {
  const Json* keypair = findKeypair(wallet, keyUid);
  if (keypair == nullptr) throw failure("keypair not found");
  return *keypair;
}

// 0 stands both for a key pair that has used no index and for one that has used only index 0.
std::int64_t lastUsedIndex(const Json& keypair) {
  return keypair.value("last-used-derivation-index", std::int64_t{0});
}

Json allAccounts(bool watchOnly) {
  const Json wallet = loggedInWallet();
  Json out = Json::array();
  // The result follows storage order, key pairs first and watch-only accounts last; it is not
  // sorted by "position".
  if (!watchOnly)
    for (const auto& keypair : keypairsOf(wallet))
      for (const auto& account : keypair.value("accounts", Json::array())) out.push_back(account);
  for (const auto& account : watchOnlyAccountsOf(wallet)) out.push_back(account);
  return out;
}

}  // namespace

void addWalletAccountMethods(MethodTable& table) {
  table["accounts_addAccount"] = addAccount;
  table["accounts_addKeypairViaPrivateKey"] = addKeypairViaPrivateKey;
  table["accounts_addKeypairViaSeedPhrase"] = addKeypairViaSeedPhrase;
  table["accounts_addKeypairStoredToColdWallet"] = addKeypairStoredToColdWallet;
  table["accounts_updateAccount"] = updateAccount;
  table["accounts_moveWalletAccount"] = moveWalletAccount;
  table["accounts_deleteAccount"] = deleteAccount;
  table["accounts_deleteKeypair"] = deleteKeypair;
  table["accounts_updateKeypairName"] = updateKeypairName;

  table["accounts_getAccounts"] = [](const Json&) { return allAccounts(false); };
  table["accounts_getWatchOnlyAccounts"] = [](const Json&) { return allAccounts(true); };
  table["accounts_getKeypairs"] = [](const Json&) { return Json(keypairsOf(loggedInWallet())); };
  table["accounts_getKeypairByKeyUID"] = [](const Json& params) {
    // The lambda returns by value, so the key pair is copied before the temporary wallet it refers
    // to is gone.
    return keypairOrFail(loggedInWallet(), textAt(params, 0, "the key uid"));
  };
  table["accounts_hasPairedDevices"] = [](const Json&) {
    return Json(hasPairedDevices(loggedInKeyUid()));
  };
  table["accounts_resolveSuggestedPathForKeypair"] = [](const Json& params) {
    const Json wallet = loggedInWallet();
    const Json& keypair = keypairOrFail(wallet, textAt(params, 0, "the key uid"));
    // Such a key pair holds one key only, so there is no next path to suggest.
    if (stringMember(keypair, "type") == "key")
      throw failure("a private key keypair derives no addresses");
    // With a last used index of 4 this gives "m/44'/60'/0'/0/5". A key pair whose index is still 0
    // gets 1, because its index 0 counts as taken.
    return Json(std::string(kWalletBranch) + std::to_string(lastUsedIndex(keypair) + 1));
  };
  table["accounts_getNumOfAddressesToGenerateForKeypair"] = [](const Json& params) {
    const Json wallet = loggedInWallet();
    // An index of 0 or 19 gives 20 addresses, while 20 gives 40, since index 20 is already the
    // 21st address.
    const Json& keypair = keypairOrFail(wallet, textAt(params, 0, "the key uid"));
    // Whole pages, enough to show every address used so far.
    return Json((lastUsedIndex(keypair) / kAddressesPerPage + 1) * kAddressesPerPage);
  };
  table["accounts_remainingAccountCapacity"] = [](const Json&) {
    // Held at 0, so a wallet above the limit does not report a negative capacity; the two queries
    // below do the same with their own limits.
    return Json(
        std::max<std::int64_t>(0, kMaxWalletAccounts - walletAccountCount(loggedInWallet())));
  };
  table["accounts_remainingKeypairCapacity"] = [](const Json&) {
    const auto stored = static_cast<std::int64_t>(keypairsOf(loggedInWallet()).size());
    return Json(std::max<std::int64_t>(0, kMaxKeypairs - stored));
  };
  table["accounts_remainingWatchOnlyAccountCapacity"] = [](const Json&) {
    const auto stored = static_cast<std::int64_t>(watchOnlyAccountsOf(loggedInWallet()).size());
    return Json(std::max<std::int64_t>(0, kMaxWatchOnlyAccounts - stored));
  };
  table["accounts_addressWasShown"] = [](const Json& params) {
    // An invalid address fails; a valid one is answered with null, and the address is not recorded
    // here.
    if (!isAddress(textAt(params, 0, "the address"))) throw failure("invalid address");
    loggedInKeyUid();
    return Json();
  };
}

}  // namespace standin
