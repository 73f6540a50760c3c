/*
 * Keeps profiles as JSON files in a data folder: the list in accounts.json, and files named by key
 * uid in subfolders such as keystore, settings and wallet. The public functions take one mutex,
 * directly or through another of them, then call helpers that take none and count on it being
 * held. setDataFolder has to come before calls that use the current folder; functions handed a
 * folder work without it. Reading can also write, because a damaged list or lost settings are
 * rebuilt from the other files. The active profile is held in memory alone.
 */
#include "store.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include "accounts/profiles.h"
#include "files.h"
#include "keys.h"

namespace standin {

namespace fs = std::filesystem;

namespace {

// The mutex guards both fields and also the file work, so that reading, changing and writing a
// file is one step for other threads. It is not recursive: code that holds it must not call the
// public functions below.
struct StoreState {
  std::mutex mutex;
  fs::path folder;
  std::optional<std::string> active;
};

// Never destroyed, so the mutex outlives threads that still run at exit.
StoreState& state() {
  static auto* instance = new StoreState;
  return *instance;
}

// Key uids name files, so only plain characters are accepted.
bool isFileStem(std::string_view name) {
  // Slashes and dots are refused along with other signs, so "../x" cannot name a file outside the
  // folder. The cast below is needed because isalnum is undefined for negative char values.
  if (name.empty() || name.size() > 130) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string fileStem(std::string_view keyUid) {
  if (!isFileStem(keyUid)) throw Failure("invalid key uid");
  return std::string(keyUid);
}

fs::path folderLocked() {
  // An empty path means that setDataFolder has not run, or that resetStore ran after it.
  if (state().folder.empty()) throw Failure("the application is not initialized");
  return state().folder;
}

// The object a per-profile file holds; an empty object when it is missing or was moved aside.
Json storeObject(const fs::path& path) {
  Json object;
  return readStoreFile(path, Json::value_t::object, object) == StoreFile::Read ? object
                                                                               : Json::object();
}

// A profile's account as far as its settings tell it (the rest takes the defaults of a new
// profile); the settings may be empty.
Json recoveredAccount(const std::string& keyUid, const Json& settings) {
  // The name falls back in steps: "name", then "display-name", then an alias made from the public
  // key, then the key uid. Settings that hold just a display-name of "Blue" give an account named
  // "Blue"; empty settings give the key uid.
  const std::string publicKey = stringMember(settings, "public-key");
  std::string name = stringMember(settings, "name");
  if (name.empty()) name = stringMember(settings, "display-name");
  if (name.empty()) name = publicKey.empty() ? keyUid : generateAlias(publicKey);
  return Json{{"name", name},
              {"timestamp", 0},
              {"identicon", ""},
              {"colorHash", Json::array()},
              {"colorId", publicKey.empty() ? 0 : colorId(publicKey)},
              {"customizationColor", "primary"},
              {"quenlet-pairing", ""},
              {"key-uid", keyUid},
              {"images", Json::array()},
              {"kdfIterations", 256000}};
}

// The profile list rebuilt from the files that stay: every readable keystore file is a profile
// that can be logged into, named by its settings file when there is one. In key uid order.
Json recoveredAccounts(const fs::path& folder) {
  // The names are gathered before a file is read, because readStoreFile can move a file aside and
  // so change the folder while it is being walked.
  std::vector<std::string> keyUids;
  std::error_code error;
  // The error code keeps a missing keystore folder from throwing; the loop then ends at once and
  // the list is empty.
  for (fs::directory_iterator it(folder / "keystore", error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& file = it->path();
    if (file.extension() == ".json" && isFileStem(file.stem().string()) &&
        it->is_regular_file(error))
      keyUids.push_back(file.stem().string());
  }
  // A directory is walked in no set order; sorting makes the rebuilt list the same each time.
  std::sort(keyUids.begin(), keyUids.end());
  Json accounts = Json::array();
  for (const std::string& keyUid : keyUids) {
    Json record;
    if (readStoreFile(folder / "keystore" / (keyUid + ".json"), Json::value_t::object, record) !=
        StoreFile::Read)
      continue;
    // Settings are read with storeObject and not settingsIn, because settingsIn looks up the name
    // in the very list being rebuilt here.
    accounts.push_back(
        recoveredAccount(keyUid, storeObject(folder / "settings" / (keyUid + ".json"))));
  }
  return accounts;
}

// A missing list is a fresh folder and gives an empty array without writing anything. A list that
// was moved aside is rebuilt from the key store and written back at once, so the next read finds
// it whole.
Json accountsIn(const fs::path& folder) {
  const fs::path path = folder / "accounts.json";
  Json accounts;
  switch (readStoreFile(path, Json::value_t::array, accounts)) {
    case StoreFile::Read:
      return accounts;
    case StoreFile::Missing:
      return Json::array();
    case StoreFile::MovedAside:
      break;
  }
  accounts = recoveredAccounts(folder);
  writeFileWhole(path, accounts.dump(2));
  return accounts;
}

Json accountsLocked() {
  return accountsIn(folderLocked());
}

void writeAccountsLocked(const Json& accounts) {
  writeFileWhole(folderLocked() / "accounts.json", accounts.dump(2));
}

// Puts the account in the place of the entry with the same key uid, or at the end when there is
// none. The record is replaced and not merged, so the caller has to pass it complete.
void putAccountIn(const fs::path& folder, const Json& account) {
  Json accounts = accountsIn(folder);
  std::string keyUid = stringMember(account, "key-uid");
  bool replaced = false;
  for (auto& entry : accounts) {
    if (stringMember(entry, "key-uid") == keyUid) {
      entry = account;
      replaced = true;
    }
  }
  if (!replaced) accounts.push_back(account);
  writeFileWhole(folder / "accounts.json", accounts.dump(2));
}

fs::path keystoreFile(const fs::path& folder, std::string_view keyUid) {
  return folder / "keystore" / (fileStem(keyUid) + ".json");
}

// The password hash written over the stored one; what else the key store keeps stays.
void writePasswordIn(const fs::path& folder, std::string_view keyUid,
                     const PasswordRecord& password) {
  // A missing file starts as an empty object, so this also creates the key store file of a new
  // profile. For an existing one the kept "keypair" survives a password change.
  Json record = storeObject(keystoreFile(folder, keyUid));
  record["salt"] = password.salt;
  record["iterations"] = password.iterations;
  record["hash"] = password.hash;
  writeFileWhole(keystoreFile(folder, keyUid), record.dump());
}

std::optional<PasswordRecord> passwordRecordIn(const fs::path& folder, std::string_view keyUid) {
  Json record;
  if (readStoreFile(folder / "keystore" / (fileStem(keyUid) + ".json"), Json::value_t::object,
                    record) != StoreFile::Read)
    return std::nullopt;
  auto iterations = record.find("iterations");
  // Iterations that are missing or not an integer count as 0, which the check below refuses. A
  // file with a salt and a hash but no iterations therefore gives no record, rather than one no
  // password could be checked against.
  PasswordRecord password{
      stringMember(record, "salt"),
      iterations != record.end() && iterations->is_number_integer() ? iterations->get<int>() : 0,
      stringMember(record, "hash")};
  if (password.salt.empty() || password.hash.empty() || password.iterations <= 0)
    return std::nullopt;
  return password;
}

fs::path settingsPathIn(const fs::path& folder, std::string_view keyUid) {
  return folder / "settings" / (fileStem(keyUid) + ".json");
}

// The profile's settings; when the file is missing or was moved aside, its identity made again
// from the profile list and the key store's public record and written anew (nothing when there
// is no record to make it from).
std::optional<Json> settingsIn(const fs::path& folder, std::string_view keyUid) {
  const fs::path path = settingsPathIn(folder, keyUid);
  Json settings;
  if (readStoreFile(path, Json::value_t::object, settings) == StoreFile::Read) return settings;
  const Json record = storeObject(keystoreFile(folder, keyUid));
  const auto keypair = record.find("keypair");
  // The keypair is what keepProfileKeypair stored; without it no identity can be made, and the
  // caller learns that the settings are lost.
  if (keypair == record.end()) return std::nullopt;
  std::string name;
  // A profile that is not in the list leaves the name empty.
  for (const auto& entry : accountsIn(folder))
    if (stringMember(entry, "key-uid") == keyUid) name = stringMember(entry, "name");
  std::optional<Json> identity = identitySettings(keyUid, name, *keypair);
  // Written at once, so later reads find the file and do not rebuild it.
  if (identity) writeFileWhole(path, identity->dump(2));
  return identity;
}

// The list entry is written last, so a profile is not listed before its key store and settings
// files exist. An invalid key uid throws in the first step, before anything is written.
void saveProfileIn(const fs::path& folder, const Json& account, const Json& settings,
                   const PasswordRecord& password) {
  std::string keyUid = stringMember(account, "key-uid");
  writePasswordIn(folder, keyUid, password);
  writeFileWhole(settingsPathIn(folder, keyUid), settings.dump(2));
  putAccountIn(folder, account);
}

void updateObjectIn(const fs::path& folder, std::string_view subfolder, std::string_view keyUid,
                    const std::function<void(Json&)>& change) {
  fs::path path = folder / subfolder / (fileStem(keyUid) + ".json");
  Json object;
  // Settings are the exception among the subfolders: they are restored or refused, while an object
  // in another folder simply starts empty when its file is missing.
  if (subfolder == "settings") {
    // Never a settings row without the profile's identity.
    std::optional<Json> settings = settingsIn(folder, keyUid);
    if (!settings) throw Failure(settingsUnreadable(path));
    object = std::move(*settings);
  } else {
    object = storeObject(path);
  }
  // The change runs with the store's mutex held, so it must not call this store's public
  // functions. If it throws, the write below is skipped and the file keeps its content.
  change(object);
  writeFileWhole(path, object.dump(2));
}

}  // namespace

void setDataFolder(const fs::path& folder) {
  std::lock_guard lock(state().mutex);
  // The folder is made before it is remembered, so if this throws the earlier folder stays in use.
  makePrivateFolder(folder);
  state().folder = folder;
}

fs::path dataFolder() {
  std::lock_guard lock(state().mutex);
  return folderLocked();
}

Json storedAccounts() {
  std::lock_guard lock(state().mutex);
  return accountsLocked();
}

// Gives a copy of the record; changes to it reach the file through updateAccount.
std::optional<Json> findAccount(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  for (const auto& entry : accountsLocked())
    if (stringMember(entry, "key-uid") == keyUid) return entry;
  return std::nullopt;
}

std::optional<PasswordRecord> passwordRecord(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  return passwordRecordIn(folderLocked(), keyUid);
}

// Takes no lock of its own, because passwordRecord takes it and a second lock on the same thread
// would hang.
PasswordRecord requiredPasswordRecord(std::string_view keyUid) {
  std::optional<PasswordRecord> record = passwordRecord(keyUid);
  if (!record) throw Failure(kKeyStoreUnreadable);
  return *record;
}

// An empty object stands for settings that could not be read or restored. Callers that must tell
// this apart use profileSettings.
Json storedSettings(std::string_view keyUid) {
  return profileSettings(keyUid).value_or(Json::object());
}

std::optional<Json> profileSettings(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  return settingsIn(folderLocked(), keyUid);
}

// Gives the path alone, whether or not the file exists.
fs::path settingsFile(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  return settingsPathIn(folderLocked(), keyUid);
}

Json storedProfileObject(std::string_view folder, std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  // Settings go through settingsIn, so a lost file is restored here too and does not read as
  // empty.
  if (folder == "settings") return settingsIn(folderLocked(), keyUid).value_or(Json::object());
  return storeObject(folderLocked() / folder / (fileStem(keyUid) + ".json"));
}

void updateProfileObject(std::string_view folder, std::string_view keyUid,
                         const std::function<void(Json&)>& change) {
  std::lock_guard lock(state().mutex);
  updateObjectIn(folderLocked(), folder, keyUid, change);
}

void saveProfile(const Json& account, const Json& settings, const PasswordRecord& password) {
  std::lock_guard lock(state().mutex);
  saveProfileIn(folderLocked(), account, settings, password);
}

void updateAccount(const Json& account) {
  std::lock_guard lock(state().mutex);
  putAccountIn(folderLocked(), account);
}

void updatePassword(std::string_view keyUid, const PasswordRecord& password) {
  std::lock_guard lock(state().mutex);
  writePasswordIn(folderLocked(), keyUid, password);
}

// Stores the public record that settingsIn later uses to rebuild a lost settings file; the salt,
// iterations and hash in the file stay.
void keepProfileKeypair(std::string_view keyUid, const Json& keypair) {
  std::lock_guard lock(state().mutex);
  const fs::path path = keystoreFile(folderLocked(), keyUid);
  Json record;
  // Only beside a password hash: a key store file that cannot be read stays as it is.
  if (readStoreFile(path, Json::value_t::object, record) != StoreFile::Read) return;
  record["keypair"] = keypair;
  writeFileWhole(path, record.dump());
}

std::optional<Json> keptProfileKeypair(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  const Json record = storeObject(keystoreFile(folderLocked(), keyUid));
  const auto found = record.find("keypair");
  // A "keypair" member that is not an object counts as none.
  if (found == record.end() || !found->is_object()) return std::nullopt;
  return *found;
}

bool removeProfile(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  // Checked first, so an invalid key uid throws before the list is changed.
  std::string stem = fileStem(keyUid);
  Json accounts = accountsLocked();
  Json kept = Json::array();
  for (const auto& entry : accounts)
    if (stringMember(entry, "key-uid") != keyUid) kept.push_back(entry);
  // Equal sizes mean that no entry had this key uid; nothing has been written or deleted then.
  if (kept.size() == accounts.size()) return false;
  writeAccountsLocked(kept);
  // The profile has already left the list, so a file that is missing or cannot be deleted does not
  // turn the removal into a failure.
  std::error_code ignored;
  fs::remove(folderLocked() / "keystore" / (stem + ".json"), ignored);
  fs::remove(folderLocked() / "settings" / (stem + ".json"), ignored);
  // A removed profile must not stay the active one. With no active profile the comparison is
  // false.
  if (state().active == keyUid) state().active.reset();
  return true;
}

std::optional<std::string> activeKeyUid() {
  std::lock_guard lock(state().mutex);
  return state().active;
}

void setActiveKeyUid(std::optional<std::string> keyUid) {
  std::lock_guard lock(state().mutex);
  state().active = std::move(keyUid);
}

// Reads a profile from the given folder, which need not be the current one. The lock is still
// needed, because accountsIn and settingsIn may rebuild files in that folder.
std::optional<StoredProfile> readProfileFrom(const fs::path& folder, std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  StoredProfile profile;
  bool found = false;
  for (const auto& entry : accountsIn(folder)) {
    if (stringMember(entry, "key-uid") == keyUid) {
      profile.account = entry;
      found = true;
    }
  }
  auto password = found ? passwordRecordIn(folder, keyUid) : std::nullopt;
  // The profile has to be listed and have a usable password record. Settings and wallet are
  // optional and come back as empty objects when they are missing.
  if (!password) return std::nullopt;
  profile.password = *password;
  profile.settings = settingsIn(folder, keyUid).value_or(Json::object());
  profile.wallet = storeObject(folder / "wallet" / (fileStem(keyUid) + ".json"));
  return profile;
}

// Never overwrites: a key uid already listed in the folder gives false, and the stored profile
// stays as it is.
bool importProfile(const fs::path& folder, const StoredProfile& profile) {
  std::lock_guard lock(state().mutex);
  const std::string keyUid = stringMember(profile.account, "key-uid");
  for (const auto& entry : accountsIn(folder))
    if (stringMember(entry, "key-uid") == keyUid) return false;
  makePrivateFolder(folder);
  saveProfileIn(folder, profile.account, profile.settings, profile.password);
  // An empty wallet creates no file; reading one that is missing gives an empty object anyway.
  if (profile.wallet.is_object() && !profile.wallet.empty())
    updateObjectIn(folder, "wallet", keyUid, [&](Json& wallet) { wallet = profile.wallet; });
  return true;
}

void updateProfileObjectIn(const fs::path& folder, std::string_view subfolder,
                           std::string_view keyUid, const std::function<void(Json&)>& change) {
  std::lock_guard lock(state().mutex);
  updateObjectIn(folder, subfolder, keyUid, change);
}

// Clears the memory and leaves the files on disk. Calls that need the current folder throw until
// setDataFolder names one again, after which the same profiles can be read.
void resetStore() {
  std::lock_guard lock(state().mutex);
  state().folder.clear();
  state().active.reset();
}

}  // namespace standin
