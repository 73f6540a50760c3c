#pragma once

#include <string>

#include "core/json/json_node.h"

namespace services::wallet_account {

// The account to add with a key pair made from a private key or a recovery phrase.
struct WalletAccountParams {
  std::string name;
  std::string path;
  std::string emoji;
  std::string colorId;
};

core::json::JsonNode walletAccountParamsToJson(const WalletAccountParams& account);

}  // namespace services::wallet_account
