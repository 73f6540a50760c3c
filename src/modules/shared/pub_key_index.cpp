#include "modules/shared/pub_key_index.h"

namespace modules::shared::member_model {

std::size_t PubKeyIndex::newSlot(std::size_t row) {
  std::size_t slot = slotRow_.size();
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slotRow_[slot] = row;
  } else {
    slotRow_.push_back(row);
  }
  rowSlot_.push_back(slot);
  return slot;
}

bool PubKeyIndex::appendRow(std::string_view key) {
  const std::size_t slot = newSlot(rowSlot_.size());
  const auto [it, added] = slots_.try_emplace(std::string(key), slot);
  if (!added) it->second = slot;
  return added;
}

bool PubKeyIndex::appendRowIfNew(std::string_view key) {
  if (contains(key)) return false;
  slots_.emplace(std::string(key), newSlot(rowSlot_.size()));
  return true;
}

void PubKeyIndex::removeRow(std::size_t row, std::string_view key) {
  if (row >= rowSlot_.size()) return;
  const std::size_t slot = rowSlot_[row];
  // A key given twice may point at its other row; that entry stays.
  if (const auto it = slots_.find(key); it != slots_.end() && it->second == slot) slots_.erase(it);
  for (std::size_t later = row + 1; later < rowSlot_.size(); ++later) --slotRow_[rowSlot_[later]];
  rowSlot_.erase(rowSlot_.begin() + static_cast<std::ptrdiff_t>(row));
  freeSlots_.push_back(slot);
}

void PubKeyIndex::forget(std::size_t row, std::string_view key) {
  if (row >= rowSlot_.size()) return;
  if (const auto it = slots_.find(key); it != slots_.end() && it->second == rowSlot_[row])
    slots_.erase(it);
}

void PubKeyIndex::compact(const std::vector<bool>& kept) {
  std::size_t next = 0;
  for (std::size_t row = 0; row < rowSlot_.size(); ++row) {
    const std::size_t slot = rowSlot_[row];
    if (row < kept.size() && !kept[row]) {
      freeSlots_.push_back(slot);
      continue;
    }
    slotRow_[slot] = next;
    rowSlot_[next++] = slot;
  }
  rowSlot_.resize(next);
}

void PubKeyIndex::clear() {
  slots_.clear();
  slotRow_.clear();
  rowSlot_.clear();
  freeSlots_.clear();
}

void PubKeyIndex::reserve(std::size_t rows) {
  slots_.reserve(rows);
  slotRow_.reserve(rows);
  rowSlot_.reserve(rows);
}

std::optional<std::size_t> PubKeyIndex::rowOf(std::string_view key) const {
  const auto it = slots_.find(key);
  if (it == slots_.end()) return std::nullopt;
  return slotRow_[it->second];
}

std::map<std::string, std::size_t> PubKeyIndex::entries() const {
  std::map<std::string, std::size_t> out;
  for (const auto& [key, slot] : slots_) out.emplace(key, slotRow_[slot]);
  return out;
}

}  // namespace modules::shared::member_model
