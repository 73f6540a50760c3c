#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/types/string_map.h"
#include "dispatch/module_interface.h"

namespace modules::shared {

// Screen modules by id, in the order they were added. Putting an id that is there replaces
// (and releases) its module in place. Room for 64 is made at once. An index finds an id
// without walking the list, so a section of thousands of chats stays linear to build.
template <class Interface>
class OrderedModules {
 public:
  using Entry = std::pair<std::string, std::unique_ptr<Interface>>;

  OrderedModules() { entries_.reserve(64); }

  void put(std::string_view id, std::unique_ptr<Interface> module) {
    if (const auto at = index_.find(id); at != index_.end()) {
      auto& held = entries_[at->second].second;
      dispatch::releaseModule(held);
      held = std::move(module);
      return;
    }
    index_.emplace(std::string(id), entries_.size());
    entries_.emplace_back(std::string(id), std::move(module));
  }

  // The module under the id; none when there is none.
  Interface* find(std::string_view id) const {
    const auto at = index_.find(id);
    return at == index_.end() ? nullptr : entries_[at->second].second.get();
  }
  bool contains(std::string_view id) const { return find(id) != nullptr; }

  // Takes the module out (the others keep their order); none when there is none.
  std::unique_ptr<Interface> take(std::string_view id) {
    const auto at = index_.find(id);
    if (at == index_.end()) return nullptr;
    const std::size_t position = at->second;
    index_.erase(at);
    auto module = std::move(entries_[position].second);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return module;
  }

  // Releases every module in order, then forgets them.
  void releaseAll() {
    for (auto& entry : entries_) dispatch::releaseModule(entry.second);
    entries_.clear();
    index_.clear();
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
  core::types::StringMap<std::size_t> index_;  // id to its place in entries_
};

}  // namespace modules::shared
