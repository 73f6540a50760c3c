#include "messaging/ens_names.h"

#include <mutex>
#include <vector>

#include "crypto.h"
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
  static Table instance;
  return instance;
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
constexpr const char* kMember = "usernames";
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

Json listedNames() {
  const Json stored = storedProfileObject(kFolder, loggedInKeyUid());
  const auto names = stored.find(kMember);
  return names != stored.end() && names->is_array() ? *names : Json::array();
}

bool sameListed(const Json& entry, std::int64_t chainId, std::string_view name) {
  return entry.is_object() && entry.value("chainId", std::int64_t{-1}) == chainId &&
         entry.value("username", std::string()) == name;
}

void changeListed(const std::function<void(Json&)>& change) {
  updateProfileObject(kFolder, loggedInKeyUid(), [&](Json& stored) {
    Json& names = stored[kMember];
    if (!names.is_array()) names = Json::array();
    change(names);
  });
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
  methods["ens_getEnsUsernames"] = [](const Json&) { return listedNames(); };
  methods["ens_add"] = [](const Json& params) {
    const std::int64_t chainId = chainParam(params);
    const std::string name = nameParam(params);
    changeListed([&](Json& names) {
      for (const auto& entry : names)
        if (sameListed(entry, chainId, name)) return;
      if (names.size() >= kMaxListed) throw RpcFailure(-32000, "the profile lists 1000 names");
      names.push_back(Json{{"chainId", chainId}, {"username", name}});
    });
    return Json(nullptr);
  };
  methods["ens_remove"] = [](const Json& params) {
    const std::int64_t chainId = chainParam(params);
    const std::string name = nameParam(params);
    changeListed([&](Json& names) {
      Json kept = Json::array();
      for (auto& entry : names)
        if (!sameListed(entry, chainId, name)) kept.push_back(std::move(entry));
      names = std::move(kept);
    });
    return Json(nullptr);
  };
}

}  // namespace standin
