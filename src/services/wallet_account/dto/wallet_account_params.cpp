/*
 * Builds the JSON object that describes an account to add; empty fields are written as empty
 * strings, not left out.
 */
#include "services/wallet_account/dto/wallet_account_params.h"

namespace services::wallet_account {

using core::json::JsonNode;

JsonNode walletAccountParamsToJson(const WalletAccountParams& account) {
  JsonNode out = JsonNode::object();
  out["name"] = account.name;
  out["path"] = account.path;
  out["emoji"] = account.emoji;
  out["colorId"] = account.colorId;
  return out;
}

}  // namespace services::wallet_account
