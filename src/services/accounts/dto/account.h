#pragma once

#include <cstdint>
#include <string>

#include "core/json/json_node.h"
#include "core/json/records/wallet.h"
#include "services/accounts/dto/keypair.h"
#include "services/contacts/dto/contacts.h"
#include "services/settings/dto/settings.h"

// The stored profiles as the backend hands them out, and the readers of the
// wallet's network, token and RPC-provider records that sit with them.
namespace services::accounts {

using core::json::JsonNode;

struct AccountDto {
  std::string name;
  std::int64_t timestamp = 0;
  std::string quenletPairing;
  std::string keyUid;
  contacts::ContactImages images;
  std::int64_t colorId = 0;
  std::int64_t kdfIterations = 0;
};

// The profile part of a backup (the backedup.profile signal).
struct BackedUpProfileDto {
  std::string displayName;
  contacts::ContactImages images;
};

// Never fails: wrong kinds and a non-object give the defaults.
AccountDto toAccountDto(const JsonNode& json);

// A list of {"type": "thumbnail" | "large", "localUrl": ...}; other entries are
// passed over, a later entry of a type replaces an earlier one.
void readImageList(const JsonNode& images, contacts::ContactImages& out);

// JSON text to the wallet's records; raise the typed reader's errors.
using core::json::records::decodeNetworkDto;
using core::json::records::decodeRpcProviderDto;
using core::json::records::decodeTokenDto;

// The settings records as the signal decoder reaches them.
using settings::SettingsDto;
using settings::SettingsFieldDto;

inline void toAccountDto(const JsonNode& json, AccountDto& out) {
  out = toAccountDto(json);
}
inline void toSettingsDto(const JsonNode& json, SettingsDto& out) {
  out = settings::toSettingsDto(json);
}
inline void toSettingsFieldDto(const JsonNode& json, SettingsFieldDto& out) {
  out = settings::toSettingsFieldDto(json);
}

}  // namespace services::accounts
