#pragma once

#include <map>
#include <string>
#include <string_view>

#include "backend/args.h"
#include "backend/event.h"
#include "services/accounts/dto/generated_account.h"

namespace services::accounts {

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

// The events, each with the record its emits carry.
inline constexpr backend::Event<"errorWhileLogin", LoginErrorArgs> errorWhileLogin;
inline constexpr backend::Event<"derivedAddressesFromNotImportedMnemonicFetched",
                                DerivedAddressesArgs>
    derivedAddressesFromNotImportedMnemonicFetched;
inline constexpr backend::Event<"convertingProfileKeypair", ResultArgs> convertingProfileKeypair;

}  // namespace services::accounts
