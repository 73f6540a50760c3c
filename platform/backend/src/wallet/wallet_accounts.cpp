/*
 * Builds, searches and renumbers the JSON wallet kept for a profile, and restores its own key pair
 * when that is gone. A profile's wallet is first written by seeding, which also hands the key pair
 * to the key store; the later check reads that copy back if the wallet has lost it. Readers take a
 * wallet from the store and pass it to the lookup and counting helpers, while changes run as a
 * callback on the stored object. Those helpers tolerate missing or mistyped lists by treating them
 * as empty, and the traversals for positions and counts pass over chat accounts.
 */
#include "wallet/wallet_accounts.h"

#include <algorithm>
#include <vector>

#include "ascii_case.h"
#include "crypto.h"
#include "methods.h"
#include "store.h"

namespace standin {
namespace {

constexpr std::string_view kWallet = "wallet";

// Compares plain ranges, so no locale matters and a negative char is simply not a digit.
bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The text of an account's or key pair's member; empty for another kind.
std::string textOf(const Json& object, const char* key) {
  return stringMember(object, key);
}

}  // namespace

// The address is kept as given, with the checksum form beside it, and the creation time is the
// moment of this call.
Json accountRecord(const AccountFields& fields) {
  return Json{{"address", fields.address},
              {"key-uid", fields.keyUid},
              {"wallet", fields.wallet},
              {"chat", fields.chat},
              {"type", fields.type},
              {"path", fields.path},
              {"public-key", fields.publicKey},
              {"name", fields.name},
              {"emoji", fields.emoji},
              {"colorId", fields.colorId},
              {"hidden", fields.hidden},
              {"mixedcase-address", checksumAddress(fields.address)},
              {"removed", false},
              {"operable", fields.operable},
              {"createdAt", nowSeconds()},
              {"position", fields.position}};
}

void seedProfileKeypair(const KeyMaterial& keys, const Json& account, const Json& quenlet) {
  // An object means the keys come from the card; any other kind, null included, means both
  // accounts are derived from the key material.
  const bool onCard = quenlet.is_object();
  const Json walletKey = onCard ? Json{{"address", stringMember(quenlet, "walletAddress")},
                                       {"publicKey", stringMember(quenlet, "walletPublicKey")}}
                                : derivedAccount(keys, kDefaultWalletPath);
  const Json chatKey = onCard ? Json{{"address", stringMember(quenlet, "whisperAddress")},
                                     {"publicKey", stringMember(quenlet, "whisperPublicKey")}}
                              : derivedAccount(keys, whisperPath);
  const std::string name = stringMember(account, "name");
  std::string color = stringMember(account, "customizationColor");
  if (color.empty()) color = "primary";

  // Fills what the two accounts share; the caller then sets the wallet or chat flag and the
  // position.
  const auto profileAccount = [&](const Json& key, std::string_view path, std::string name) {
    AccountFields fields;
    fields.address = stringMember(key, "address");
    fields.keyUid = keys.keyUid;
    fields.type = "generated";
    fields.path = path;
    fields.publicKey = stringMember(key, "publicKey");
    fields.name = std::move(name);
    fields.colorId = color;
    return fields;
  };
  AccountFields walletAccount = profileAccount(walletKey, kDefaultWalletPath, "Account 1");
  walletAccount.wallet = true;
  walletAccount.position = 0;
  AccountFields chatAccount = profileAccount(chatKey, whisperPath, name);
  chatAccount.chat = true;
  // Keeps the chat account out of the 0, 1, 2, ... numbering, which compactPositions never applies
  // to it.
  chatAccount.position = -1;

  const Json keypair = {
      {"key-uid", keys.keyUid},
      {"name", name},
      {"type", "profile"},
      {"derived-from", keys.address},
      {"last-used-derivation-index", 0},
      {"synced-from", ""},
      {"removed", false},
      {"xpub", keys.xpub},
      {"cold-wallet", ""},
      {"accounts", Json::array({accountRecord(walletAccount), accountRecord(chatAccount)})}};
  // Both lists are replaced, not merged, so no earlier account survives under this key uid.
  updateProfileObject(kWallet, keys.keyUid, [&](Json& wallet) {
    wallet["keypairs"] = Json::array({keypair});
    wallet["watchOnlyAccounts"] = Json::array();
  });
  // This copy is what ensureProfileKeypair inserts when the wallet no longer has the key pair.
  keepProfileKeypair(keys.keyUid, keypair);
}

bool ensureProfileKeypair(std::string_view keyUid) {
  const Json wallet = storedProfileObject(kWallet, keyUid);
  if (findKeypair(wallet, keyUid) != nullptr) return true;
  // Fetched before the update because the change callback must not call the store itself.
  const std::optional<Json> kept = keptProfileKeypair(keyUid);
  if (!kept) return false;
  updateProfileObject(kWallet, keyUid, [&](Json& stored) {
    Json& keypairs = keypairsOf(stored);
    // Goes in front of the key pairs still stored, the place seeding gives it.
    keypairs.insert(keypairs.begin(), *kept);
    // Called for its effect alone: it creates the empty watch-only list if there is none.
    watchOnlyAccountsOf(stored);
  });
  return true;
}

Json loggedInWallet() {
  return storedProfileObject(kWallet, loggedInKeyUid());
}

void changeLoggedInWallet(const std::function<void(Json& wallet)>& change) {
  updateProfileObject(kWallet, loggedInKeyUid(), change);
}

Json& keypairsOf(Json& wallet) {
  Json& list = wallet["keypairs"];
  // A value of another kind is discarded here, not only a missing one.
  if (!list.is_array()) list = Json::array();
  return list;
}

Json& watchOnlyAccountsOf(Json& wallet) {
  Json& list = wallet["watchOnlyAccounts"];
  if (!list.is_array()) list = Json::array();
  return list;
}

const Json& keypairsOf(const Json& wallet) {
  // A const wallet cannot gain the missing list, so a shared empty array stands in. It is never
  // destroyed, so the reference stays valid even during program exit.
  static const Json& none = *new Json(Json::array());
  auto it = wallet.find("keypairs");
  return it != wallet.end() && it->is_array() ? *it : none;
}

const Json& watchOnlyAccountsOf(const Json& wallet) {
  static const Json& none = *new Json(Json::array());
  auto it = wallet.find("watchOnlyAccounts");
  return it != wallet.end() && it->is_array() ? *it : none;
}

// The pointer leads into the given wallet, so it must not outlive it or be kept across insertions
// into the list. With duplicates the first match wins.
Json* findKeypair(Json& wallet, std::string_view keyUid) {
  for (auto& keypair : keypairsOf(wallet))
    if (textOf(keypair, "key-uid") == keyUid) return &keypair;
  return nullptr;
}

const Json* findKeypair(const Json& wallet, std::string_view keyUid) {
  for (const auto& keypair : keypairsOf(wallet))
    if (textOf(keypair, "key-uid") == keyUid) return &keypair;
  return nullptr;
}

// Chat accounts are searched too, unlike in forEachWalletAccount, so a chat address counts as
// found. Key pairs come before watch-only accounts if both hold the address.
const Json* findWalletAccount(const Json& wallet, std::string_view address) {
  for (const auto& keypair : keypairsOf(wallet)) {
    auto accounts = keypair.find("accounts");
    if (accounts == keypair.end() || !accounts->is_array()) continue;
    for (const auto& account : *accounts)
      if (sameAddress(textOf(account, "address"), address)) return &account;
  }
  for (const auto& account : watchOnlyAccountsOf(wallet))
    if (sameAddress(textOf(account, "address"), address)) return &account;
  return nullptr;
}

// Calls `visit` with every account of the wallet but the chat accounts, in the order of the
// file: the key pairs' accounts, then the watch-only ones.
template <class Wallet, class Visit>
void forEachWalletAccount(Wallet& wallet, Visit&& visit) {
  // For a const wallet this picks the const overload, so one template serves both reading and
  // changing.
  for (auto& keypair : keypairsOf(wallet)) {
    auto accounts = keypair.find("accounts");
    if (accounts == keypair.end() || !accounts->is_array()) continue;
    for (auto& account : *accounts)
      if (!account.value("chat", false)) visit(account);
  }
  for (auto& account : watchOnlyAccountsOf(wallet)) visit(account);
}

std::int64_t positionOf(const Json& account) {
  auto it = account.find("position");
  return it != account.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// Watch-only accounts are left out, as they have a capacity of their own.
std::int64_t walletAccountCount(const Json& wallet) {
  std::int64_t count = 0;
  for (const auto& keypair : keypairsOf(wallet)) {
    auto accounts = keypair.find("accounts");
    if (accounts == keypair.end() || !accounts->is_array()) continue;
    for (const auto& account : *accounts)
      if (!account.value("chat", false)) ++count;
  }
  return count;
}

// One past the highest position, without filling gaps: 0, 1 and 4 give 5, and a wallet with no
// accounts gives 0.
std::int64_t nextPosition(const Json& wallet) {
  std::int64_t next = 0;
  forEachWalletAccount(
      wallet, [&](const Json& account) { next = std::max(next, positionOf(account) + 1); });
  return next;
}

void compactPositions(Json& wallet) {
  std::vector<Json*> accounts;
  // The pointers stay valid because only members of the accounts are set below; the lists
  // themselves do not grow or shrink.
  forEachWalletAccount(wallet, [&](Json& account) { accounts.push_back(&account); });
  // Stability settles ties: A at 3, B at 0 and C at 3 in file order become B 0, A 1, C 2.
  std::stable_sort(accounts.begin(), accounts.end(),
                   [](const Json* a, const Json* b) { return positionOf(*a) < positionOf(*b); });
  std::int64_t position = 0;
  for (Json* account : accounts) (*account)["position"] = position++;
}

bool isAddress(std::string_view text) {
  // 42 is the prefix plus 40 digits; an upper-case "0X" is refused.
  if (text.size() != 42 || !text.starts_with("0x")) return false;
  return std::all_of(text.begin() + 2, text.end(), isHexDigit);
}

bool sameAddress(std::string_view a, std::string_view b) {
  return equalsIgnoringCase(a, b);
}

std::string checksumAddress(std::string_view address) {
  if (!isAddress(address)) return std::string(address);
  const std::string hex = lower(address.substr(2));
  // The hash is taken over the 40 characters of text without "0x", not over the 20 bytes they
  // encode.
  const std::string digest = toHex(keccak256(hex));
  std::string out = "0x";
  for (std::size_t i = 0; i < hex.size(); ++i) {
    const char c = hex[i];
    // In ASCII the hex letters sort after '8', so one comparison covers 8 to f. An 'a' over digest
    // digit 'b' becomes 'A', over '3' it stays 'a', and decimal digits never change.
    const bool capital = c >= 'a' && c <= 'f' && digest[i] >= '8';
    out += capital ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

// Returns quietly on a match, so callers run it before the work it guards.
void checkLoggedInPassword(std::string_view password) {
  if (!passwordMatches(requiredPasswordRecord(loggedInKeyUid()), password))
    throw RpcFailure(-32000, "invalid password");
}

}  // namespace standin
