/*
 * Files message items under string ids: a flat index leads from a key to a position in a deque,
 * and emptied positions go to a free list to be used again. Index and free list both refer to
 * entries by position, so the three must change together.
 */
#include "modules/shared/message_ids.h"

#include <algorithm>

namespace modules::shared::message_model {

// The last of the others takes the first place, which saves shifting them: with A first and B, C
// after it, taking out A leaves C first, then B.
bool takeOut(Filed& filed, const MessageModelItem* item) {
  if (filed.first != item) {
    filed.more.erase(std::remove(filed.more.begin(), filed.more.end(), item), filed.more.end());
    return false;
  }
  if (filed.more.empty()) return true;
  filed.first = filed.more.back();
  filed.more.pop_back();
  return false;
}

core::types::FlatIndex::Place IdTable::place(std::string_view key) const {
  return index_.find(key, [this](std::size_t at) -> std::string_view { return entries_[at].key; });
}

IdEntry* IdTable::find(std::string_view key) {
  const auto found = place(key);
  return found.position ? &entries_[*found.position] : nullptr;
}

const IdEntry* IdTable::find(std::string_view key) const {
  const auto found = place(key);
  return found.position ? &entries_[*found.position] : nullptr;
}

std::pair<IdEntry*, bool> IdTable::tryEmplace(std::string_view key) {
  const auto found = place(key);
  if (found.position) return {&entries_[*found.position], false};
  std::size_t at = entries_.size();
  if (free_.empty()) {
    entries_.emplace_back();
  } else {
    at = free_.back();
    free_.pop_back();
  }
  IdEntry& entry = entries_[at];
  entry.key = key;
  // Reuses the slot found by the lookup above, so the index must not change between the two.
  index_.add(found, at);
  return {&entry, true};
}

void IdTable::remove(std::string_view key, const MessageModelItem* item) {
  const auto found = place(key);
  if (!found.position) return;
  IdEntry& entry = entries_[*found.position];
  if (!takeOut(entry.filed, item)) return;
  index_.erase(found);
  entry = IdEntry{};
  free_.push_back(static_cast<std::uint32_t>(*found.position));
}

void IdTable::clear() {
  entries_.clear();
  free_.clear();
  index_.clear();
}

}  // namespace modules::shared::message_model
