#pragma once

#include <memory>
#include <string>

#include "backend/signals/reading.h"

// The least of the wallet account record that the backend signals and the key pair lists need.
namespace services::wallet_account {

struct WalletAccountDto {
  std::string name;
  std::string address;
  std::string keyUid;
  std::string path;
  std::string colorId;
  std::string publicKey;
  bool isWallet = false;  // the default wallet account
  bool isChat = false;    // the profile's chat account
  std::string emoji;
  std::string operable;  // "no", "partially" or "fully"
  bool hideFromTotalBalance = false;
};

// Each member is taken only when it has its JSON kind.
inline std::shared_ptr<WalletAccountDto> toWalletAccountDto(const core::json::JsonNode& json) {
  using namespace backend::signals;
  auto out = std::make_shared<WalletAccountDto>();
  out->name = optText(json, "name");
  out->address = optText(json, "address");
  out->keyUid = optText(json, "key-uid");
  out->path = optText(json, "path");
  out->colorId = optText(json, "colorId");
  out->isWallet = optBool(json, "wallet");
  out->isChat = optBool(json, "chat");
  out->publicKey = optText(json, "public-key");
  out->emoji = optText(json, "emoji");
  out->operable = optText(json, "operable");
  out->hideFromTotalBalance = optBool(json, "hidden");
  return out;
}

}  // namespace services::wallet_account
