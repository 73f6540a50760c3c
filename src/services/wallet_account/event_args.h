#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "services/accounts/dto/keypair.h"
#include "services/wallet_account/dto/balances.h"
#include "services/wallet_account/dto/derived_address.h"
#include "services/wallet_account/dto/wallet_account.h"

// The events of the wallet account service and their records. Each record is made fresh for one
// emit; the accounts and key pairs in it are the store's own.
namespace services::wallet_account {

inline constexpr std::string_view kAccountSaved = "walletAccount/accountSaved";
inline constexpr std::string_view kAccountDeleted = "walletAccount/accountDeleted";
inline constexpr std::string_view kWalletAccountUpdated = "walletAccount/walletAccountUpdated";
inline constexpr std::string_view kPositionUpdated = "walletAccount/positionUpdated";
inline constexpr std::string_view kAccountHiddenChanged = "walletAccount/accountHiddenChanged";
inline constexpr std::string_view kTokensRebuilt = "walletAccount/tokensRebuilt";
inline constexpr std::string_view kDerivedAddressesFetched =
    "walletAccount/derivedAddressesFetched";
inline constexpr std::string_view kDerivedAddressesFromMnemonicFetched =
    "walletAccount/derivedAddressesFromMnemonicFetched";
inline constexpr std::string_view kAddressDetailsFetched = "walletAccount/addressDetailsFetched";
inline constexpr std::string_view kAddressAlreadyAddedFetched =
    "walletAccount/addressAlreadyAddedFetched";
inline constexpr std::string_view kChainIdForUrlFetched = "walletAccount/chainIdForUrlFetched";
inline constexpr std::string_view kNewQuenletSet = "newQuenletSet";
inline constexpr std::string_view kAllQuenletsDeleted = "allQuenletsDeleted";
inline constexpr std::string_view kImportedKeypairs = "importedKeypairs";
inline constexpr std::string_view kKeypairDeleted = "keypairDeleted";
inline constexpr std::string_view kKeypairNameChanged = "keypairNameChanged";
inline constexpr std::string_view kKeypairSynced = "keypairSynced";
// Heard, never emitted by this client.
inline constexpr std::string_view kPasswordProvided = "passwordProvided";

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

}  // namespace services::wallet_account
