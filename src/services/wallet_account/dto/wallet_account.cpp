/*
 * Builds shared wallet account records from JSON, then orders them and lists their addresses. Both
 * ways in, a whole node or a reader, pass through readWalletAccountDto, so the colour id is
 * normalised alike.
 */
#include "services/wallet_account/dto/wallet_account.h"

#include <algorithm>

#include "core/utf8_case.h"

namespace services::wallet_account {

namespace json = core::json;

namespace {

void readWalletAccountDto(json::JsonReader& r, WalletAccountDto& account) {
  json::readValue(r, account);
  // Has to follow the read, which fills colorId as the JSON spells it.
  account.colorId = core::toUpperUtf8(account.colorId);
}

}  // namespace

WalletAccountPtr toWalletAccountDto(const json::JsonNode& node) {
  return std::make_shared<WalletAccountDto>(json::decodeNode<WalletAccountDto>(
      node, json::DecodeSetting::lenientKinds, readWalletAccountDto));
}

void readWalletAccount(json::JsonReader& r, WalletAccountPtr& account) {
  // The pointer gets a new record, so holders of the earlier one see no change.
  account = std::make_shared<WalletAccountDto>();
  readWalletAccountDto(r, *account);
}

std::vector<WalletAccountPtr> toWalletAccountDtos(const json::JsonNode& node) {
  std::vector<WalletAccountPtr> out;
  if (!node.is_array()) return out;
  out.reserve(node.size());
  for (const auto& element : node) out.push_back(toWalletAccountDto(element));
  return out;
}

void sortByPosition(std::vector<WalletAccountPtr>& accounts) {
  std::stable_sort(accounts.begin(), accounts.end(),
                   [](const WalletAccountPtr& a, const WalletAccountPtr& b) {
                     // Equal positions compare as 0, so neither goes first, as the sort requires;
                     // the pointers must not be null.
                     return comparePosition(*a, *b) < 0;
                   });
}

std::vector<std::string> addressesOf(const std::vector<WalletAccountPtr>& accounts) {
  std::vector<std::string> out;
  out.reserve(accounts.size());
  for (const auto& account : accounts) out.push_back(accountAddress(*account));
  return out;
}

std::optional<std::string> jsonText(const json::JsonNode& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace services::wallet_account
