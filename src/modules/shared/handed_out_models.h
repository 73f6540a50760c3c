#pragma once

// The sub-models a list model hands out through a role, one per key of its rows (a group's key,
// a list's id). Two reads give the same object, which shows the items of whichever row has its
// key now, so it follows its group wherever the group's row moves and shows nothing of another
// group. It lives while QML may hold it: a reset of its owner that drops the key has it announce
// that it is empty, and it goes on the next turn of the event loop; the owner's release takes
// them all. UI thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dispatch/release_queue.h"

namespace modules::shared {

// `Model` is a live list model with `Items` (the sequence it shows) and `DataSource` (one getter
// of that sequence). `Owner` answers `rowCount()`, `keyOf(row)` (none for a row that holds
// nothing) and `itemsOf(row)`; it is an object made with `dispatch::make`.
template <class Model>
class HandedOutModels {
 public:
  using Items = typename Model::Items;

  // The model of the row's key: made, reset once and kept at the first read; the same object
  // after, also from another row with the same key.
  template <class Owner>
  std::shared_ptr<Model> forRow(const Owner& owner, std::size_t row);
  // The owner's reset in two steps. Before it ends, once the rows have changed: each model
  // finds its key's row anew, and one whose key has gone shows nothing from then on. After it:
  // the models of keys still there announce their own reset, those of keys gone announce that
  // they are empty and are retired (released on the next turn).
  template <class Owner>
  void findRows(const Owner& owner);
  void announceRows(bool ownerAlive);
  void release();
  // The model handed out for a key; none before the first read of a row with it.
  std::shared_ptr<Model> forKey(std::string_view key) const;

 private:
  // Where a model finds its key's row, shared with the model's getter.
  struct Place {
    // The row the key was last found at, where the model looks first.
    std::size_t row = 0;
    // Once its key has gone the model shows nothing, even should the key come back before
    // the model goes: a later read hands out a new model for it.
    bool retired = false;
  };
  struct Held {
    std::shared_ptr<Model> model;
    std::shared_ptr<Place> place;
    bool found = false;  // from `findRows` to `announceRows`
  };
  static const Items& noItems() {
    static const Items none;
    return none;
  }
  // The row that has `key` now, looked for at `hint` first; none when no row has it.
  template <class Owner>
  static std::optional<std::size_t> rowOf(const Owner& owner, std::string_view key,
                                          std::size_t hint);

  std::map<std::string, Held, std::less<>> models_;
  std::shared_ptr<dispatch::ReleaseQueue> retired_;
};

template <class Model>
template <class Owner>
std::optional<std::size_t> HandedOutModels<Model>::rowOf(const Owner& owner, std::string_view key,
                                                         std::size_t hint) {
  if (const std::string* at = owner.keyOf(hint); at != nullptr && *at == key) return hint;
  const std::size_t rows = owner.rowCount();
  for (std::size_t row = 0; row < rows; ++row)
    if (const std::string* at = owner.keyOf(row); at != nullptr && *at == key) return row;
  return std::nullopt;
}

template <class Model>
template <class Owner>
std::shared_ptr<Model> HandedOutModels<Model>::forRow(const Owner& owner, std::size_t row) {
  const std::string* key = owner.keyOf(row);
  if (key == nullptr) return nullptr;
  auto found = models_.find(*key);
  if (found == models_.end()) {
    // Found: one made during an owner's reset belongs to a row of it.
    Held held{nullptr, std::make_shared<Place>(Place{row}), true};
    // Reads through the owner at each request: a key gone shows no items.
    std::weak_ptr<const Owner> weak =
        std::static_pointer_cast<const Owner>(owner.shared_from_this());
    held.model = dispatch::make<Model>(
        typename Model::DataSource{[weak, key = *key, place = held.place]() -> const Items& {
          const auto source = weak.lock();
          if (!source || place->retired) return noItems();
          const auto now = rowOf(*source, key, place->row);
          if (!now) return noItems();
          place->row = *now;
          return source->itemsOf(*now);
        }});
    held.model->announceReset();
    found = models_.emplace(*key, std::move(held)).first;
  }
  return found->second.model;
}

template <class Model>
template <class Owner>
void HandedOutModels<Model>::findRows(const Owner& owner) {
  if (models_.empty()) return;
  for (auto& [key, held] : models_) held.found = false;
  const std::size_t rows = owner.rowCount();
  for (std::size_t row = 0; row < rows; ++row) {
    const std::string* key = owner.keyOf(row);
    if (key == nullptr) continue;
    const auto held = models_.find(*key);
    if (held == models_.end() || held->second.found) continue;
    held->second.found = true;
    held->second.place->row = row;
  }
  for (auto& [key, held] : models_) held.place->retired = !held.found;
}

template <class Model>
void HandedOutModels<Model>::announceRows(bool ownerAlive) {
  for (auto it = models_.begin(); it != models_.end();) {
    // Either way QML hears what the model shows now: its key's rows, or none.
    it->second.model->announceReset();
    if (it->second.found) {
      ++it;
      continue;
    }
    dispatch::retireLater(retired_, ownerAlive, std::move(it->second.model));
    it = models_.erase(it);
  }
}

template <class Model>
void HandedOutModels<Model>::release() {
  for (const auto& [key, held] : models_) held.model->release();
  models_.clear();
  if (retired_) retired_->release();
}

template <class Model>
std::shared_ptr<Model> HandedOutModels<Model>::forKey(std::string_view key) const {
  const auto found = models_.find(key);
  return found == models_.end() ? nullptr : found->second.model;
}

}  // namespace modules::shared
