#include "messaging/ens_names.h"

#include <mutex>
#include <vector>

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
  EnsEntry entry{std::string(name), std::string(publicKey), std::string(address)};
  for (auto& existing : table().entries) {
    if (sameText(existing.name, name)) {
      existing = std::move(entry);
      return;
    }
  }
  if (table().entries.size() >= kMaxNames) throw Failure("too many ENS names");
  table().entries.push_back(std::move(entry));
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

}  // namespace standin
