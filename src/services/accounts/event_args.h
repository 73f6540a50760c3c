#pragma once

#include <map>
#include <string>
#include <string_view>

#include "backend/args.h"
#include "services/accounts/dto/generated_account.h"

namespace services::accounts {

inline constexpr std::string_view kErrorWhileLogin = "errorWhileLogin";
inline constexpr std::string_view kDerivedAddressesFromNotImportedMnemonicFetched =
    "derivedAddressesFromNotImportedMnemonicFetched";
inline constexpr std::string_view kConvertingProfileKeypair = "convertingProfileKeypair";

// "errorWhileLogin": why a login failed.
struct LoginErrorArgs : backend::Args {
  std::string error;
};

// "derivedAddressesFromNotImportedMnemonicFetched": the accounts at the paths asked for, or the
// error (then no derivations).
struct DerivedAddressesArgs : backend::Args {
  std::string error;
  std::map<std::string, DerivedAccountDetails> derivations;
};

// "convertingProfileKeypair": whether a key-pair conversion worked.
struct ResultArgs : backend::Args {
  bool success = false;
};

}  // namespace services::accounts
