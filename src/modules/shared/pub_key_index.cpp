/*
 * Maps public keys to row numbers through an intermediate slot, so that renumbering rows leaves
 * the key index alone. `slotRow_` and `rowSlot_` mirror each other for live rows and must change
 * together. Slots of removed rows go to a free list and are handed out again before the arrays
 * grow.
 */
#include "modules/shared/pub_key_index.h"

namespace modules::shared::member_model {

std::size_t PubKeyIndex::newSlot(std::size_t row, std::string_view key) {
  std::size_t slot = slotRow_.size();
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slotRow_[slot] = row;
    slotKey_[slot] = key;
  } else {
    slotRow_.push_back(row);
    slotKey_.emplace_back(key);
  }
  rowSlot_.push_back(slot);
  return slot;
}

bool PubKeyIndex::appendRow(std::string_view key) {
  const auto place = find(key);
  const std::size_t slot = newSlot(rowSlot_.size(), key);
  // A repeated key is pointed at the new row's slot, while the older row keeps its own slot and
  // stays counted.
  if (place.position) {
    slots_.move(place, slot);
    return false;
  }
  slots_.add(place, slot);
  return true;
}

bool PubKeyIndex::appendRowIfNew(std::string_view key) {
  const auto place = find(key);
  if (place.position) return false;
  slots_.add(place, newSlot(rowSlot_.size(), key));
  return true;
}

void PubKeyIndex::removeRow(std::size_t row, std::string_view key) {
  if (row >= rowSlot_.size()) return;
  const std::size_t slot = rowSlot_[row];
  // A key given twice may point at its other row; that entry stays.
  if (const auto place = find(key); place.position == slot) slots_.erase(place);
  // Removing row 0 of three lowers the rows stored for the slots of rows 1 and 2 to 0 and 1. This
  // reads `rowSlot_` by the old numbers, so it comes before the erase.
  for (std::size_t later = row + 1; later < rowSlot_.size(); ++later) --slotRow_[rowSlot_[later]];
  rowSlot_.erase(rowSlot_.begin() + static_cast<std::ptrdiff_t>(row));
  freeSlots_.push_back(slot);
}

void PubKeyIndex::forget(std::size_t row, std::string_view key) {
  if (row >= rowSlot_.size()) return;
  // An absent key has no position and so never equals a slot; a key that points at another row
  // keeps its entry.
  if (const auto place = find(key); place.position == rowSlot_[row]) slots_.erase(place);
}

void PubKeyIndex::compact(const std::vector<bool>& kept) {
  std::size_t next = 0;
  for (std::size_t row = 0; row < rowSlot_.size(); ++row) {
    const std::size_t slot = rowSlot_[row];
    // Rows past the end of `kept` stay. With `kept` true, false, true, the third row becomes row
    // 1. `next` never passes `row`, so no slot is overwritten before it is read.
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
  slotKey_.clear();
  slotRow_.clear();
  rowSlot_.clear();
  freeSlots_.clear();
}

void PubKeyIndex::reserve(std::size_t rows) {
  slots_.reserve(rows);
  slotKey_.reserve(rows);
  slotRow_.reserve(rows);
  rowSlot_.reserve(rows);
}

std::optional<std::size_t> PubKeyIndex::rowOf(std::string_view key) const {
  const auto place = find(key);
  if (!place.position) return std::nullopt;
  return slotRow_[*place.position];
}

std::map<std::string, std::size_t> PubKeyIndex::entries() const {
  std::map<std::string, std::size_t> out;
  for (std::size_t row = 0; row < rowSlot_.size(); ++row) {
    const std::string& key = slotKey_[rowSlot_[row]];
    // Rows whose key now points at another slot, or was forgotten, are left out, so a repeated key
    // appears once.
    if (find(key).position == rowSlot_[row]) out.emplace(key, row);
  }
  return out;
}

}  // namespace modules::shared::member_model
