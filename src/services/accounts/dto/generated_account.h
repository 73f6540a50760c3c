#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/json/json_node.h"

// A key pair the backend generated or imported and the accounts derived from it at the paths
// asked for. The private keys and the phrase are secrets: these records are never logged.
namespace services::accounts {

using core::json::JsonNode;

// The paths of the five accounts every profile key pair has.
inline constexpr std::string_view kPathWhisper = "m/43'/60'/1581'/0'/0";
inline constexpr std::string_view kPathWalletRoot = "m/44'/60'/0'/0";
inline constexpr std::string_view kPathDefaultWallet = "m/44'/60'/0'/0/0";
inline constexpr std::string_view kPathEip1581 = "m/43'/60'/1581'";
inline constexpr std::string_view kPathEncryption = "m/43'/60'/1581'/1'/0";

struct DerivedAccountDetails {
  std::string privateKey;
  std::string publicKey;
  std::string address;
  std::string derivationPath;  // the member name it was found under
};

struct DerivedAccounts {
  DerivedAccountDetails whisper;
  DerivedAccountDetails walletRoot;
  DerivedAccountDetails defaultWallet;
  DerivedAccountDetails eip1581;
  DerivedAccountDetails encryption;
  std::map<std::string, DerivedAccountDetails> derivations;  // every member, by path
};

struct GeneratedAccountDto {
  std::string id;
  std::string privateKey;
  std::string publicKey;
  std::string address;
  std::string keyUid;
  std::string mnemonic;
  DerivedAccounts derivedAccounts;
  std::string alias;  // never read from JSON
};

// Texts are taken only when they are JSON strings; a node that is not an object gives a record
// with only the path.
DerivedAccountDetails toDerivedAccountDetails(const JsonNode& node,
                                              std::string_view derivationPath);
// Raises core::ValueError when the node is not an object.
DerivedAccounts toDerivedAccounts(const JsonNode& node);
// A node that is not an object gives an empty record; a "derived" member of any kind is read
// with toDerivedAccounts (and so raises unless it is an object).
GeneratedAccountDto toGeneratedAccountDto(const JsonNode& node);

// Overwrites the record's private keys and phrase and empties the record.
void wipeSecrets(GeneratedAccountDto& account) noexcept;

}  // namespace services::accounts
