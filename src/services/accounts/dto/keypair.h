#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "core/utf8_case.h"
#include "services/wallet_account/dto/wallet_account.h"

// Key pairs with their wallet accounts, address-book entries and smart cards.
namespace services::accounts {

using core::json::JsonNode;

struct KeypairDto {
  std::string keyUid;
  std::string name;
  std::string keypairType;  // "profile", "seed" or "key"
  std::string derivedFrom;
  std::int64_t lastUsedDerivationIndex = 0;
  std::string syncedFrom;
  std::vector<std::shared_ptr<wallet_account::WalletAccountDto>> accounts;
  bool removed = false;
  std::string extendedPublicKey;
  std::string coldWalletType;
};

struct SavedAddressDto {
  std::string name;
  std::string address;
  std::string mixedcaseAddress;
  std::string ens;
  std::string colorId;  // upper case
  bool isTest = false;
  bool removed = false;
  std::int64_t createdAt = 0;
};

// One smart card and the accounts whose keys it holds.
struct QuenletDto {
  std::string quenletUid;
  std::string quenletName;
  bool quenletLocked = false;
  std::vector<std::string> accountsAddresses;
  std::string keyUid;
};

// Logs "unknown keypair type" for a kept key pair of another type, and still
// returns it. Raises core::ValueError when "accounts" is neither an array nor null.
std::shared_ptr<KeypairDto> toKeypairDto(const JsonNode& json);
std::shared_ptr<SavedAddressDto> toSavedAddressDto(const JsonNode& json);

// "no" when any account is not operable, else "partially" when any is
// partially operable, else "fully".
std::string getOperability(const KeypairDto& keypair);

using core::toUpperUtf8;

}  // namespace services::accounts
