#include "store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "crypto.h"

namespace standin {

namespace fs = std::filesystem;

namespace {

// Slow enough to make guessing costly, quick enough for tests.
constexpr int passwordIterations = 100000;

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

// Missing folders are made owner-only; a folder that exists keeps its mode.
void makeFolder(const fs::path& folder) {
  if (folder.empty() || fs::is_directory(folder)) return;
  if (folder.has_relative_path() && folder.parent_path() != folder)
    makeFolder(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) == 0) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  } else if (errno != EEXIST) {
    throw std::runtime_error("cannot make a folder: " + std::string(std::strerror(errno)));
  }
}

void writeFile(const fs::path& path, const std::string& text) {
  makeFolder(path.parent_path());
  fs::path temporary = path;
  temporary += ".tmp";
  int fd = ::open(temporary.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    throw std::runtime_error("cannot write " + path.filename().string() + ": " +
                             std::strerror(errno));
  std::size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + path.filename().string());
    }
    written += static_cast<std::size_t>(n);
  }
  ::close(fd);
  fs::rename(temporary, path);
}

Json readFile(const fs::path& path, Json fallback) {
  std::ifstream in(path);
  if (!in) return fallback;
  std::stringstream text;
  text << in.rdbuf();
  Json parsed = Json::parse(text.str(), nullptr, false);
  return parsed.is_discarded() ? fallback : parsed;
}

fs::path folderLocked() {
  if (state().folder.empty()) throw Failure("the application is not initialized");
  return state().folder;
}

Json accountsLocked() {
  Json accounts = readFile(folderLocked() / "accounts.json", Json::array());
  return accounts.is_array() ? accounts : Json::array();
}

void writeAccountsLocked(const Json& accounts) {
  writeFile(folderLocked() / "accounts.json", accounts.dump(2));
}

void putAccountLocked(const Json& account) {
  Json accounts = accountsLocked();
  std::string keyUid = stringMember(account, "key-uid");
  bool replaced = false;
  for (auto& entry : accounts) {
    if (stringMember(entry, "key-uid") == keyUid) {
      entry = account;
      replaced = true;
    }
  }
  if (!replaced) accounts.push_back(account);
  writeAccountsLocked(accounts);
}

void writePasswordLocked(std::string_view keyUid, const PasswordRecord& password) {
  Json record = {
      {"salt", password.salt}, {"iterations", password.iterations}, {"hash", password.hash}};
  writeFile(folderLocked() / "keystore" / (fileStem(keyUid) + ".json"), record.dump());
}

}  // namespace

PasswordRecord hashPassword(std::string_view password) {
  auto salt = randomBytes(16);
  return PasswordRecord{toHex(salt), passwordIterations,
                        toHex(pbkdf2(password, salt, passwordIterations))};
}

bool passwordMatches(const PasswordRecord& record, std::string_view password) {
  Bytes salt, expected;
  if (!fromHex(record.salt, salt) || !fromHex(record.hash, expected) || record.iterations <= 0)
    return false;
  return equalInConstantTime(pbkdf2(password, salt, record.iterations), expected);
}

void setDataFolder(const fs::path& folder) {
  std::lock_guard lock(state().mutex);
  makeFolder(folder);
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
  Json record = readFile(folderLocked() / "keystore" / (fileStem(keyUid) + ".json"), Json());
  if (!record.is_object()) return std::nullopt;
  auto iterations = record.find("iterations");
  return PasswordRecord{
      stringMember(record, "salt"),
      iterations != record.end() && iterations->is_number_integer() ? iterations->get<int>() : 0,
      stringMember(record, "hash")};
}

Json storedSettings(std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  return readFile(folderLocked() / "settings" / (fileStem(keyUid) + ".json"), Json::object());
}

Json storedProfileObject(std::string_view folder, std::string_view keyUid) {
  std::lock_guard lock(state().mutex);
  Json object = readFile(folderLocked() / folder / (fileStem(keyUid) + ".json"), Json::object());
  return object.is_object() ? object : Json::object();
}

void updateProfileObject(std::string_view folder, std::string_view keyUid,
                         const std::function<void(Json&)>& change) {
  std::lock_guard lock(state().mutex);
  fs::path path = folderLocked() / folder / (fileStem(keyUid) + ".json");
  Json object = readFile(path, Json::object());
  if (!object.is_object()) object = Json::object();
  change(object);
  writeFile(path, object.dump(2));
}

void saveProfile(const Json& account, const Json& settings, const PasswordRecord& password) {
  std::lock_guard lock(state().mutex);
  std::string keyUid = stringMember(account, "key-uid");
  writePasswordLocked(keyUid, password);
  writeFile(folderLocked() / "settings" / (fileStem(keyUid) + ".json"), settings.dump(2));
  putAccountLocked(account);
}

void updateAccount(const Json& account) {
  std::lock_guard lock(state().mutex);
  putAccountLocked(account);
}

void updatePassword(std::string_view keyUid, const PasswordRecord& password) {
  std::lock_guard lock(state().mutex);
  writePasswordLocked(keyUid, password);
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

void resetStore() {
  std::lock_guard lock(state().mutex);
  state().folder.clear();
  state().active.reset();
}

}  // namespace standin
