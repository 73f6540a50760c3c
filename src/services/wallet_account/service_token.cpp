// Balances of the wallet account service: the debounced balance build, the fold of the balance
// task's reply into the grouped balances, the total in the user's currency, the reload calls, and
// what a route error says about gas.
#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/config/runtime_values.h"
#include "core/error.h"
#include "core/tasks/start.h"
#include "core/types/uint256.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/currency/service.h"
#include "services/token/service.h"
#include "services/wallet_account/async_tasks.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"
#include "services/wallet_account/task_args.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// The route error of a chain whose account holds too little of the gas token.
constexpr std::string_view kNoGasErrorCode = "WR-002";
// Used as a log name and also as the slot that receives the balance task's reply, so it has to
// match the method name.
constexpr std::string_view kFoldProc = "onAllTokensBuilt";

std::int64_t nowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A member of an entry as its kind allows: missing or of another kind gives the empty value.
const JsonNode* memberOf(const JsonNode& entry, std::string_view key) {
  // The returned pointer refers into `entry`, so it must not be used once that node is gone.
  if (!entry.is_object()) return nullptr;
  const auto found = entry.find(key);
  return found == entry.end() ? nullptr : &*found;
}

// A missing member gives T{}: 0 for a number, an empty string for text, false for a flag.
template <class T>
T entryValue(const JsonNode& entry, std::string_view key) {
  const JsonNode* value = memberOf(entry, key);
  return value ? resultAs<T>(*value) : T{};
}

// What one balance reply brings: the accounts it names (in order) and their new balances by
// group, in order of arrival. The old balances of a named account go when the fold is applied.
struct BalanceFold {
  // Kept in reply order for the event. An address that the reply names twice is listed twice here,
  // while `named` holds it once.
  std::vector<std::string> accounts;
  std::unordered_set<std::string> named;
  std::vector<std::shared_ptr<AccountTokenBalance>> fresh;
  // Set by the first balance that arrives without an error; onAllTokensBuilt then marks the
  // service as having cached balances.
  bool balanceWithoutError = false;
};

// The groups of `current` without the balances of the accounts the fold names, then the fold's
// balances; groups left without balances go.
std::vector<BalanceGroupPtr> applyFold(const std::vector<BalanceGroupPtr>& current,
                                       const BalanceFold& fold) {
  // The result is built from new group objects, so groups already handed out in an earlier event
  // keep their contents. The balance objects themselves are shared, not copied.
  std::vector<BalanceGroupPtr> groups;
  // The raw pointers stay valid while `groups` grows, because growing moves the shared pointers
  // and not the groups they own.
  std::unordered_map<std::string, BalanceGroup*> byKey;
  const auto groupOf = [&](const std::string& key) {
    auto [it, added] = byKey.try_emplace(key, nullptr);
    if (added) {
      groups.push_back(std::make_shared<BalanceGroup>());
      groups.back()->key = key;
      it->second = groups.back().get();
    }
    return it->second;
  };
  // Example: G1 holds A:5 and B:7, and the fold names A with a fresh A:6 in G2. G1 keeps B:7, and
  // G2 is added with A:6.
  for (const auto& group : current) {
    BalanceGroup* into = groupOf(group->key);
    for (const auto& balance : group->balancesPerAccount)
      if (!fold.named.contains(balance->account)) into->balancesPerAccount.push_back(balance);
  }
  for (const auto& balance : fold.fresh)
    groupOf(balance->groupKey)->balancesPerAccount.push_back(balance);
  // A reply that names no account takes nothing away, so the groups are returned without the
  // pruning step.
  if (fold.accounts.empty()) return groups;
  std::erase_if(groups,
                [](const BalanceGroupPtr& group) { return group->balancesPerAccount.empty(); });
  return groups;
}

}  // namespace

// Only hands the request to the debouncer; the work happens later in buildTokensDebounced. Before
// fillStoreAfterLogin has created the debouncer the call does nothing.
void Service::buildAllTokens(const std::vector<std::string>& accounts, bool forceRefresh) {
  if (buildTokensDebouncer_) buildTokensDebouncer_->callDebounced(accounts, forceRefresh);
}

void Service::buildTokensDebounced(const std::vector<std::string>& accounts, bool forceRefresh) {
  if (!core::config::published().enableWallet || accounts.empty()) return;
  std::vector<std::string> unique;
  std::unordered_set<std::string> seen;
  for (const auto& address : accounts) {
    // Marks the account as loading; onAllTokensBuilt clears the flag for each address its reply
    // names.
    if (const AccountPtr account = getAccountByAddress(address)) account->assetsLoading = true;
    // The set detects repeats while the vector keeps the order of first appearance, so {A, B, A}
    // is requested as {A, B}.
    if (seen.insert(address).second) unique.push_back(address);
  }
  auto arg =
      dispatch::taskArgFor<BuildTokensTaskArg>(*this, &buildTokensTask, std::string(kFoldProc));
  arg.accounts = std::move(unique);
  arg.forceRefresh = forceRefresh;
  std::string text = core::tasks::encodeTaskArg(arg);
  // A task poster, when one is set, takes the place of the thread pool. Both receive the same
  // function and encoded text.
  if (taskPoster_)
    taskPoster_(arg.tptr, std::move(text));
  else
    core::tasks::startEncoded(*threadpool_, arg.tptr, std::move(text));
}

