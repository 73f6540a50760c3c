#pragma once

// The member model's index from public key to row. Each row holds a slot and each key names
// the slot of its row, so removing a row renumbers the rows behind it in two flat arrays
// instead of walking every key. The keys sit by slot in one array, found through a flat
// open-addressing index: adding a row reads one small index slot, however many rows there are,
// where a node-based table also chases a node elsewhere in memory. UI thread only.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/types/flat_index.h"

namespace modules::shared::member_model {

class PubKeyIndex {
 public:
  // Adds the next row; its key then points at it. False when the key was already there.
  bool appendRow(std::string_view key);
  // Adds the next row only when its key is new.
  bool appendRowIfNew(std::string_view key);
  // Drops a row (the rows behind it move up one); its key goes when it pointed at that row.
  void removeRow(std::size_t row, std::string_view key);
  // Many rows at once: `forget` each row's key (the rows keep their numbers), then `compact`
  // once with the rows that stay, which renumbers them in one pass.
  void forget(std::size_t row, std::string_view key);
  void compact(const std::vector<bool>& kept);
  void clear();
  void reserve(std::size_t rows);

  std::optional<std::size_t> rowOf(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key).position.has_value(); }
  // Every key with its row.
  std::map<std::string, std::size_t> entries() const;

 private:
  std::size_t newSlot(std::size_t row, std::string_view key);
  core::types::FlatIndex::Place find(std::string_view key) const {
    return slots_.find(key,
                       [this](std::size_t slot) -> std::string_view { return slotKey_[slot]; });
  }

  core::types::FlatIndex slots_;      // key -> slot
  std::vector<std::string> slotKey_;  // slot -> the key it was made for
  std::vector<std::size_t> slotRow_;  // slot -> row
  std::vector<std::size_t> rowSlot_;  // row -> slot
  std::vector<std::size_t> freeSlots_;
};

}  // namespace modules::shared::member_model
