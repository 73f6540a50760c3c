#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/types/string_map.h"

namespace services::wallet_account {

// A table of references by text key that lists its entries in the order they were inserted,
// so every listing is reproducible. Keys compare byte for byte. Lookups by key are hashed.
template <class Value>
class OrderedTable {
 public:
  using Entry = std::pair<std::string, Value>;

  bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

  // The value under `key`, or an empty one.
  Value find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? Value{} : entries_[found->second].second;
  }

  // False, and nothing changes, when the key is already there.
  bool insert(std::string key, Value value) {
    if (contains(key)) return false;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(value));
    return true;
  }

  bool erase(std::string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const std::size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
  core::types::StringMap<std::size_t> index_;
};

}  // namespace services::wallet_account
