#pragma once

#include <memory>
#include <string>

#include "backend/signals/reading.h"

// The least of the accounts and settings records that the backend signals need; the accounts
// and settings services grow them to their full form.
namespace services::accounts {

struct AccountDto {
  std::string name;
  std::string keyUid;
};

struct SettingsDto {
  std::string keyUid;
  std::string address;
  std::string displayName;
};

struct SettingsFieldDto {
  std::string name;
  core::json::JsonNode value;
};

struct SavedAddressDto {
  std::string address;
  std::string name;
};

struct KeypairDto {
  std::string keyUid;
  std::string name;
};

inline void toAccountDto(const core::json::JsonNode& json, AccountDto& out) {
  using namespace backend::signals;
  out.name = optText(json, "name");
  out.keyUid = optText(json, "key-uid");
}

inline void toSettingsDto(const core::json::JsonNode& json, SettingsDto& out) {
  using namespace backend::signals;
  out.keyUid = optText(json, "key-uid");
  out.address = optText(json, "address");
  out.displayName = optText(json, "display-name");
}

inline void toSettingsFieldDto(const core::json::JsonNode& json, SettingsFieldDto& out) {
  using namespace backend::signals;
  out.name = optText(json, "name");
  if (const auto* value = member(json, "value")) out.value = *value;
}

inline std::shared_ptr<SavedAddressDto> toSavedAddressDto(const core::json::JsonNode& json) {
  using namespace backend::signals;
  auto out = std::make_shared<SavedAddressDto>();
  out->address = optText(json, "address");
  out->name = optText(json, "name");
  return out;
}

inline std::shared_ptr<KeypairDto> toKeypairDto(const core::json::JsonNode& json) {
  using namespace backend::signals;
  auto out = std::make_shared<KeypairDto>();
  out->keyUid = optText(json, "key-uid");
  out->name = optText(json, "name");
  return out;
}

}  // namespace services::accounts
