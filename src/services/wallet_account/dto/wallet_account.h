#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"

// A wallet account: one account of a key pair (it carries the key pair's key uid) or a
// watch-only account (no key uid). Held by reference: the store, the key pair that lists it,
// lookups and events share one record, so a change through any of them is seen by all.
namespace services::wallet_account {

struct WalletAccountDto {
  std::string name;
  std::string address;  // the account's identity, compared byte for byte
  std::string mixedcaseAddress;
  std::string keyUid;  // empty for a watch-only account
  std::string path;
  std::string colorId;  // held in upper case
  std::string publicKey;
  std::string walletType;  // the backend's account type ("watch", "generated", ...)
  bool isWallet = false;   // the backend's wallet flag
  bool isChat = false;     // the profile's chat account
  std::string emoji;
  std::string ens;             // filled by the name lookup, never read from JSON
  bool assetsLoading = false;  // while the balances are fetched, never read from JSON
  bool removed = false;
  std::string operable;  // "no", "partially" or "fully"
  std::int64_t createdAt = 0;
  std::int64_t position = 0;
  bool hideFromTotalBalance = false;
};

using WalletAccountPtr = std::shared_ptr<WalletAccountDto>;

// The backend's keys in reading order; a key of the wrong JSON kind keeps the default.
constexpr auto describeRecord(core::json::RecordTag<WalletAccountDto>) {
  using core::json::field;
  using R = WalletAccountDto;
  return core::json::record<R>(
      "WalletAccountDto:ObjectType", field("name", &R::name), field("address", &R::address),
      field("mixedcase-address", &R::mixedcaseAddress), field("key-uid", &R::keyUid),
      field("path", &R::path), field("colorId", &R::colorId), field("wallet", &R::isWallet),
      field("chat", &R::isChat), field("public-key", &R::publicKey), field("type", &R::walletType),
      field("emoji", &R::emoji), field("removed", &R::removed), field("operable", &R::operable),
      field("createdAt", &R::createdAt), field("position", &R::position),
      field("hidden", &R::hideFromTotalBalance));
}

// A new record from one JSON object (anything else gives the defaults); the colour id in upper
// case, by full Unicode case mapping.
WalletAccountPtr toWalletAccountDto(const core::json::JsonNode& json);
// Each element of an array (none for anything else), in order.
std::vector<WalletAccountPtr> toWalletAccountDtos(const core::json::JsonNode& json);
// The same as one element of a record's list: always a new record, null giving the defaults.
void readWalletAccount(core::json::JsonReader& r, WalletAccountPtr& account);

inline std::string accountAddress(const WalletAccountDto& account) {
  return account.address;
}
inline bool isNotChatAccount(const WalletAccountDto& account) {
  return !account.isChat;
}
inline bool hasAddress(const WalletAccountDto& account, std::string_view address) {
  return account.address == address;
}
// -1, 0 or 1 as the first account's position is lower than, equal to or higher than the second's.
inline int comparePosition(const WalletAccountDto& a, const WalletAccountDto& b) {
  return a.position < b.position ? -1 : (a.position > b.position ? 1 : 0);
}
// Ascending position; accounts with equal positions keep their order.
void sortByPosition(std::vector<WalletAccountPtr>& accounts);
std::vector<std::string> addressesOf(const std::vector<WalletAccountPtr>& accounts);

// The text of a JSON string; none for every other kind.
std::optional<std::string> jsonText(const core::json::JsonNode& value);

}  // namespace services::wallet_account
