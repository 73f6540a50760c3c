#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/event.h"
#include "services/accounts/dto/keypair.h"
#include "services/wallet_account/dto/balances.h"
#include "services/wallet_account/dto/derived_address.h"
#include "services/wallet_account/dto/wallet_account.h"

// The events of the wallet account service and their records. Each record is made fresh for one
// emit; the accounts and key pairs in it are the store's own.
namespace services::wallet_account {

// Heard, never emitted by this client.

struct AccountArgs : backend::Args {
  WalletAccountPtr account;
};

struct KeypairArgs : backend::Args {
  std::shared_ptr<accounts::KeypairDto> keypair;
  std::string keyPairName;
  std::string oldKeypairName;
};

// "importedKeypairs": the key pairs whose accounts became operable, or why none did.
struct KeypairsArgs : backend::Args {
  std::vector<std::shared_ptr<accounts::KeypairDto>> keypairs;
  std::string error;
};

struct DerivedAddressesArgs : backend::Args {
  std::string uniqueId;
  std::vector<DerivedAddressDto> derivedAddresses;
  std::string error;
};

struct ChainIdForUrlArgs : backend::Args {
  std::int64_t chainId = 0;
  bool success = false;
  std::string url;
  bool isMainUrl = false;
};

struct TokensRebuiltArgs : backend::Args {
  std::vector<std::string> accountAddresses;
  std::vector<BalanceGroupPtr> assets;
  std::int64_t timestamp = 0;  // Unix seconds
};

struct QuenletArgs : backend::Args {
  bool success = false;
  std::string oldQuenletUid;
  accounts::QuenletDto quenlet;
};

struct PasswordProvidedArgs : backend::Args {
  std::string keyUid;
  std::string password;
};

// A credential-store failure as the keychain events carry it.
struct KeychainErrorArgs : backend::Args {
  std::string errCode;
  std::string errType;
  std::string errDescription;
};

// "markWalletAddressesAsShown": the addresses the user just shared.
struct WalletAddressesArgs : backend::Args {
  std::vector<std::string> addresses;
};
// Emitted by the community joining flow and the transaction service alike; the main module
// marks the addresses.
inline constexpr backend::Event<"markWalletAddressesAsShown", WalletAddressesArgs>
    markWalletAddressesAsShown;

// The events, each with the record its emits carry.
inline constexpr backend::Event<"walletAccount/accountSaved", AccountArgs> accountSaved;
inline constexpr backend::Event<"walletAccount/accountDeleted", AccountArgs> accountDeleted;
inline constexpr backend::Event<"walletAccount/walletAccountUpdated", AccountArgs>
    walletAccountUpdated;
inline constexpr backend::Event<"walletAccount/positionUpdated"> positionUpdated;
inline constexpr backend::Event<"walletAccount/accountHiddenChanged", AccountArgs>
    accountHiddenChanged;
inline constexpr backend::Event<"walletAccount/tokensRebuilt", TokensRebuiltArgs> tokensRebuilt;
inline constexpr backend::Event<"walletAccount/derivedAddressesFetched", DerivedAddressesArgs>
    derivedAddressesFetched;
inline constexpr backend::Event<"walletAccount/derivedAddressesFromMnemonicFetched",
                                DerivedAddressesArgs>
    derivedAddressesFromMnemonicFetched;
inline constexpr backend::Event<"walletAccount/addressDetailsFetched", DerivedAddressesArgs>
    addressDetailsFetched;
inline constexpr backend::Event<"walletAccount/addressAlreadyAddedFetched", DerivedAddressesArgs>
    addressAlreadyAddedFetched;
inline constexpr backend::Event<"walletAccount/chainIdForUrlFetched", ChainIdForUrlArgs>
    chainIdForUrlFetched;
inline constexpr backend::Event<"newQuenletSet", QuenletArgs> newQuenletSet;
inline constexpr backend::Event<"allQuenletsDeleted", QuenletArgs> allQuenletsDeleted;
inline constexpr backend::Event<"importedKeypairs", KeypairsArgs> importedKeypairs;
inline constexpr backend::Event<"keypairDeleted", KeypairArgs> keypairDeleted;
inline constexpr backend::Event<"keypairNameChanged", KeypairArgs> keypairNameChanged;
inline constexpr backend::Event<"keypairSynced", KeypairArgs> keypairSynced;
inline constexpr backend::Event<"passwordProvided", PasswordProvidedArgs> passwordProvided;

}  // namespace services::wallet_account
