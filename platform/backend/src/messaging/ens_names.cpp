#include "messaging/ens_names.h"

#include <cctype>
#include <filesystem>
#include <list>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "crypto.h"
#include "files.h"
#include "store.h"
#include "text.h"

namespace standin {
namespace {

// Beyond this many names a new one is refused.
constexpr std::size_t kMaxNames = 1024;

struct Table {
  std::mutex mutex;
  std::vector<EnsEntry> entries;
};

Table& table() {
  static auto* instance = new Table;
  return *instance;
}

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

template <class Match>
EnsEntry findEntry(Match&& match) {
  std::lock_guard lock(table().mutex);
  for (const auto& entry : table().entries)
    if (match(entry)) return entry;
  return {};
}

}  // namespace

void setEnsName(std::string_view name, std::string_view publicKey, std::string_view address) {
  if (name.empty()) throw Failure("an ENS name cannot be empty");
  std::lock_guard lock(table().mutex);
  EnsEntry entry{std::string(name), std::string(publicKey), std::string(address), {}};
  for (auto& existing : table().entries) {
    if (sameText(existing.name, name)) {
      entry.owner = std::move(existing.owner);
      existing = std::move(entry);
      return;
    }
  }
  if (table().entries.size() >= kMaxNames) throw Failure("too many ENS names");
  table().entries.push_back(std::move(entry));
}

void setEnsOwner(std::string_view name, std::string_view owner) {
  if (name.empty()) throw Failure("an ENS name cannot be empty");
  std::lock_guard lock(table().mutex);
  for (auto& existing : table().entries) {
    if (sameText(existing.name, name)) {
      existing.owner = std::string(owner);
      return;
    }
  }
  if (table().entries.size() >= kMaxNames) throw Failure("too many ENS names");
  table().entries.push_back(EnsEntry{std::string(name), {}, {}, std::string(owner)});
}

EnsEntry ensEntryOfName(std::string_view name) {
  return findEntry([&](const EnsEntry& entry) { return sameText(entry.name, name); });
}

EnsEntry ensEntryOfKey(std::string_view publicKey) {
  if (publicKey.empty()) return {};
  return findEntry([&](const EnsEntry& entry) { return sameText(entry.publicKey, publicKey); });
}

EnsEntry ensEntryOfAddress(std::string_view address) {
  if (address.empty()) return {};
  return findEntry([&](const EnsEntry& entry) { return sameText(entry.address, address); });
}

void resetEnsNames() {
  std::lock_guard lock(table().mutex);
  table().entries.clear();
}

namespace {

constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";
constexpr std::string_view kDomain = ".mirvok.eth";
constexpr std::string_view kFolder = "ens";
constexpr std::size_t kMaxListed = 1000;
// What every registered name under the maker's domain answers as its expiry (Unix seconds,
// 2035-01-01).
constexpr std::uint64_t kExpiry = 2051222400;

// A fixed address made from a seed: "0x" and 40 hexadecimal digits.
std::string addressFrom(std::string_view seed) {
  return "0x" + sha256Hex(seed).substr(0, 40);
}

std::int64_t chainParam(const Json& params) {
  const Json& chain = param(params, 0);
  if (!chain.is_number_integer())
    throw RpcFailure(-32602, "invalid params: the chain id must be an integer");
  return chain.get<std::int64_t>();
}

std::string nameParam(const Json& params) {
  std::string name = textParam(params, 1);
  if (name.empty()) throw RpcFailure(-32602, "invalid params: the name is empty");
  return name;
}

std::string hexText(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return "0x" + digits;
}

// The profile's listed names, held between calls. Its file is a JSON array of records in the
// order they were made: {"chainId", "username"} lists a name, the same with "removed": true
// takes it off. An add or a remove appends its one record, so a call costs its own record, not
// the list's; the file is written whole again only when it holds more than twice the records
// of the names listed. Read again when the file is another one (another profile or data
// folder) or changed under it; an unreadable file is moved aside (files.h).
class ListedNames {
 public:
  Json names() {
    std::lock_guard lock(mutex_);
    use();
    Json out = Json::array();
    for (const auto& [chainId, username] : order_) out.push_back(record(chainId, username));
    return out;
  }

  void add(std::int64_t chainId, const std::string& username) {
    std::lock_guard lock(mutex_);
    use();
    if (index_.contains({chainId, username})) return;
    if (order_.size() >= kMaxListed) throw RpcFailure(-32000, "the profile lists 1000 names");
    order_.emplace_back(chainId, username);
    index_[{chainId, username}] = std::prev(order_.end());
    write(record(chainId, username));
  }

