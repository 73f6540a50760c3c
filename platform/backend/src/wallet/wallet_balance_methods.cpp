// The wallet's balances, reload calls and the moves of a key pair between the app and the card.
// Balances come from a per-profile table in wallet/<key uid>.json ("balances": address -> the
// entries the backend would answer) that the test hook "standin_setWalletBalances" fills; an
// address without an entry has none. No chain is ever asked.
#include <string>
#include <string_view>

#include "methods.h"
#include "wallet/wallet_accounts.h"
#include "wallet/wallet_params.h"

namespace standin {
namespace {

constexpr std::string_view kBalances = "balances";
// Bounds of the table: an address per account the wallet can hold, and entries per address.
constexpr std::size_t kMaxBalanceAddresses = kMaxWalletAccounts + kMaxWatchOnlyAccounts;
constexpr std::size_t kMaxBalanceEntries = 500;

// An answer of null once a profile is logged in.
Json nothing(const Json&) {
  loggedInKeyUid();
  return Json();
}

// The stored entries of an address (its letters in any case), or none.
const Json* balancesOf(const Json& wallet, std::string_view address) {
  const auto table = wallet.find(kBalances);
  if (table == wallet.end() || !table->is_object()) return nullptr;
  for (const auto& [stored, entries] : table->items())
    if (sameAddress(stored, address)) return &entries;
  return nullptr;
}

Json fetchBalances(const Json& params) {
  const Json& accounts = param(params, 0);
  if (!accounts.is_array()) throw invalidParams("the accounts must be an array");
  if (!param(params, 1).is_boolean()) throw invalidParams("forceRefresh must be a boolean");
  const Json wallet = loggedInWallet();
  Json out = Json::object();
  for (const auto& account : accounts) {
    if (!account.is_string()) throw invalidParams("an account must be a string");
    const std::string address = account.get<std::string>();
    const Json* entries = balancesOf(wallet, address);
    out[address] = entries ? *entries : Json::array();
  }
  return out;
}

// [address, entries]: the address's balances from now on (an empty array clears them).
Json setBalances(const Json& params) {
  const std::string address = textAt(params, 0, "the address");
  const Json& entries = param(params, 1);
  if (!isAddress(address)) throw failure("invalid address");
  if (!entries.is_array() || entries.size() > kMaxBalanceEntries)
    throw invalidParams("the entries must be an array of at most 500");
  changeLoggedInWallet([&](Json& wallet) {
    Json& table = wallet[kBalances];
    if (!table.is_object()) table = Json::object();
    for (auto it = table.begin(); it != table.end(); ++it) {
      if (!sameAddress(it.key(), address)) continue;
      table.erase(it);
      break;
    }
    if (entries.empty()) return;
    if (table.size() >= kMaxBalanceAddresses) throw failure("too many addresses with balances");
    table[address] = entries;
  });
  return Json();
}

Json& accountsOf(Json& keypair) {
  Json& accounts = keypair["accounts"];
  if (!accounts.is_array()) accounts = Json::array();
  return accounts;
}

// Sets the operability of every account of the key pair of `keyUid` ("keypair not found"
// unless the profile has that key pair); `change` may change the key pair too.
template <class Change>
void changeKeypair(std::string_view keyUid, std::string_view operable, Change&& change) {
  changeLoggedInWallet([&](Json& wallet) {
    Json* keypair = findKeypair(wallet, keyUid);
    if (keypair == nullptr) throw failure("keypair not found");
    change(*keypair);
    for (auto& account : accountsOf(*keypair)) account["operable"] = std::string(operable);
  });
}

Json migrateToColdWallet(const Json& params) {
  const std::string keyUid = textAt(params, 0, "the key uid");
  const std::string password = textAt(params, 1, "the password");
  const std::string coldWallet = textAt(params, 2, "the cold wallet type");
  if (coldWallet.empty()) throw invalidParams("the cold wallet type must not be empty");
  const Json wallet = loggedInWallet();
  const Json* stored = findKeypair(wallet, keyUid);
  if (stored == nullptr) throw failure("keypair not found");
  if (stringMember(*stored, "type") == "profile")
    throw failure("the profile keypair cannot be moved this way");
  checkLoggedInPassword(password);
  changeKeypair(keyUid, "no", [&](Json& keypair) { keypair["cold-wallet"] = coldWallet; });
  return Json();
}

Json migrateToApp(const Json& params) {
  const KeyMaterial keys = keysFromMnemonic(normalizeMnemonic(textAt(params, 0, "the phrase")));
  checkLoggedInPassword(textAt(params, 1, "the password"));
  changeKeypair(keys.keyUid, "fully", [](Json& keypair) { keypair["cold-wallet"] = ""; });
  return Json();
}

Json makeFullyOperable(const KeyMaterial& keys, const std::string& password) {
  checkLoggedInPassword(password);
  changeKeypair(keys.keyUid, "fully", [](Json&) {});
  return Json();
}

Json makePartiallyOperableFullyOperable(const Json& params) {
  checkLoggedInPassword(textAt(params, 0, "the password"));
  Json changed = Json::array();
  changeLoggedInWallet([&](Json& wallet) {
    for (auto& keypair : keypairsOf(wallet)) {
      for (auto& account : accountsOf(keypair)) {
        if (stringMember(account, "operable") != "partially") continue;
        account["operable"] = "fully";
        changed.push_back(stringMember(account, "address"));
      }
    }
  });
  return changed;
}

}  // namespace

bool hasNativeBalance(std::string_view address, std::int64_t chainId) {
  const Json wallet = loggedInWallet();
  const Json* entries = balancesOf(wallet, address);
  if (!entries || !entries->is_array()) return false;
  for (const auto& entry : *entries) {
    if (!entry.is_object() || entry.value("tokenChainId", std::int64_t{-1}) != chainId) continue;
    if (!sameAddress(entry.value("tokenAddress", std::string()),
                     "0x0000000000000000000000000000000000000000"))
      continue;
    const std::string raw = entry.value("rawBalance", std::string("0"));
    if (raw.find_first_not_of("0x") != std::string::npos) return true;
  }
  return false;
}

void addWalletBalanceMethods(MethodTable& table) {
  table["wallet_startWallet"] = nothing;
  table["wallet_restartWalletReloadTimer"] = nothing;
  table["wallet_refetchTxHistory"] = nothing;
  table["wallet_fetchOrGetCachedWalletBalances"] = fetchBalances;
  // A test hook: the client never calls it.
  table["standin_setWalletBalances"] = setBalances;

  table["accounts_migrateNonProfileKeypairToColdWallet"] = migrateToColdWallet;
  table["accounts_migrateNonProfileColdWalletKeypairToApp"] = migrateToApp;
  table["accounts_makePrivateKeyKeypairFullyOperable"] = [](const Json& params) {
    return makeFullyOperable(keysFromPrivateKey(textAt(params, 0, "the private key")),
                             textAt(params, 1, "the password"));
  };
  table["accounts_makeSeedPhraseKeypairFullyOperable"] = [](const Json& params) {
    return makeFullyOperable(keysFromMnemonic(normalizeMnemonic(textAt(params, 0, "the phrase"))),
                             textAt(params, 1, "the password"));
  };
  table["accounts_makePartiallyOperableAccoutsFullyOperable"] = makePartiallyOperableFullyOperable;
  table["accounts_cleanKeystoreFiles"] = [](const Json& params) {
    checkLoggedInPassword(textAt(params, 0, "the password"));
    return Json();
  };
}

}  // namespace standin
