#pragma once

#include <memory>
#include <string>

#include "backend/signals/reading.h"

// The least of the wallet account record that the backend signals need.
namespace services::wallet_account {

struct WalletAccountDto {
  std::string address;
  std::string name;
  std::string keyUid;
  std::string operable;  // "no", "partially" or "fully"
};

inline std::shared_ptr<WalletAccountDto> toWalletAccountDto(const core::json::JsonNode& json) {
  using namespace backend::signals;
  auto out = std::make_shared<WalletAccountDto>();
  out->address = optText(json, "address");
  out->name = optText(json, "name");
  out->keyUid = optText(json, "key-uid");
  out->operable = optText(json, "operable");
  return out;
}

}  // namespace services::wallet_account