  void remove(std::int64_t chainId, const std::string& username) {
    std::lock_guard lock(mutex_);
    use();
    const auto found = index_.find({chainId, username});
    if (found == index_.end()) return;
    order_.erase(found->second);
    index_.erase(found);
    Json removed = record(chainId, username);
    removed["removed"] = true;
    write(removed);
  }

 private:
  using Key = std::pair<std::int64_t, std::string>;

  static Json record(std::int64_t chainId, const std::string& username) {
    return Json{{"chainId", chainId}, {"username", username}};
  }

  static std::filesystem::path pathOf(const std::string& keyUid) {
    for (const char c : keyUid)
      if (!std::isalnum(static_cast<unsigned char>(c))) throw Failure("invalid key uid");
    return dataFolder() / std::string(kFolder) / (keyUid + ".json");
  }

  // The logged-in profile's list, read when it is not the one held.
  void use() {
    const auto path = pathOf(loggedInKeyUid());
    if (path == path_ && stampOf(path) == stamp_) return;
    path_ = path;
    order_.clear();
    index_.clear();
    records_ = 0;
    Json stored;
    if (readAppendedList(path, stored) == StoreFile::Read) {
      for (const auto& entry : stored) {
        ++records_;
        if (!entry.is_object() || !entry.contains("chainId") ||
            !entry["chainId"].is_number_integer() || !entry.contains("username") ||
            !entry["username"].is_string())
          continue;
        Key key{entry["chainId"].get<std::int64_t>(), entry["username"].get<std::string>()};
        const auto found = index_.find(key);
        const auto removed = entry.find("removed");
        if (removed != entry.end() && removed->is_boolean() && removed->get<bool>()) {
          if (found == index_.end()) continue;
          order_.erase(found->second);
          index_.erase(found);
        } else if (found == index_.end()) {
          order_.push_back(key);
          index_[key] = std::prev(order_.end());
        }
      }
    }
    stamp_ = stampOf(path);
  }

  // The change (made in the list already) appended as its record, or the file written whole
  // from the list when it is new, not an array, or mostly records no longer listed. A write
  // that fails leaves the list to be read again.
  void write(const Json& change) {
    try {
      ++records_;
      if (!stamp_.exists || records_ > 2 * order_.size() + 16 ||
          !appendToJsonArrayFile(path_, {change.dump()})) {
        Json whole = Json::array();
        for (const auto& [chainId, username] : order_) whole.push_back(record(chainId, username));
        writeFileWhole(path_, whole.dump());
        records_ = order_.size();
      }
      stamp_ = stampOf(path_);
    } catch (...) {
      path_.clear();
      throw;
    }
  }

  std::mutex mutex_;
  std::filesystem::path path_;
  FileStamp stamp_;
  std::list<Key> order_;
  std::map<Key, std::list<Key>::iterator> index_;
  std::size_t records_ = 0;  // records the file holds
};

ListedNames& listedNames() {
  static auto* instance = new ListedNames;
  return *instance;
}

}  // namespace

void addEnsMethods(MethodTable& methods) {
  methods["ens_ownerOf"] = [](const Json& params) {
    chainParam(params);
    const std::string owner = ensEntryOfName(nameParam(params)).owner;
    return Json(owner.empty() ? std::string(kZeroAddress) : owner);
  };
  methods["ens_expireAt"] = [](const Json& params) {
    chainParam(params);
    const std::string label = textParam(params, 1);
    const bool registered =
        !label.empty() && !ensEntryOfName(label + std::string(kDomain)).name.empty();
    return Json(hexText(registered ? kExpiry : 0));
  };
  methods["ens_getRegistrarAddress"] = [](const Json& params) {
    return Json(addressFrom("registrar-" + std::to_string(chainParam(params))));
  };
  methods["ens_resolver"] = [](const Json& params) {
    chainParam(params);
    std::string name = nameParam(params);
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return Json(addressFrom("resolver-" + name));
  };
  methods["ens_getEnsUsernames"] = [](const Json&) { return listedNames().names(); };
  methods["ens_add"] = [](const Json& params) {
    const std::int64_t chainId = chainParam(params);
    listedNames().add(chainId, nameParam(params));
    return Json(nullptr);
  };
  methods["ens_remove"] = [](const Json& params) {
    const std::int64_t chainId = chainParam(params);
    listedNames().remove(chainId, nameParam(params));
    return Json(nullptr);
  };
}

}  // namespace standin
