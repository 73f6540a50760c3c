#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "password.h"
#include "text.h"

namespace standin {

// The stored profiles under the backend's data folder:
//   accounts.json           the profiles that can be logged into
//   keystore/<key uid>.json the salted PBKDF2 hash of the profile's password
//   settings/<key uid>.json the profile's settings
// Files are written whole (temporary file, then rename) and readable by the
// owner only. A file that does not parse (or holds another kind of JSON) is
// never written over: it is moved aside to "<name>.unreadable-<UTC time>"
// with an ERROR line on standard error and reads as missing; an unreadable
// accounts.json is listed again from the keystore and settings files that
// stay. All members are safe to call from several threads.
void setDataFolder(const std::filesystem::path& folder);
std::filesystem::path dataFolder();  // throws Failure when none was given

Json storedAccounts();
std::optional<Json> findAccount(std::string_view keyUid);
// The profile's password hash; nothing when its key store file is missing, was moved aside or
// holds no hash.
std::optional<PasswordRecord> passwordRecord(std::string_view keyUid);
// What a profile whose key store holds no password hash answers, so that the user is not told
// to retype a password that is right.
inline constexpr const char* kKeyStoreUnreadable = "the key store of this profile cannot be read";
// passwordRecord, or the Failure kKeyStoreUnreadable.
PasswordRecord requiredPasswordRecord(std::string_view keyUid);
// The profile's settings. A settings file that is missing or was moved aside gets the
// profile's identity back ("key-uid" and "name" from the profile list; "public-key",
// "address", "wallet-root-address", "dapps-address" from the key store's public record;
// "installation-id" from the key uid), written anew; empty when the key store has no public
// record to rebuild it from (then nothing is written).
Json storedSettings(std::string_view keyUid);
// storedSettings, or nothing when its identity could be neither read nor rebuilt.
std::optional<Json> profileSettings(std::string_view keyUid);
// The settings file of a profile, and the failure of a profile whose settings are lost for good.
std::filesystem::path settingsFile(std::string_view keyUid);
inline std::string settingsUnreadable(const std::filesystem::path& file) {
  return "the settings of this profile (" + file.string() +
         ") cannot be read and its identity cannot be rebuilt";
}

// A per-profile JSON object file <folder>/<key uid>.json (an empty object when
// absent), changed in place under the store's lock and written back whole.
// `folder` is one of the fixed folder names above or "preferences".
Json storedProfileObject(std::string_view folder, std::string_view keyUid);
void updateProfileObject(std::string_view folder, std::string_view keyUid,
                         const std::function<void(Json&)>& change);

// Adds (or replaces) a profile with its settings and password hash.
void saveProfile(const Json& account, const Json& settings, const PasswordRecord& password);
void updateAccount(const Json& account);
void updatePassword(std::string_view keyUid, const PasswordRecord& password);
// The public record of the profile's key pair (addresses, public keys, the extended public key;
// no secret) kept beside its password hash in keystore/<key uid>.json, so that the key pair can
// be rebuilt when the wallet file is lost; nothing when the key store holds none.
void keepProfileKeypair(std::string_view keyUid, const Json& keypair);
std::optional<Json> keptProfileKeypair(std::string_view keyUid);
bool removeProfile(std::string_view keyUid);

std::optional<std::string> activeKeyUid();
void setActiveKeyUid(std::optional<std::string> keyUid);

void resetStore();

// A profile as another data folder holds it (a device that offers it for pairing).
struct StoredProfile {
  Json account;
  Json settings;
  PasswordRecord password;
  Json wallet = Json::object();  // wallet/<key uid>.json: its key pairs and accounts, its chains
};
std::optional<StoredProfile> readProfileFrom(const std::filesystem::path& folder,
                                             std::string_view keyUid);
// Stores the profile in `folder`; false when the folder already has it.
bool importProfile(const std::filesystem::path& folder, const StoredProfile& profile);
// updateProfileObject in a given data folder.
void updateProfileObjectIn(const std::filesystem::path& folder, std::string_view subfolder,
                           std::string_view keyUid, const std::function<void(Json&)>& change);

}  // namespace standin
