#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/account_requests.h"
#include "backend/event_emitter.h"
#include "dispatch/qobject_base.h"
#include "services/accounts/dto/account.h"
#include "services/accounts/dto/generated_account.h"

namespace core::tasks {
class ThreadPool;
}

namespace services::accounts {

// The door to the backend's profile operations: builds the requests that create a profile and
// log into it, creates, restores, logs in, lists and deletes profiles, verifies the password,
// and derives keys and addresses. It knows the logged-in profile and caches the stored ones.
// UI thread only; every operation but the address derivation calls the backend synchronously.
// No failure escapes an operation: it comes back as an error text, an empty result or the event
// "errorWhileLogin". Passwords are hashed here (or by the caller, for `login`) and never kept.
class Service : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  Service(std::shared_ptr<backend::EventEmitter> events,
          std::shared_ptr<core::tasks::ThreadPool> threadpool);

  backend::CreateAccountRequest buildDefaultCreateAccountRequest() const;
  backend::WalletSecretsConfig buildWalletSecretsConfig() const;
  // `password` in the clear; the request carries its hash.
  backend::CreateAccountRequest buildCreateAccountRequest(
      std::string_view password, const backend::ImageCropRectangle& imageCropRectangle,
      bool thirdpartyServicesEnabled) const;

  // Empty on success; the backend then reports the login with its node-login signal.
  std::string createAccountAndLogin(std::string_view password,
                                    const backend::ImageCropRectangle& imageCropRectangle,
                                    bool thirdpartyServicesEnabled);
  std::string restoreAccountAndLogin(const backend::RestoreAccountRequest& request);
  // `hashedPassword` is already hashed by the caller.
  void login(const AccountDto& account, std::string_view hashedPassword,
             std::string_view quenletWhisperPrivateKey = {}, std::string_view mnemonic = {});

  void setLoggedInAccount(const AccountDto& account);
  void updateLoggedInAccount(std::string_view displayName, const contacts::ContactImages& images);
  const AccountDto& loggedInAccount() const { return loggedInAccount_; }

  // The backend's active account; empty when there is none or the call fails.
  AccountDto fetchLoggedInAccount() const;
  // The stored profiles, cached once the backend listed any (a create, restore or delete that
  // worked empties the cache).
  std::vector<AccountDto> openedAccounts();
  // Empties that cache: a profile was stored outside this service (received by pairing).
  void forgetOpenedAccounts() { accounts_.clear(); }
  bool verifyPassword(std::string_view password);
  std::string deleteMultiaccount(std::string_view keyUid);

  // Keys and derivation.
  std::string getRandomMnemonic();
  struct MnemonicCheck {
    std::string keyUID;
    std::string error;
  };
  MnemonicCheck validateMnemonic(std::string_view mnemonic);
  GeneratedAccountDto createAccountFromMnemonicAndDeriveAccountsForPaths(
      std::string_view mnemonic, const std::vector<std::string>& paths);
  GeneratedAccountDto createAccountFromMnemonic(std::string_view mnemonic,
                                                bool includeEncryptionPath);
  GeneratedAccountDto createAccountFromPrivateKey(std::string_view privateKey);
  DerivedAccounts deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(
      std::string_view extendedPublicKey, const std::vector<std::string>& paths);
  std::string deriveExtendedPublicKeyAtPath(std::string_view mnemonic);
  // Posts the derivation; "derivedAddressesFromNotImportedMnemonicFetched" follows.
  void fetchAddressesFromNotImportedMnemonic(std::string_view mnemonic,
                                             const std::vector<std::string>& paths);

  // Moving the profile key pair onto the smart card and back (the card's database password is
  // the public key of its encryption key pair). Each raises the backend bridge's
  // profile-migration flag and posts the conversion; "convertingProfileKeypair" follows, and a
  // conversion that fails lowers the flag again. The move onto the card raises when the card
  // pairings file cannot be read (then nothing is posted).
  void convertRegularProfileKeypairToQuenlet(std::string_view quenletUid,
                                             std::string_view currentPassword,
                                             std::string_view newPassword);
  void convertQuenletProfileKeypairToRegular(std::string_view mnemonic,
                                             std::string_view currentPassword,
                                             std::string_view newPassword);

  // Slots receiving task results.
  void onAddressesFromNotImportedMnemonicFetched(const std::string& jsonString);
  void onConvertRegularProfileKeypairToQuenlet(const std::string& response);
  void onConvertQuenletProfileKeypairToRegular(const std::string& response);

 private:
  // Reads a conversion's result and emits "convertingProfileKeypair".
  void finishConversion(std::string_view response, std::string_view procName,
                        std::string_view errorMessage);

  std::shared_ptr<backend::EventEmitter> events_;
  std::shared_ptr<core::tasks::ThreadPool> threadpool_;
  std::vector<AccountDto> accounts_;
  AccountDto loggedInAccount_;
};

std::shared_ptr<Service> newService(std::shared_ptr<backend::EventEmitter> events,
                                    std::shared_ptr<core::tasks::ThreadPool> threadpool);

// "<key store>/<key uid>" for a key uid of "0x" and 64 hexadecimal digits; empty for any other
// text, so that no caller's text can point the path elsewhere.
std::string profileKeyStorePath(std::string_view keyUid);

}  // namespace services::accounts
