// Profiles: initialising, creating, restoring, logging in and out, deleting,
// changing the password and moving the keys to or from the card.
#include <filesystem>

#include "accounts/profiles.h"
#include "crypto.h"
#include "hooks/hooks.h"
#include "keys.h"
#include "libmirvok.h"
#include "messaging/messenger_store.h"
#include "store.h"
#include "wallet/pending_transactions.h"
#include "wallet/wallet_accounts.h"
#include "worker.h"

namespace standin {
namespace {

constexpr const char* noError = R"({"error":""})";
constexpr const char* wrongPassword = "file is not a database";
// What the client sends as the password of a login or restore that has none of its own: the
// Keccak-256 of the empty text, "0x" first.
constexpr std::string_view emptyPasswordHash =
    "0xc5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470";

std::filesystem::path rootFor(const Json& request) {
  std::string root = stringMember(request, "rootDataDir");
  if (!root.empty()) setDataFolder(root);
  return dataFolder();
}

// Stores the new profile and logs into it, on the library's thread. A profile created here has a
// recovery phrase the user has not backed up yet: its settings keep it until it is marked shown
// ("settings_mnemonicWasShown"), as the real backend's do.
void createAndLogin(KeyMaterial keys, Json request, Json quenlet, std::string phrase = {}) {
  std::string password = stringMember(request, "password");
  request.erase("password");
  worker().post([keys = std::move(keys), request = std::move(request), quenlet = std::move(quenlet),
                 password = std::move(password), phrase = std::move(phrase)] {
    try {
      Json account = newAccount(keys, request);
      if (quenlet.is_object())
        account["quenlet-pairing"] = stringMember(request, "quenletInstanceUID");
      Json settings = newSettings(keys, account, request);
      if (!phrase.empty()) settings["mnemonic"] = phrase;
      saveProfile(account, settings, hashPassword(password));
      seedProfileKeypair(keys, account, quenlet);
      setActiveKeyUid(keys.keyUid);
      worker().emitSignal(loginSignal(account, settings));
    } catch (const std::exception& error) {
      worker().emitSignal(loginFailedSignal(error.what()));
    }
  });
}

KeyMaterial keysOfCard(const Json& quenlet) {
  KeyMaterial keys;
  keys.seed = sha256Hex("mirvok-standin-card\n" + stringMember(quenlet, "keyUID"));
  keys.keyUid = stringMember(quenlet, "keyUID");
  keys.publicKey = stringMember(quenlet, "whisperPublicKey");
  keys.address = stringMember(quenlet, "address");
  keys.xpub = stringMember(quenlet, "walletXPub");
  if (keys.keyUid.empty()) throw Failure("invalid quenlet data: keyUID is missing");
  return keys;
}

Json activeAccountOrFail() {
  auto keyUid = activeKeyUid();
  if (!keyUid) throw Failure("no account is logged in");
  auto account = findAccount(*keyUid);
  if (!account) throw Failure("no account is logged in");
  return *account;
}

void checkPassword(std::string_view keyUid, std::string_view password) {
  if (!passwordMatches(requiredPasswordRecord(keyUid), password)) throw Failure(wrongPassword);
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

MIRVOK_EXPORT void SetSignalEventCallback(MirvokSignalCallback callback) {
  recordCall("SetSignalEventCallback", {}, {});
  worker().setCallback(callback);
}

MIRVOK_EXPORT char* InitializeApplication(const char* request) {
  return answer("InitializeApplication", {request}, [&] {
    Json parsed = parseObject(arg(request));
    std::string folder = stringMember(parsed, "dataDir");
    if (folder.empty()) throw Failure("dataDir is required");
    setDataFolder(folder);
    return Json{{"accounts", storedAccounts()}, {"error", ""}}.dump();
  });
}

MIRVOK_EXPORT char* CreateAccountAndLogin(const char* request) {
  return answer("CreateAccountAndLogin", {request}, [&] {
    Json parsed = parseObject(arg(request));
    rootFor(parsed);
    if (stringMember(parsed, "password").empty()) throw Failure("a password is required");
    std::string phrase = normalizeMnemonic(randomMnemonic());
    KeyMaterial keys = keysFromMnemonic(phrase);
    createAndLogin(std::move(keys), std::move(parsed), Json(), std::move(phrase));
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* RestoreAccountAndLogin(const char* request) {
  return answer("RestoreAccountAndLogin", {request}, [&] {
    Json parsed = parseObject(arg(request));
    rootFor(parsed);
    Json quenlet = parsed.contains("quenlet") ? parsed["quenlet"] : Json();
    // A profile on the card is opened with the card's encryption public key.
    if (quenlet.is_object()) {
      parsed["password"] = stringMember(quenlet, "encryptionPublicKey");
      if (stringMember(parsed, "password").empty())
        throw Failure("invalid quenlet data: encryptionPublicKey is missing");
    }
    if (stringMember(parsed, "password").empty()) throw Failure("a password is required");
    KeyMaterial keys = quenlet.is_object()
                           ? keysOfCard(quenlet)
                           : keysFromMnemonic(normalizeMnemonic(stringMember(parsed, "mnemonic")));
    // A phrase restored for the card's screens, without a password: keyed as a card restore
    // keys it, with the encryption public key, so that the card opens it.
    if (!quenlet.is_object() && stringMember(parsed, "password") == emptyPasswordHash)
      parsed["password"] = stringMember(derivedAccount(keys, encryptionPath), "publicKey");
    if (findAccount(keys.keyUid)) throw Failure("account already exists");
    parsed.erase("mnemonic");
    createAndLogin(std::move(keys), std::move(parsed), std::move(quenlet));
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* LoginAccount(const char* request) {
  return answer("LoginAccount", {request}, [&] {
    Json parsed = parseObject(arg(request));
    std::string keyUid = stringMember(parsed, "keyUid");
    if (!findAccount(keyUid)) throw Failure("account not found");
    std::string password = stringMember(parsed, "password");
    // Without a password the profile's own recovery phrase opens it.
    bool byPhrase = false;
    if (password == emptyPasswordHash && !stringMember(parsed, "mnemonic").empty()) {
      try {
        byPhrase =
            keysFromMnemonic(normalizeMnemonic(stringMember(parsed, "mnemonic"))).keyUid == keyUid;
      } catch (const Failure&) {
        byPhrase = false;
      }
    }
    worker().post([keyUid, password, byPhrase] {
      auto record = passwordRecord(keyUid);
      auto account = findAccount(keyUid);
      if (!account) {
        worker().emitSignal(loginFailedSignal(wrongPassword));
        return;
      }
      // A key store that lost its hash is no wrong password: retyping the right one cannot help.
      if (!byPhrase && !record) {
        worker().emitSignal(loginFailedSignal(kKeyStoreUnreadable));
        return;
      }
      if (!byPhrase && !passwordMatches(*record, password)) {
        worker().emitSignal(loginFailedSignal(wrongPassword));
        return;
      }
      // A profile is never opened without its key pair; what the wallet file held is kept
      // where it was moved aside.
      if (!ensureProfileKeypair(keyUid)) {
        worker().emitSignal(loginFailedSignal(
            "the wallet of this profile cannot be read and its key pair cannot be rebuilt"));
        return;
      }
      // Nor without its identity; the settings file that lost it stays where it was moved.
      std::optional<Json> settings = profileSettings(keyUid);
      if (!settings) {
        worker().emitSignal(loginFailedSignal(settingsUnreadable(settingsFile(keyUid))));
        return;
      }
      setActiveKeyUid(keyUid);
      try {
        messenger::prereadStoreFiles(keyUid);
      } catch (const std::exception&) {
        // Without a preread the loading calls read the files themselves.
      }
      worker().emitSignal(loginSignal(*account, *settings));
      // What was in flight when the profile was last used goes on.
      resumePendingTransactions(keyUid);
    });
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* Logout(void) {
  return answer("Logout", {}, [] {
    setActiveKeyUid(std::nullopt);
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* GetActiveAccount(void) {
  return answer("GetActiveAccount", {}, [] {
    auto keyUid = activeKeyUid();
    if (!keyUid) return std::string("{}");
    auto account = findAccount(*keyUid);
    return account ? account->dump() : std::string("{}");
  });
}

MIRVOK_EXPORT char* DeleteMultiaccount(const char* request) {
  return answer("DeleteMultiaccount", {request}, [&] {
    // Only this library's own files of the profile are removed; the given
    // key-store folder is not trusted as a path to delete.
    Json parsed = parseObject(arg(request));
    if (!removeProfile(stringMember(parsed, "keyUID"))) throw Failure("account not found");
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* ChangeDatabasePasswordV2(const char* request) {
  return answer("ChangeDatabasePasswordV2", {request}, [&] {
    Json parsed = parseObject(arg(request));
    std::string keyUid = stringMember(parsed, "keyUID");
    if (!findAccount(keyUid)) throw Failure("account not found");
    checkPassword(keyUid, stringMember(parsed, "oldPassword"));
    std::string newPassword = stringMember(parsed, "newPassword");
    if (newPassword.empty()) throw Failure("a new password is required");
    updatePassword(keyUid, hashPassword(newPassword));
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* ConvertToRegularAccount(const char* mnemonic, const char* currentPassword,
                                            const char* newPassword) {
  return answer("ConvertToRegularAccount", {mnemonic, currentPassword, newPassword}, [&] {
    Json account = activeAccountOrFail();
    std::string keyUid = stringMember(account, "key-uid");
    if (keysFromMnemonic(normalizeMnemonic(arg(mnemonic))).keyUid != keyUid)
      throw Failure("the recovery phrase does not belong to this profile");
    checkPassword(keyUid, arg(currentPassword));
    updatePassword(keyUid, hashPassword(arg(newPassword)));
    account["quenlet-pairing"] = "";
    updateAccount(account);
    return std::string(noError);
  });
}

MIRVOK_EXPORT char* ConvertToQuenletAccount(const char* accountData, const char* settings,
                                            const char* quenletUID, const char* currentPassword,
                                            const char* newPassword) {
  return answer("ConvertToQuenletAccount",
                {accountData, settings, quenletUID, currentPassword, newPassword}, [&] {
                  Json account = activeAccountOrFail();
                  std::string keyUid = stringMember(account, "key-uid");
                  Json data = parseObject(arg(accountData));
                  if (stringMember(data, "key-uid") != keyUid)
                    throw Failure("the account data is not the logged-in profile's");
                  checkPassword(keyUid, arg(currentPassword));
                  if (arg(newPassword).empty()) throw Failure("a new password is required");
                  updatePassword(keyUid, hashPassword(arg(newPassword)));
                  // The card's pairing with this computer: the profile shows that there is
                  // one, and keeps only the key's fingerprint.
                  const std::string pairing = stringMember(data, "quenlet-pairing");
                  account["quenlet-pairing"] = pairing.empty() ? "" : secretFingerprint(pairing);
                  updateAccount(account);
                  return std::string(noError);
                });
}

}  // extern "C"