// Collects the whole reply in `fold` before replacing the grouped balances, then sends
// tokensRebuilt whether or not the reply could be read.
void Service::onAllTokensBuilt(const std::string& response) {
  auto args = std::make_shared<TokensRebuiltArgs>();
  BalanceFold fold;
  // One bad entry is logged and passed over; the rest of the reply still counts.
  const auto foldEntry = [&](const std::string& address, const JsonNode& entry) {
    backend::guarded(
        [&] {
          const std::string key = token::tokenKeyOf(entryValue<std::int64_t>(entry, "tokenChainId"),
                                                    entryValue<std::string>(entry, "tokenAddress"));
          // Asked for before the fold, all keys at once; a key the backend does not know is
          // not asked for again until the token list changes.
          const auto token = tokenService_ ? tokenService_->cachedTokenByKey(key) : nullptr;
          if (!token) {
            LOG_WARN(topics::walletAccountService, "error: ", "procName", kFoldProc, "errName",
                     "received balance for an unknown token", "tokenKey", key);
            return false;
          }
          const std::string raw = entryValue<std::string>(entry, "rawBalance");
          auto balance = std::make_shared<AccountTokenBalance>();
          // Text containing "nil" stands for no amount and is not parsed, so the balance keeps its
          // initial value instead of the entry being dropped.
          if (raw.find("nil") == std::string::npos)
            balance->balance = core::types::fromDecimal(raw);
          // An entry reported with an error is kept but shown as still loading, and it does not
          // count towards having a balance cache.
          balance->loading = entryValue<bool>(entry, "hasError");
          if (!balance->loading) fold.balanceWithoutError = true;
          balance->account = address;
          // Group, key, chain and address come from the token record, not the entry. applyFold
          // places the balance by this group key.
          balance->groupKey = token->groupKey;
          balance->tokenKey = token->key;
          balance->chainId = token->chainId;
          balance->tokenAddress = token->address;
          fold.fresh.push_back(std::move(balance));
          return true;
        },
        [](const std::string& kind, const std::string& text) {
          logFailure(kFoldProc, kind, text);
          return false;
        });
  };

  const bool folded = backend::guarded(
      [&] {
        const JsonNode reply = backend::readJsonValue(response);
        // The accounts may sit under "result" or form the reply itself. The pointer avoids a copy
        // and is valid as long as `reply`, which lives until this function returns.
        const JsonNode* result = &reply;
        if (reply.is_object())
          if (const auto found = reply.find("result"); found != reply.end()) result = &*found;
        // Without an account map there is nothing to fold: the event repeats the present groups
        // and names no accounts.
        if (!result->is_object()) {
          args->assets = groupedAssets_;
          return true;
        }
        // Has to run before the loop, because foldEntry looks tokens up in the cache alone and
        // drops balances whose token is not there.
        fetchTokensOfBalances(*result);
        for (const auto& accountEntry : result->items()) {
          const std::string& address = accountEntry.key();
          const JsonNode& entries = accountEntry.value();
          // The address counts as named even when its list is empty, which is how an account that
          // no longer holds anything loses its old balances.
          fold.accounts.push_back(address);
          // An address named twice keeps its last list.
          if (!fold.named.insert(address).second)
            std::erase_if(fold.fresh,
                          [&](const auto& balance) { return balance->account == address; });
          if (entries.is_array())
            for (const auto& entry : entries) foldEntry(address, entry);
          if (const AccountPtr account = getAccountByAddress(address))
            account->assetsLoading = false;
        }
        // Assigned after every entry has been read, so an exception during the loop leaves the
        // previous groups in place.
        groupedAssets_ = applyFold(groupedAssets_, fold);
        if (fold.balanceWithoutError) hasBalanceCache_ = true;
        args->assets = groupedAssets_;
        return true;
      },
      [](const std::string& kind, const std::string& text) {
        logFailure(kFoldProc, kind, text);
        return false;
      });
  // After a failure the event carries no assets, but groupedAssets_ is not cleared, so totals can
  // still be computed from it.
  if (!folded) args->assets.clear();
  args->accountAddresses = std::move(fold.accounts);
  args->timestamp = nowUnixSeconds();
  backend::emit(*events_, tokensRebuilt, args);
}

