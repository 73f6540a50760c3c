#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/module_interface.h"

namespace modules::shared {

// Screen modules by id, in the order they were added. Putting an id that is there replaces
// (and releases) its module in place. Room for 64 is made at once.
template <class Interface>
class OrderedModules {
 public:
  using Entry = std::pair<std::string, std::unique_ptr<Interface>>;

  OrderedModules() { entries_.reserve(64); }

  void put(std::string_view id, std::unique_ptr<Interface> module) {
    for (auto& [key, held] : entries_) {
      if (key != id) continue;
      dispatch::releaseModule(held);
      held = std::move(module);
      return;
    }
    entries_.emplace_back(std::string(id), std::move(module));
  }

  // The module under the id; none when there is none.
  Interface* find(std::string_view id) const {
    for (const auto& [key, held] : entries_)
      if (key == id) return held.get();
    return nullptr;
  }
  bool contains(std::string_view id) const { return find(id) != nullptr; }

  // Takes the module out (the others keep their order); none when there is none.
  std::unique_ptr<Interface> take(std::string_view id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->first != id) continue;
      auto module = std::move(it->second);
      entries_.erase(it);
      return module;
    }
    return nullptr;
  }

  // Releases every module in order, then forgets them.
  void releaseAll() {
    for (auto& entry : entries_) dispatch::releaseModule(entry.second);
    entries_.clear();
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace modules::shared
