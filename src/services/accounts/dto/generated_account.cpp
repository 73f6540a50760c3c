/*
 * Turns the backend's key pair replies into records and overwrites their secrets afterwards.
 * toGeneratedAccountDto reads the key pair's own texts and passes "derived" to toDerivedAccounts,
 * which reads each entry with toDerivedAccountDetails. A private key at a fixed path ends up in
 * two places, and wipeSecrets has to reach both.
 */
#include "services/accounts/dto/generated_account.h"

#include "core/error.h"
#include "core/wipe.h"

namespace services::accounts {
namespace {

// A missing or non-text member leaves the field as it was, which for the fresh records here means
// empty.
void copyText(const JsonNode& object, std::string_view key, std::string& field) {
  auto found = object.find(key);
  if (found != object.end() && found->is_string()) field = found->get<std::string>();
}

}  // namespace

DerivedAccountDetails toDerivedAccountDetails(const JsonNode& node,
                                              std::string_view derivationPath) {
  DerivedAccountDetails details;
  details.derivationPath = derivationPath;
  if (!node.is_object()) return details;
  copyText(node, "privateKey", details.privateKey);
  copyText(node, "publicKey", details.publicKey);
  copyText(node, "address", details.address);
  return details;
}

DerivedAccounts toDerivedAccounts(const JsonNode& node) {
  if (!node.is_object()) throw core::ValueError("derived accounts: a JSON object expected");
  const std::pair<std::string_view, DerivedAccountDetails DerivedAccounts::*> fixed[] = {
      {kPathWhisper, &DerivedAccounts::whisper},
      {kPathWalletRoot, &DerivedAccounts::walletRoot},
      {kPathDefaultWallet, &DerivedAccounts::defaultWallet},
      {kPathEip1581, &DerivedAccounts::eip1581},
      {kPathEncryption, &DerivedAccounts::encryption},
  };
  DerivedAccounts accounts;
  for (const auto& [path, value] : node.items()) {
    // Every entry goes into the map, and one at a fixed path is also read into its named member.
    // "m/44'/60'/0'/0/0" fills derivations and defaultWallet; "m/44'/60'/0'/0/1" fills derivations
    // only. Paths are compared as whole texts, so the wallet root does not match its children.
    accounts.derivations[path] = toDerivedAccountDetails(value, path);
    for (const auto& [fixedPath, member] : fixed) {
      if (path == fixedPath) accounts.*member = toDerivedAccountDetails(value, path);
    }
  }
  return accounts;
}

GeneratedAccountDto toGeneratedAccountDto(const JsonNode& node) {
  GeneratedAccountDto account;
  if (!node.is_object()) return account;
  copyText(node, "id", account.id);
  copyText(node, "privateKey", account.privateKey);
  copyText(node, "publicKey", account.publicKey);
  copyText(node, "address", account.address);
  copyText(node, "keyUid", account.keyUid);
  copyText(node, "mnemonic", account.mnemonic);
  if (auto derived = node.find("derived"); derived != node.end())
    account.derivedAccounts = toDerivedAccounts(*derived);
  return account;
}

void wipeSecrets(GeneratedAccountDto& account) noexcept {
  // The texts are overwritten before the record is emptied, since assigning an empty record frees
  // or reuses their memory without clearing it. A new field that holds a secret has to be added
  // here.
  core::wipeText(account.privateKey);
  core::wipeText(account.mnemonic);
  auto& derived = account.derivedAccounts;
  for (auto* details : {&derived.whisper, &derived.walletRoot, &derived.defaultWallet,
                        &derived.eip1581, &derived.encryption})
    core::wipeText(details->privateKey);
  for (auto& [path, details] : derived.derivations) core::wipeText(details.privateKey);
  account = {};
}

}  // namespace services::accounts
