#pragma once

#include <string>

namespace services::wallet_account {

// The account to add with a key pair made from a private key or a recovery phrase.
struct WalletAccountParams {
  std::string name;
  std::string path;
  std::string emoji;
  std::string colorId;
};

}  // namespace services::wallet_account
