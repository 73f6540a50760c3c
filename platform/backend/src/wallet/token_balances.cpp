/*
 * Answers whether some address of a list satisfies a permission's criteria, from amounts set
 * beforehand in one process-wide map. Writes and reads lower-case the address and contract before
 * building the key, so both sides agree on it. permissionMet tries address after address, and
 * criterionMet asks either the ENS entry or tokenBalance about each criterion. The table functions
 * take the same non-recursive mutex themselves, so code that already holds it must not call them.
 */
#include "wallet/token_balances.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "messaging/ens_names.h"

namespace standin {
namespace {

constexpr std::size_t kMaxBalances = 4096;
constexpr int kEnsType = 5;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

using Key = std::tuple<std::string, std::int64_t, std::string>;

struct Table {
  std::mutex mutex;
  std::map<Key, long double> amounts;
};

// Allocated on first use and not destroyed, so the table stays usable while other static objects
// are torn down at exit.
Table& table() {
  static auto* instance = new Table;
  return *instance;
}

// An empty or unparsable amount reads as 0, which criterionMet does not accept as met.
long double amountOf(const Json& criterion) {
  const std::string text = stringMember(criterion, "amount");
  return text.empty() ? 0 : std::strtold(text.c_str(), nullptr);
}

// "*.eth" matches every name ending in ".eth"; a pattern without "*" the name itself.
bool ensMatches(std::string_view pattern, std::string_view name) {
  if (name.empty()) return false;
  const std::string p = lower(pattern);
  const std::string n = lower(name);
  // Without its star the pattern is a plain suffix, so "*" alone matches any name that is not
  // empty.
  if (p.starts_with("*")) return n.ends_with(p.substr(1));
  return p == n;
}

bool criterionMet(const Json& criterion, std::string_view address) {
  if (criterion.value("type", 0) == kEnsType)
    return ensMatches(stringMember(criterion, "ens_pattern"), ensEntryOfAddress(address).name);
  const auto contracts = criterion.find("contract_addresses");
  if (contracts == criterion.end() || !contracts->is_object()) return false;
  // One contract on one chain must hold the whole amount; balances are not summed over chains. The
  // test for needed > 0 matters because an unset balance is 0 and would otherwise meet a needed
  // amount of 0.
  const long double needed = amountOf(criterion);
  for (const auto& [chain, contract] : contracts->items()) {
    if (!contract.is_string()) continue;
    const std::int64_t chainId = std::strtoll(chain.c_str(), nullptr, 10);
    if (tokenBalance(address, chainId, contract.get<std::string>()) >= needed && needed > 0)
      return true;
  }
  return false;
}

}  // namespace

void setTokenBalance(std::string_view address, std::int64_t chainId, std::string_view contract,
                     std::string_view amount) {
  std::lock_guard lock(table().mutex);
  Key key{lower(address), chainId, lower(contract)};
  // At the limit a new key is dropped without an error, while a key already stored can still be
  // overwritten.
  if (!table().amounts.contains(key) && table().amounts.size() >= kMaxBalances) return;
  table().amounts[key] = std::strtold(std::string(amount).c_str(), nullptr);
}

long double tokenBalance(std::string_view address, std::int64_t chainId,
                         std::string_view contract) {
  std::lock_guard lock(table().mutex);
  const auto it = table().amounts.find(Key{lower(address), chainId, lower(contract)});
  return it == table().amounts.end() ? 0 : it->second;
}

void resetTokenBalances() {
  std::lock_guard lock(table().mutex);
  table().amounts.clear();
}

bool permissionMet(const Json& permission, const Json& addresses) {
  const auto criteria = permission.find("token_criteria");
  if (criteria == permission.end() || !criteria->is_array() || !addresses.is_array()) return false;
  for (const auto& address : addresses) {
    if (!address.is_string()) continue;
    // One address must meet all criteria by itself. With an empty criteria list this stays true,
    // so the first text address is enough.
    bool all = true;
    for (const auto& criterion : *criteria)
      all = all && criterionMet(criterion, address.get<std::string>());
    if (all) return true;
  }
  return false;
}

}  // namespace standin
