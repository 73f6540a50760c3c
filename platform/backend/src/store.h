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
std::optional<PasswordRecord> passwordRecord(std::string_view keyUid);
Json storedSettings(std::string_view keyUid);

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
