#include "store.h"

#include <cctype>
#include <mutex>

#include "files.h"

namespace standin {

namespace fs = std::filesystem;

namespace {

struct StoreState {
  std::mutex mutex;
  fs::path folder;
  std::optional<std::string> active;
};

StoreState& state() {
  static StoreState instance;
  return instance;
}

// Key uids name files, so only plain characters are accepted.
std::string fileStem(std::string_view keyUid) {
  if (keyUid.empty() || keyUid.size() > 130) throw Failure("invalid key uid");
  for (char c : keyUid)
    if (!std::isalnum(static_cast<unsigned char>(c))) throw Failure("invalid key uid");
  return std::string(keyUid);
}

fs::path folderLocked() {
  if (state().folder.empty()) throw Failure("the application is not initialized");
  return state().folder;
}

Json accountsIn(const fs::path& folder) {
  Json accounts = readJsonFile(folder / "accounts.json", Json::array());
  return accounts.is_array() ? accounts : Json::array();
}

Json accountsLocked() {
  return accountsIn(folderLocked());
}

void writeAccountsLocked(const Json& accounts) {
  writeFileWhole(folderLocked() / "accounts.json", accounts.dump(2));
}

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

void writePasswordIn(const fs::path& folder, std::string_view keyUid,
                     const PasswordRecord& password) {
  Json record = {
      {"salt", password.salt}, {"iterations", password.iterations}, {"hash", password.hash}};
  writeFileWhole(folder / "keystore" / (fileStem(keyUid) + ".json"), record.dump());
}

std::optional<PasswordRecord> passwordRecordIn(const fs::path& folder, std::string_view keyUid) {
  Json record = readJsonFile(folder / "keystore" / (fileStem(keyUid) + ".json"), Json());
  if (!record.is_object()) return std::nullopt;
  auto iterations = record.find("iterations");
  return PasswordRecord{
      stringMember(record, "salt"),
      iterations != record.end() && iterations->is_number_integer() ? iterations->get<int>() : 0,
      stringMember(record, "hash")};
}

void saveProfileIn(const fs::path& folder, const Json& account, const Json& settings,
                   const PasswordRecord& password) {
  std::string keyUid = stringMember(account, "key-uid");
  writePasswordIn(folder, keyUid, password);
  writeFileWhole(folder / "settings" / (fileStem(keyUid) + ".json"), settings.dump(2));
  putAccountIn(folder, account);
}

void updateObjectIn(const fs::path& folder, std::string_view subfolder, std::string_view keyUid,
                    const std::function<void(Json&)>& change) {
  fs::path path = folder / subfolder / (fileStem(keyUid) + ".json");
  Json object = readJsonFile(path, Json::object());
  if (!object.is_object()) object = Json::object();
  change(object);
  writeFileWhole(path, object.dump(2));
}

}  // namespace

void setDataFolder(const fs::path& folder) {
  std::lock_guard lock(state().mutex);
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

Json storedSettings(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  return readJsonFile(folderLocked() / "settings" / (fileStem(keyUid) + ".json"), Json::object());
}

Json storedProfileObject(std::string_view folder, std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  Json object =
      readJsonFile(folderLocked() / folder / (fileStem(keyUid) + ".json"), Json::object());
  return object.is_object() ? object : Json::object();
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

bool removeProfile(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  std::string stem = fileStem(keyUid);
  Json accounts = accountsLocked();
  Json kept = Json::array();
  for (const auto& entry : accounts)
    if (stringMember(entry, "key-uid") != keyUid) kept.push_back(entry);
  if (kept.size() == accounts.size()) return false;
  writeAccountsLocked(kept);
  std::error_code ignored;
  fs::remove(folderLocked() / "keystore" / (stem + ".json"), ignored);
  fs::remove(folderLocked() / "settings" / (stem + ".json"), ignored);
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
  if (!password) return std::nullopt;
  profile.password = *password;
  profile.settings =
      readJsonFile(folder / "settings" / (fileStem(keyUid) + ".json"), Json::object());
  profile.wallet = readJsonFile(folder / "wallet" / (fileStem(keyUid) + ".json"), Json::object());
  return profile;
}

bool importProfile(const fs::path& folder, const StoredProfile& profile) {
  std::lock_guard lock(state().mutex);
  const std::string keyUid = stringMember(profile.account, "key-uid");
  for (const auto& entry : accountsIn(folder))
    if (stringMember(entry, "key-uid") == keyUid) return false;
  makePrivateFolder(folder);
  saveProfileIn(folder, profile.account, profile.settings, profile.password);
  if (profile.wallet.is_object() && !profile.wallet.empty())
    updateObjectIn(folder, "wallet", keyUid, [&](Json& wallet) { wallet = profile.wallet; });
  return true;
}

void updateProfileObjectIn(const fs::path& folder, std::string_view subfolder,
                           std::string_view keyUid, const std::function<void(Json&)>& change) {
  std::lock_guard lock(state().mutex);
  updateObjectIn(folder, subfolder, keyUid, change);
}

void resetStore() {
  std::lock_guard lock(state().mutex);
  state().folder.clear();
  state().active.reset();
}

}  // namespace standin
