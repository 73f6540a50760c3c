#include "services/accounts/dto/keypair.h"

#include <string_view>

#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"

namespace services::accounts {
namespace {

using core::json::isInteger;
using core::json::member;

void readText(const JsonNode& object, std::string_view key, std::string& field) {
  if (const JsonNode* value = member(object, key); value != nullptr && value->is_string())
    field = value->get<std::string>();
}
void readBool(const JsonNode& object, std::string_view key, bool& field) {
  if (const JsonNode* value = member(object, key))
    field = value->is_boolean() && value->get<bool>();
}
void readInt(const JsonNode& object, std::string_view key, std::int64_t& field) {
  if (const JsonNode* value = member(object, key))
    field = isInteger(*value) ? core::json::intOf(*value) : 0;
}

bool isKnownKeypairType(std::string_view type) {
  return type == "profile" || type == "seed" || type == "key";
}

}  // namespace

std::shared_ptr<KeypairDto> toKeypairDto(const JsonNode& json) {
  auto keypair = std::make_shared<KeypairDto>();
  if (json.is_object()) {
    readText(json, "key-uid", keypair->keyUid);
    readText(json, "name", keypair->name);
    readText(json, "type", keypair->keypairType);
    readText(json, "derived-from", keypair->derivedFrom);
    readInt(json, "last-used-derivation-index", keypair->lastUsedDerivationIndex);
    readText(json, "synced-from", keypair->syncedFrom);
    readBool(json, "removed", keypair->removed);
    readText(json, "xpub", keypair->extendedPublicKey);
    readText(json, "cold-wallet", keypair->coldWalletType);
  }
  if (!keypair->removed && !isKnownKeypairType(keypair->keypairType)) {
    LOG_ERROR(core::logging::noTopic, "unknown keypair type", "kpType", keypair->keypairType);
  }
  if (const JsonNode* accounts = member(json, "accounts")) {
    if (accounts->is_array()) {
      for (const JsonNode& account : *accounts)
        keypair->accounts.push_back(wallet_account::toWalletAccountDto(account));
    } else if (!accounts->is_null()) {
      throw core::ValueError("keypair accounts: array or null expected");
    }
  }
  return keypair;
}

std::shared_ptr<SavedAddressDto> toSavedAddressDto(const JsonNode& json) {
  auto entry = std::make_shared<SavedAddressDto>();
  if (!json.is_object()) return entry;
  readText(json, "name", entry->name);
  readText(json, "address", entry->address);
  readText(json, "mixedcaseAddress", entry->mixedcaseAddress);
  readText(json, "ens", entry->ens);
  readText(json, "colorId", entry->colorId);
  readBool(json, "isTest", entry->isTest);
  readBool(json, "removed", entry->removed);
  readInt(json, "createdAt", entry->createdAt);
  entry->colorId = toUpperUtf8(entry->colorId);
  return entry;
}

std::string getOperability(const KeypairDto& keypair) {
  for (const auto& account : keypair.accounts)
    if (account && account->operable == "no") return "no";
  for (const auto& account : keypair.accounts)
    if (account && account->operable == "partially") return "partially";
  return "fully";
}

}  // namespace services::accounts
