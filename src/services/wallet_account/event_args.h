#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "services/accounts/dto/keypair.h"

namespace services::wallet_account {

inline constexpr std::string_view kImportedKeypairs = "importedKeypairs";

// "importedKeypairs": the key pairs whose accounts became operable, or why none did.
struct KeypairsArgs : backend::Args {
  std::vector<std::shared_ptr<accounts::KeypairDto>> keypairs;
  std::string error;
};

}  // namespace services::wallet_account