// Requests the tokens of a whole reply in one call instead of one call per entry, and remembers
// the keys that came back as unknown.
void Service::fetchTokensOfBalances(const JsonNode& balancesByAccount) {
  if (!tokenService_) return;
  std::vector<std::string> keys;
  for (const auto& [address, entries] : balancesByAccount.items()) {
    if (!entries.is_array()) continue;
    for (const auto& entry : entries) {
      const auto chainId = entryValue<std::int64_t>(entry, "tokenChainId");
      const auto tokenAddress = entryValue<std::string>(entry, "tokenAddress");
      if (chainId <= 0 || global::isBlank(tokenAddress)) continue;  // the fold logs it
      std::string key = token::tokenKeyOf(chainId, tokenAddress);
      // Keys already reported as unknown are left out, so repeated balance replies do not ask for
      // them again. tokensListUpdated empties the set.
      if (!unknownTokenKeys_.contains(key)) keys.push_back(std::move(key));
    }
  }
  if (keys.empty()) return;
  // When the call returns no result, nothing is recorded as unknown, so the same keys are
  // requested again with the next reply.
  if (const auto unknown = tokenService_->fetchTokensByKeys(keys))
    unknownTokenKeys_.insert(unknown->begin(), unknown->end());
}

// Adds up amount times price over the balances whose account and chain are both listed. An empty
// list of either kind matches nothing and gives 0.
double Service::getTotalCurrencyBalance(const std::vector<std::string>& addresses,
                                        const std::vector<std::int64_t>& chainIds) const {
  const auto listed = [](const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  double total = 0.0;
  if (!tokenService_) return total;
  const auto& prices = tokenService_->tokenPriceTable();
  for (const auto& group : groupedAssets_) {
    for (const auto& balance : group->balancesPerAccount) {
      if (!listed(addresses, balance->account) || !listed(chainIds, balance->chainId)) continue;
      const auto price = prices.find(balance->tokenKey);
      // Without a price the balance adds nothing, whatever its amount.
      if (price == prices.end() || price->second == 0.0) continue;
      const auto token = tokenService_->getTokenByKey(balance->tokenKey);
      // The raw amount is in the token's smallest unit. With 6 decimals, 1500000 becomes 1.5, and
      // at a price of 2.0 it adds 3.0. A token with 0 decimals counts its raw amount as whole
      // units.
      const double amount = token && token->decimals != 0
                                ? currency::toFloatWithDecimals(token->decimals, balance->balance)
                                : core::types::toFloat(balance->balance);
      total += amount * price->second;
    }
  }
  return total;
}

void Service::reloadAccountTokens() {
  // Each call has its own guard, so a failure is logged and the steps after it still run. The
  // call's result is ignored.
  const auto fireAndForget = [](std::string_view method, std::string_view failureMessage) {
    backend::guarded(
        [&] {
          backend::callPrivateRPC(method, JsonNode::array());
          return true;
        },
        [&](const std::string&, const std::string& text) {
          LOG_ERROR(topics::walletAccountService, failureMessage, "errDesription", text);
          return false;
        });
  };
  fireAndForget("wallet_restartWalletReloadTimer", "error restartWalletReloadTimer: ");
  buildAllTokens(getWalletAddresses(), true);
  fireAndForget("wallet_refetchOwnedCollectibles", "error refetchOwnedCollectibles: ");
}

// Only asks the backend to fetch again; nothing from the reply is used, and a failure ends in the
// log.
void Service::refetchTxHistory() {
  backend::guarded(
      [&] {
        backend::callPrivateRPC("wallet_refetchTxHistory", JsonNode::array());
        return true;
      },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::walletAccountService, "error: ", "errDescription", text);
        return false;
      });
}

// Reads the chain and its gas token out of a route error. The table has one entry at most, and it
// is empty for any other error code or an unreadable description.
std::map<std::int64_t, std::string> Service::getChainsWithNoGasFromError(
    std::string_view errCode, std::string_view errDescription) const {
  using Table = std::map<std::int64_t, std::string>;
  if (errCode != kNoGasErrorCode) return {};
  return orLogged<Table>("getChainsWithNoGasFromError", {}, [&] {
    const core::json::JsonNode description = backend::readJsonValue(errDescription);
    // Thrown so that an incomplete description is logged by orLogged, which then returns the empty
    // table like any other failure.
    if (!description.is_object() || !description.contains("token") ||
        !description.contains("chainId"))
      throw core::ValueError("the error description names no token and chain");
    // A description of {"chainId": 10, "token": "ETH"} gives the table {10: "ETH"}.
    return Table{{resultAs<std::int64_t>(description["chainId"]),
                  resultAs<std::string>(description["token"])}};
  });
}

}  // namespace services::wallet_account
